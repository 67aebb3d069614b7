#include "search/approximate_decision.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "arithmetic/errors.h"

namespace kelvaro {

namespace {

constexpr double Unit = 0x1p-53;  // the relative rounding error of one operation
constexpr double Infinity = std::numeric_limits<double>::infinity();
// Below this a bound's double may be subnormal, and its relative error no longer Unit.
constexpr double TinyBound = 0x1p-1000;

}  // namespace

double ApproximateValue(const TFormula& formula, std::span<const double> parts) {
  std::array<double, MaxFormulaParts> stack{};
  std::size_t depth = 0;
  std::size_t nextPart = 0;
  for (std::size_t i = 0; i < formula.StepCount; ++i) {
    const TFormulaStep step = formula.Steps[i];
    if (step == TFormulaStep::Part) {
      stack[depth++] = parts[nextPart++];
      continue;
    }
    const double a = stack[depth - 2];
    const double b = stack[depth - 1];
    stack[depth - 2] = step == TFormulaStep::Series ? a + b : a * b / (a + b);
    --depth;
  }
  return stack[0];
}

double ApproximationBound(const TFormula& formula) {
  // Each part's rounding and each operation's, three in a parallel step; the margin covers the
  // products of these errors (at most 11 * 2^-53 each, so their products are below 2^-99).
  int roundings = 0;
  for (std::size_t i = 0; i < formula.StepCount; ++i)
    roundings += formula.Steps[i] == TFormulaStep::Parallel ? 3 : 1;
  return roundings * Unit * (1 + 0x1p-20);
}

double ApproximateRatio(double upper, double lower) { return lower / (upper + lower); }

double RatioBound(double upperBound, double lowerBound) {
  // (upper + lower)(1 + e) with |e| <= the larger bound, then lower's bound over it.
  return (upperBound + lowerBound + 2 * Unit) * (1 + 0x1p-20);
}

double ImpedanceBound(double upperBound, double lowerBound) {
  return (std::max(upperBound, lowerBound) + Unit) * (1 + 0x1p-20);
}

TWindowGuard::TWindowGuard(const TExactFraction& lowerBound, const TExactFraction& upperBound,
                           double relativeBound) {
  if (!(relativeBound >= 0 && relativeBound <= 0x1p-30))
    throw Exception("a window guard's bound is from 0 to 2^-30");
  // With |a - v| <= bound * v, a value v lies in [a / (1 + bound), a / (1 - bound)]. Each
  // threshold is a bound's nearest double times 1 +- margin, both rounded: the margin adds the
  // three roundings (the bound's, the factor's and the product's) and more to the bound.
  const double margin = relativeBound + 8 * Unit;
  const double lower = lowerBound.NearestDouble();
  const double upper = upperBound.NearestDouble();
  if (lowerBound.Sign() <= 0) {
    // Every positive value is above the lower bound.
    OuterLow = -Infinity;
    InnerLow = -Infinity;
  } else if (lower < TinyBound) {
    // The bound's double may be far from it: an approximation from 2^-990 up is above it, one
    // below is decided exactly.
    OuterLow = -Infinity;
    InnerLow = 0x1p-990;
  } else {
    OuterLow = lower * (1 - margin);
    InnerLow = lower * (1 + margin);
  }
  if (std::isinf(upper)) {
    // Beyond the doubles: an approximation up to half the largest double is below it.
    InnerHigh = std::numeric_limits<double>::max() / 2;
    OuterHigh = Infinity;
  } else {
    InnerHigh = upper * (1 - margin);
    OuterHigh = upper * (1 + margin);
  }
}

TDistanceKey DistanceKey(double approximation, double relativeBound, double targetDouble) {
  // |(v - T) - (a - t)| <= |v - a| + |T - t| <= bound * v + 2^-53 * T, v at most a / (1 - bound)
  // and T at most t (1 + 2^-53); the subtraction adds 2^-53 of the distance. The margin covers
  // the roundings of the slack's own operations and the second-order terms.
  const double distance = std::abs(approximation - targetDouble);
  // The smallest subnormal covers a target whose double is subnormal.
  const double slack =
      (relativeBound * approximation + Unit * targetDouble + Unit * distance) * (1 + 0x1p-20) +
      0x1p-1074;
  return {distance, slack};
}

}  // namespace kelvaro
