#pragma once

// The searches' decisions on exact values (exact_fraction.h), and the numbers they print.
//
//   inside a window      |value - target| <= target * percent / 100, the edges inside:
//                        E24's 1.8 is exactly 50 % above 1.2, so inside the 50 % window of 1.2
//   ranking and ties     |a - target| against |b - target|, exactly: 75k/24k's ratio 24/99 and
//                        any other pair of ratio 8/33 tie at error 0
//   exact                value == target (operator== of TExactFraction)
//   impedance bounds     Min <= value <= Max
//   printed error        (value - target) / target * 100, computed exactly and rounded once
//
// A window is formed once per query; each decision then costs a few 128-bit multiplications
// while the operands fit (cpp_int beyond). The searches steer with doubles and call these only
// where the doubles cannot decide; the bounds' nearest doubles are at hand for that.

#include <compare>

#include "arithmetic/exact_decimal.h"
#include "search/exact_fraction.h"
#include "search/exact_fraction_parts.h"

namespace kelvaro {

// The window of a tolerance around a target, exactly.
class TExactWindow {
 public:
  // target > 0 and percent >= 0; raises Exception otherwise.
  TExactWindow(const TExactFraction& target, const TExactDecimal& percent);

  // target - target * percent / 100 and target + target * percent / 100.
  const TExactFraction& Lower() const { return LowerBound; }
  const TExactFraction& Upper() const { return UpperBound; }

  bool Contains(const TExactFraction& value) const {
    return LowerBound <= value && value <= UpperBound;
  }

 private:
  TExactFraction LowerBound;
  TExactFraction UpperBound;
};

// Bounds of a value, both inclusive (a divider's impedance r1 + r2 within --impedance).
struct TExactBounds {
  TExactFraction Min;
  TExactFraction Max;

  bool Contains(const TExactFraction& value) const { return Min <= value && value <= Max; }
};

// |a - target| <=> |b - target|: which of two values is nearer the target.
std::strong_ordering CompareErrors(const TExactFraction& a, const TExactFraction& b,
                                   const TExactFraction& target);

// (value - target) / target * 100, exact, rounded once to the nearest double; target > 0
// (raises Exception otherwise). 0 exactly when value == target.
double ExactErrorPercent(const TExactFraction& value, const TExactFraction& target);

// What a listed row prints of a value against its target, in one pass: the value rounded once to
// the nearest double, ExactErrorPercent, and whether the value equals the target.
struct TValueReport {
  double Value = 0.0;
  double ErrorPercent = 0.0;
  bool Exact = false;
};
TValueReport ReportAgainst(const TExactFraction& value, const TExactFraction& target);
// The same on 128 bits, target > 0: false where something does not fit.
bool SmallReportAgainst(const exact_parts::TParts<TInt128>& value,
                        const exact_parts::TParts<TInt128>& target, TValueReport& report);

}  // namespace kelvaro
