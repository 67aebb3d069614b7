#pragma once

// The parts a search draws from, and the rules a query's list of them keeps.
//
// A part is a resistance value in ohms and the most times one result may use it: one network, or
// one divider's two legs together. A series gives UnlimitedUses; a stock file gives its count,
// which may be 0 (the value is known but never used). A part may be new: a series value that a
// stock list searched with the series lacks. A query may limit how many distinct new values one
// result uses (its MaxNew). A query's parts are ascending and distinct
// doubles from MinPartValue to MaxPartValue, and its results name each part by its index in that
// list: index 2 of {100, 220, 470} is the 470-ohm part.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "arithmetic/errors.h"

namespace kelvaro {

// A part's place in its query's list.
using TPartIndex = std::uint32_t;

inline constexpr std::uint32_t UnlimitedUses = std::numeric_limits<std::uint32_t>::max();

// The range of a part value in ohms: far beyond any resistor, and narrow enough that the double
// arithmetic steering the searches never leaves the normal double range.
inline constexpr double MinPartValue = 1e-100;
inline constexpr double MaxPartValue = 1e100;

struct TPart {
  double Value = 0.0;  // ohms
  std::uint32_t MaxUses = UnlimitedUses;
  bool New = false;  // a value to be bought, not one at hand
};

// How many distinct new values a result may use: from Least to Most, inclusive.
struct TNewValues {
  std::uint32_t Least = 0;
  std::uint32_t Most = UnlimitedUses;
};

// A query that breaks a search's rules: its message is for the user (a stock list may hold a
// value out of range, or too many values).
class EQueryError : public Exception {
 public:
  using Exception::Exception;
};

// Raises EQueryError unless the parts are ascending, distinct, from MinPartValue to MaxPartValue
// and no more than maxCount of them.
void CheckParts(std::span<const TPart> parts, std::size_t maxCount);

}  // namespace kelvaro
