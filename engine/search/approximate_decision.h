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
// The same guard serves a divider's ratio window (ApproximateRatio, RatioBound) and its
// impedance bounds (the legs' sum, ImpedanceBound).
//
// Ranking compares distances from the target: DistanceKey gives an approximation's |a - t| with
// the slack within which the real |v - T| lies, and two keys decide which value is nearer only
// when their ranges do not meet; the exact CompareErrors decides the rest (ties included).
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

// A divider's ratio lower / (upper + lower) in doubles from its legs' approximations, and its
// relative bound from theirs: the sum adds the larger leg bound and a rounding, the quotient the
// lower leg's bound and a rounding.
double ApproximateRatio(double upper, double lower);
double RatioBound(double upperBound, double lowerBound);

// The relative bound of upper + lower in doubles from the legs' bounds.
double ImpedanceBound(double upperBound, double lowerBound);

enum class TWindowSide : std::uint8_t { Inside, Outside, Undecided };

class TWindowGuard {
 public:
  // Exact bounds, both inclusive (lower may be 0 or negative), and the approximations' relative
  // bound (at most 2^-30); raises Exception for a bound out of that range.
  TWindowGuard(const TExactFraction& lower, const TExactFraction& upper, double relativeBound);
  TWindowGuard(const TExactWindow& window, double relativeBound)
      : TWindowGuard(window.Lower(), window.Upper(), relativeBound) {}
  TWindowGuard(const TExactBounds& bounds, double relativeBound)
      : TWindowGuard(bounds.Min, bounds.Max, relativeBound) {}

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

// An approximation's distance from the target in doubles, |a - t| with t the target's nearest
// double, and the slack within which the real distance |v - T| lies around it.
struct TDistanceKey {
  double Distance;
  double Slack;
};

// The key of an approximation within relativeBound of its value, for a positive target.
TDistanceKey DistanceKey(double approximation, double relativeBound, double targetDouble);

// Whether a's real distance from the target is surely below b's; when neither is surely below
// the other, only CompareErrors on the exact values can order them.
inline bool SurelyNearer(const TDistanceKey& a, const TDistanceKey& b) {
  return a.Distance + a.Slack < b.Distance - b.Slack;
}

}  // namespace kelvaro
