#pragma once

// What the doubles a sweep steers by decide on their own, and where the exact value must decide.
//
// A sweep evaluates each network's formula in doubles from its parts' nearest doubles
// (ApproximateValue). That approximation a of the real value v > 0 is within a relative bound:
// |a - v| <= bound * v, with bound = ApproximationBound(formula) (each part's rounding and each
// operation's add 2^-53, a parallel step's three operations 3 * 2^-53; parallel steps do not
// amplify their operands' relative errors, since x || y grows by at most the larger of x's and
// y's relative changes). A window guard turns the exact window and that bound into four doubles:
//
//   outside   inside: decided   outside
//   -------|----|==============|----|-------
//       OuterLow InnerLow  InnerHigh OuterHigh
//
// Between an inner and an outer threshold the approximation cannot tell, and the exact value
// decides; for networks of E-series parts and a window wider than about 1e-13 % that is a few in
// a million. An exact hit is a window of 0 %: never decided inside, and undecided only within
// a few units in the last place of the target, where the exact value says whether it is a hit.
//
// Parts are from 1e-100 to 1e100 ohms, so no product of two values of up to four parts leaves the
// normal range of doubles.

#include <cstdint>
#include <span>

#include "search/exact_decision.h"
#include "search/exact_value.h"

namespace kelvaro {

// The formula evaluated in doubles, parts in evaluation order: a + b for series, ab / (a + b) for
// parallel, each operation rounded once.
double ApproximateValue(const TFormula& formula, std::span<const double> parts);

// The relative bound of ApproximateValue against the real value of the parts' decimals, when each
// part is the double nearest its decimal: 11 * 2^-53 for (R||R)+(R||R), with a margin for the
// products of the rounding errors.
double ApproximationBound(const TFormula& formula);

enum class TWindowSide : std::uint8_t { Inside, Outside, Undecided };

class TWindowGuard {
 public:
  // The window's exact bounds and the approximations' relative bound (at most 2^-30).
  TWindowGuard(const TExactWindow& window, double relativeBound);

  TWindowSide Classify(double approximation) const {
    if (approximation < OuterLow || approximation > OuterHigh) return TWindowSide::Outside;
    if (approximation >= InnerLow && approximation <= InnerHigh) return TWindowSide::Inside;
    return TWindowSide::Undecided;
  }

  // Every approximation of a value inside the window lies in [OuterLowBound, OuterHighBound]:
  // the range a sweep visits.
  double OuterLowBound() const { return OuterLow; }
  double OuterHighBound() const { return OuterHigh; }

 private:
  double OuterLow;
  double InnerLow;
  double InnerHigh;
  double OuterHigh;
};

}  // namespace kelvaro
