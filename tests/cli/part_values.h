#pragma once

// Parts as the command line's tests compare them: each part's value and the most uses it allows.

#include <cstdint>
#include <utility>
#include <vector>

#include "search/parts.h"

namespace kelvaro::testing {

using TParts = std::vector<std::pair<double, std::uint32_t>>;  // value in ohms, most uses

inline constexpr std::uint32_t NoLimit = UnlimitedUses;

inline TParts PartsOf(const std::vector<TPart>& parts) {
  TParts values;
  for (const TPart& part : parts) values.emplace_back(part.Value, part.MaxUses);
  return values;
}

}  // namespace kelvaro::testing
