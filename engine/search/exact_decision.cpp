#include "search/exact_decision.h"

#include "arithmetic/errors.h"

namespace kelvaro {

TExactWindow::TExactWindow(const TExactFraction& target, const TExactDecimal& percent) {
  if (target.Sign() <= 0) throw Exception("a window's target is positive");
  if (percent.Sign() < 0) throw Exception("a window's tolerance is not negative");
  // percent / 100 moves the decimal's exponent: no rounding.
  const TExactFraction halfWidth = target * ScaledByPowerOfTen(TExactFraction(percent), -2);
  LowerBound = target - halfWidth;
  UpperBound = target + halfWidth;
}

std::strong_ordering CompareErrors(const TExactFraction& a, const TExactFraction& b,
                                   const TExactFraction& target) {
  return Abs(a - target) <=> Abs(b - target);
}

double ExactErrorPercent(const TExactFraction& value, const TExactFraction& target) {
  if (target.Sign() <= 0) throw Exception("an error's target is positive");
  return ScaledByPowerOfTen((value - target) / target, 2).NearestDouble();
}

}  // namespace kelvaro
