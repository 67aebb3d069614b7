#include "search/error_bound.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "arithmetic/extended.h"
#include "search/network.h"

namespace kelvaro {

namespace {

// The greatest bit pattern b in [low, high] with within(b), where within(low) holds and within
// is true up to some pattern and false beyond it: a gallop from the guess, then bisection.
template <class TWithin>
std::uint64_t LastWithin(std::uint64_t low, std::uint64_t high, std::uint64_t guess,
                         const TWithin& within) {
  guess = std::clamp(guess, low, high);
  if (within(guess)) {
    low = guess;
    for (std::uint64_t step = 1; step <= high - low; step *= 2) {
      if (!within(low + step)) {
        high = low + step - 1;
        break;
      }
      low += step;
    }
  } else {
    std::uint64_t outside = guess;
    for (std::uint64_t step = 1; step < outside - low; step *= 2) {
      if (within(outside - step)) {
        low = outside - step;
        break;
      }
      outside -= step;
    }
    high = outside - 1;
  }
  while (low < high) {
    const std::uint64_t middle = low + (high - low + 1) / 2;
    if (within(middle)) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return low;
}

}  // namespace

TToleranceWindow ValuesWithinError(double target, double bound) {
  const auto within = [&](std::uint64_t bits) {
    return std::fabs(ErrorPercent(std::bit_cast<double>(bits), target)) <= bound;
  };
  const TExtended exactTarget = TExtended::FromDouble(target);
  const TExtended distance =
      exactTarget * TExtended::FromDouble(bound) / TExtended::FromDouble(100.0);
  const std::uint64_t targetBits = std::bit_cast<std::uint64_t>(target);
  const std::uint64_t largestBits =
      std::bit_cast<std::uint64_t>(std::numeric_limits<double>::max());
  const double above =
      std::min((exactTarget + distance).RoundToDouble(), std::numeric_limits<double>::max());
  const double below = std::max((exactTarget - distance).RoundToDouble(), 0.0);
  TToleranceWindow window;
  window.Upper = std::bit_cast<double>(
      LastWithin(targetBits, largestBits, std::bit_cast<std::uint64_t>(above), within));
  // Mirrored: the least pattern in [1, target] is the greatest of the reversed order.
  const auto mirrored = [&](std::uint64_t bits) { return 1 + targetBits - bits; };
  window.Lower = std::bit_cast<double>(mirrored(LastWithin(
      1, targetBits, mirrored(std::max<std::uint64_t>(std::bit_cast<std::uint64_t>(below), 1)),
      [&](std::uint64_t bits) { return within(mirrored(bits)); })));
  return window;
}

}  // namespace kelvaro
