#pragma once

// What a collector still takes, and the margin between the approximations the sweeps steer by
// and the exact values that decide.
//
// A collector takes the values (a network's total, a divider's ratio) inside one range: the
// query's window when it has one, narrowed to the values whose |error| against the target is at
// most a bound. The bound is at first the largest double, which leaves every value whose error is
// finite; a collector of the N best lowers it to the error of the worst one it keeps.
//
// The sweeps compare approximations that lie within a relative 2^-50 of the exact values (see
// part_table.h and divider_search.cpp for why). Beyond ApproximationMargin of the range's bounds
// an approximation decides the exact comparison with certainty, so a sweep skips only what lies
// beyond it, and only exact values decide what is listed.

#include <concepts>
#include <optional>

#include "arithmetic/tolerance_window.h"

namespace kelvaro {

inline constexpr double ApproximationMargin = 0x1p-40;

// The values whose |ErrorPercent(value, target)| <= bound (error_bound.h), within the window when
// there is one. Empty (Lower > Upper) when the two do not meet.
TToleranceWindow AdmittedRange(double target, const std::optional<TToleranceWindow>& window,
                               double bound);

// A search that leaves out some candidates its admission takes (a dominated network): a collector
// asks it only of a candidate it would keep, so that what is left out takes no place among the N
// best nor in a pass's budget.
template <class TSearch, class TCandidate>
concept ExcludesCandidates = requires(const TSearch& search, const TCandidate& candidate) {
  { search.Excludes(candidate) } -> std::same_as<bool>;
};

class TAdmission {
 public:
  explicit TAdmission(TToleranceWindow admitted)
      : Admitted(admitted),
        LowCut(admitted.Lower * (1.0 - ApproximationMargin)),
        HighCut(admitted.Upper * (1.0 + ApproximationMargin)) {}

  // Whether an exact value is taken: Lower <= value <= Upper.
  bool Admits(double value) const { return Admitted.Contains(value); }
  // Whether an approximation stands for an exact value certainly below or above the range.
  bool CertainlyBelow(double approximate) const { return approximate < LowCut; }
  bool CertainlyAbove(double approximate) const { return approximate > HighCut; }

  const TToleranceWindow& Range() const { return Admitted; }

 private:
  TToleranceWindow Admitted;
  double LowCut;
  double HighCut;  // +infinity when Upper is the largest double
};

}  // namespace kelvaro
