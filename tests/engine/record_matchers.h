#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "grid/standard_values.h"

namespace kelvaro::testing {

inline std::string Describe(const TCombination& c);

// Records compare bit for bit: doubles by their bit patterns, texts by length and characters.
inline ::testing::AssertionResult SameRecord(const TCombination& a, const TCombination& b) {
  const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  if (bits(a.Total) == bits(b.Total) && a.Standard == b.Standard && a.Connection == b.Connection &&
      bits(a.ValueA) == bits(b.ValueA) && bits(a.ValueB) == bits(b.ValueB)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << Describe(a) << " differs from " << Describe(b);
}

inline ::testing::AssertionResult SameRecords(std::span<const TCombination> actual,
                                              std::span<const TCombination> expected) {
  if (actual.size() != expected.size()) {
    return ::testing::AssertionFailure()
           << actual.size() << " records, expected " << expected.size();
  }
  for (std::size_t i = 0; i < actual.size(); ++i) {
    if (auto same = SameRecord(actual[i], expected[i]); !same) {
      return ::testing::AssertionFailure() << "record " << i + 1 << ": " << same.message();
    }
  }
  return ::testing::AssertionSuccess();
}

inline std::string Describe(const TCombination& c) {
  char text[160];
  std::snprintf(text, sizeof text, "{%.17g %.*s %.*s %.17g %.17g}", c.Total,
                static_cast<int>(c.Standard.Length), c.Standard.Chars,
                static_cast<int>(c.Connection.Length), c.Connection.Chars, c.ValueA, c.ValueB);
  return text;
}

}  // namespace kelvaro::testing
