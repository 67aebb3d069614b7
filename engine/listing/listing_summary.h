#pragma once

#include <cmath>
#include <cstddef>
#include <optional>

namespace kelvaro {

// What a listing written tells its caller besides its records: how many it listed, and the
// error in percent (signed) of the nearest of them, which a poor answer's warning is judged by.
struct TListingSummary {
  std::size_t Listed = 0;
  std::optional<double> NearestErrorPercent;

  void Add(double errorPercent) {
    ++Listed;
    if (!NearestErrorPercent || std::fabs(errorPercent) < std::fabs(*NearestErrorPercent))
      NearestErrorPercent = errorPercent;
  }
};

}  // namespace kelvaro
