#pragma once

// What the notation tests share: the expected value of a decimal text, the message of the
// notation error a call raises, the texts that name and print the cases of a number's text, and
// what a reader makes of a text (to hold an exact reader against its double reader).

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "arithmetic/errors.h"
#include "arithmetic/exact_decimal.h"
#include "notation/resistance_text.h"

namespace kelvaro {

// The correctly rounded reading of a plain decimal text: what every notation must give.
inline double ReadDecimal(const std::string& text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
  return value;
}

// The message of the notation error a call raises ("" when it raises none).
template <typename Call>
std::string NotationMessage(Call call) {
  try {
    call();
  } catch (const ENotationError& error) {
    return error.Message();
  }
  return "";
}

// A double as std::to_chars writes it by default, the shortest text that reads back.
inline std::string LibraryText(double value) {
  char text[32];
  const char* end = std::to_chars(std::begin(text), std::end(text), value).ptr;
  return std::string(static_cast<const char*>(text), end);
}

// A parameterised test's name from a number's text, which may hold only letters, digits and '_':
// "-0.1234" is minus_0_1234, "1.5e-05" is 1_5e_minus_05, "1e+300" is 1e300.
inline std::string NumberTestName(std::string_view text) {
  std::string name;
  for (const char c : text) {
    if (c == '-')
      name += name.empty() ? "minus_" : "_minus_";
    else if (c == '.')
      name += '_';
    else if (c != '+')
      name += c;
  }
  return name;
}

// What a reader made of a text: the bits of the doubles it gave (the nearest double of an exact
// value; both ends of a range), or the message of the notation error it raised.
struct TReading {
  std::vector<std::uint64_t> Bits;
  std::string Message;

  friend bool operator==(const TReading&, const TReading&) = default;
  friend void PrintTo(const TReading& reading, std::ostream* out) {
    *out << (reading.Bits.empty() ? "error '" + reading.Message + "'" : "value");
    for (const std::uint64_t bits : reading.Bits) *out << " " << std::bit_cast<double>(bits);
  }
};

inline std::vector<std::uint64_t> BitsOf(double value) {
  return {std::bit_cast<std::uint64_t>(value)};
}
inline std::vector<std::uint64_t> BitsOf(const TExactDecimal& value) {
  return BitsOf(value.NearestDouble());
}
inline std::vector<std::uint64_t> BitsOf(const TResistanceRange& range) {
  return {std::bit_cast<std::uint64_t>(range.Min), std::bit_cast<std::uint64_t>(range.Max)};
}
inline std::vector<std::uint64_t> BitsOf(const TExactResistanceRange& range) {
  return {std::bit_cast<std::uint64_t>(range.Min.NearestDouble()),
          std::bit_cast<std::uint64_t>(range.Max.NearestDouble())};
}

template <typename Call>
TReading ReadingOf(Call call) {
  TReading reading;
  try {
    reading.Bits = BitsOf(call());
  } catch (const ENotationError& error) {
    reading.Message = error.Message();
  }
  return reading;
}

}  // namespace kelvaro
