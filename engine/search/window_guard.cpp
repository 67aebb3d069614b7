#include "search/window_guard.h"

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

TWindowGuard::TWindowGuard(const TExactWindow& window, double relativeBound) {
  if (!(relativeBound >= 0 && relativeBound <= 0x1p-30))
    throw Exception("a window guard's bound is from 0 to 2^-30");
  // With |a - v| <= bound * v, a value v lies in [a / (1 + bound), a / (1 - bound)]. Each
  // threshold is a bound's nearest double times 1 +- margin, both rounded: the margin adds the
  // three roundings (the bound's, the factor's and the product's) and more to the bound.
  const double margin = relativeBound + 8 * Unit;
  const double lower = window.Lower().NearestDouble();
  const double upper = window.Upper().NearestDouble();
  if (window.Lower().Sign() <= 0) {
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

}  // namespace kelvaro
