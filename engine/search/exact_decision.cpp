#include "search/exact_decision.h"

#include "arithmetic/errors.h"
#include "search/exact_fraction_parts.h"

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

namespace {

using exact_parts::TParts;

// The error on 128 bits: (nv dt - nt dv) / (nt dv) * 10^2, value and target over their common
// power of ten; nullopt where something does not fit.
std::optional<double> SmallErrorPercent(const TParts<TInt128>& value,
                                        const TParts<TInt128>& target) {
  TInt128 valueNumerator = 0;
  TInt128 targetNumerator = 0;
  long long exponent = 0;
  TInt128 valueCross = 0;
  TInt128 targetCross = 0;
  TInt128 difference = 0;
  if (!exact_parts::Align(value, target, valueNumerator, targetNumerator, exponent) ||
      !exact_parts::Multiply(valueNumerator, target.Denominator, valueCross) ||
      !exact_parts::Multiply(targetNumerator, value.Denominator, targetCross) ||
      !exact_parts::Subtract(valueCross, targetCross, difference))
    return std::nullopt;
  return exact_parts::NearestDoubleOf(TParts<TInt128>{difference, targetCross, 2});
}

}  // namespace

double ExactErrorPercent(const TExactFraction& value, const TExactFraction& target) {
  if (target.Sign() <= 0) throw Exception("an error's target is positive");
  if (TFractionAccess::IsSmall(value) && TFractionAccess::IsSmall(target)) {
    const std::optional<double> small =
        SmallErrorPercent(TFractionAccess::Small(value), TFractionAccess::Small(target));
    if (small) return *small;
  }
  return ScaledByPowerOfTen((value - target) / target, 2).NearestDouble();
}

}  // namespace kelvaro
