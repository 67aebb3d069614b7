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

namespace {

// |value - target| on 128 bits, the numerator made non-negative; false where it does not fit.
bool SmallDistance(const exact_parts::TParts<TInt128>& value,
                   const exact_parts::TParts<TInt128>& target,
                   exact_parts::TParts<TInt128>& distance) {
  if (!exact_parts::AddParts(value, target, true, distance)) return false;
  if (distance.Numerator < 0) {
    const TInt128 zero = 0;
    return exact_parts::Subtract(zero, distance.Numerator, distance.Numerator);
  }
  return true;
}

}  // namespace

std::strong_ordering CompareErrors(const TExactFraction& a, const TExactFraction& b,
                                   const TExactFraction& target) {
  if (TFractionAccess::IsSmall(a) && TFractionAccess::IsSmall(b) &&
      TFractionAccess::IsSmall(target)) {
    const exact_parts::TParts<TInt128> exactTarget = TFractionAccess::Small(target);
    exact_parts::TParts<TInt128> distanceA{};
    exact_parts::TParts<TInt128> distanceB{};
    std::strong_ordering order = std::strong_ordering::equal;
    if (SmallDistance(TFractionAccess::Small(a), exactTarget, distanceA) &&
        SmallDistance(TFractionAccess::Small(b), exactTarget, distanceB) &&
        exact_parts::CompareParts(distanceA, distanceB, order))
      return order;
  }
  return Abs(a - target) <=> Abs(b - target);
}

namespace {

using exact_parts::TParts;

// The error on 128 bits: (nv dt - nt dv) / (nt dv) * 10^2, value and target over their common
// power of ten; nullopt where something does not fit. `equal` tells whether the difference is 0.
std::optional<double> SmallErrorPercent(const TParts<TInt128>& value, const TParts<TInt128>& target,
                                        bool& equal) {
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
  equal = difference == 0;
  return exact_parts::NearestDoubleOf(TParts<TInt128>{difference, targetCross, 2});
}

}  // namespace

double ExactErrorPercent(const TExactFraction& value, const TExactFraction& target) {
  if (target.Sign() <= 0) throw Exception("an error's target is positive");
  if (TFractionAccess::IsSmall(value) && TFractionAccess::IsSmall(target)) {
    bool equal = false;
    const std::optional<double> small =
        SmallErrorPercent(TFractionAccess::Small(value), TFractionAccess::Small(target), equal);
    if (small) return *small;
  }
  return ScaledByPowerOfTen((value - target) / target, 2).NearestDouble();
}

bool SmallReportAgainst(const TParts<TInt128>& value, const TParts<TInt128>& target,
                        TValueReport& report) {
  bool equal = false;
  const std::optional<double> error = SmallErrorPercent(value, target, equal);
  if (!error) return false;
  const std::optional<double> nearest = exact_parts::NearestDoubleOf(value);
  if (!nearest) return false;
  report = {*nearest, *error, equal};
  return true;
}

TValueReport ReportAgainst(const TExactFraction& value, const TExactFraction& target) {
  if (target.Sign() <= 0) throw Exception("an error's target is positive");
  TValueReport report;
  if (TFractionAccess::IsSmall(value) && TFractionAccess::IsSmall(target) &&
      SmallReportAgainst(TFractionAccess::Small(value), TFractionAccess::Small(target), report))
    return report;
  return {value.NearestDouble(), ExactErrorPercent(value, target), value == target};
}

}  // namespace kelvaro
