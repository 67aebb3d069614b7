#include "search/exact_fraction.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "arithmetic/errors.h"
#include "search/exact_fraction_parts.h"

namespace kelvaro {

using namespace exact_parts;

TExactFraction::TExactFraction(const TExactDecimal& decimal) {
  TBigInteger numerator = decimal.Significand();
  if (decimal.Negative()) numerator = -numerator;
  *this = TFractionAccess::Of(TParts<TBigInteger>{std::move(numerator), 1, decimal.Exponent()});
}

TExactFraction::TExactFraction(TInt128 numerator, TInt128 denominator, long long exponent) {
  if (denominator == 0) throw Exception("a fraction's denominator is not zero");
  constexpr TInt128 Smallest = std::numeric_limits<TInt128>::min();
  if (denominator < 0 && (numerator == Smallest || denominator == Smallest)) {
    *this = TExactFraction(ToBig(numerator), ToBig(denominator), exponent);
    return;
  }
  const bool flip = denominator < 0;
  *this = TFractionAccess::Of(
      TParts<TInt128>{flip ? -numerator : numerator, flip ? -denominator : denominator, exponent});
}

TExactFraction::TExactFraction(const TBigInteger& numerator, const TBigInteger& denominator,
                               long long exponent) {
  if (denominator == 0) throw Exception("a fraction's denominator is not zero");
  const bool flip = denominator < 0;
  *this = TFractionAccess::Of(TParts<TBigInteger>{flip ? TBigInteger(-numerator) : numerator,
                                                  flip ? TBigInteger(-denominator) : denominator,
                                                  exponent});
}

TExactFraction TExactFraction::OfDouble(double value) {
  if (!std::isfinite(value)) throw Exception("a fraction's double is finite");
  if (value == 0) return TExactFraction();
  // value = significand * 2^(exponent - 53) with an integer significand below 2^53.
  int exponent = 0;
  const double fraction = std::frexp(value, &exponent);
  constexpr int SignificandBits = 53;
  const auto significand = static_cast<std::int64_t>(std::ldexp(fraction, SignificandBits));
  const int power = exponent - SignificandBits;
  TBigInteger numerator = significand;
  TBigInteger denominator = 1;
  if (power >= 0) {
    numerator <<= static_cast<unsigned>(power);
  } else {
    denominator <<= static_cast<unsigned>(-power);
  }
  return TFractionAccess::Of(TParts<TBigInteger>{std::move(numerator), std::move(denominator), 0});
}

int TExactFraction::BigSign() const { return SignOf(Big->Numerator); }

TBigInteger TExactFraction::Numerator() const {
  return Big ? Big->Numerator : ToBig(SmallNumerator);
}

TBigInteger TExactFraction::Denominator() const {
  return Big ? Big->Denominator : ToBig(SmallDenominator);
}

double TExactFraction::NearestDouble() const {
  if (!Big) {
    const std::optional<double> nearest = NearestDoubleOf(TFractionAccess::Small(*this));
    if (nearest) return *nearest;
  }
  return NearestDoubleOf(TFractionAccess::BigParts(*this));
}

std::string TExactFraction::Text() const {
  std::string text = IntegerText(Numerator());
  text += '/';
  text += IntegerText(Denominator());
  text += "*10^";
  text += std::to_string(PowerOfTen);
  return text;
}

TExactFraction operator+(const TExactFraction& a, const TExactFraction& b) {
  return TFractionAccess::Apply(
      a, b, [](const auto& x, const auto& y, auto& sum) { return AddParts(x, y, false, sum); });
}

TExactFraction operator-(const TExactFraction& a, const TExactFraction& b) {
  return TFractionAccess::Apply(a, b, [](const auto& x, const auto& y, auto& difference) {
    return AddParts(x, y, true, difference);
  });
}

TExactFraction operator*(const TExactFraction& a, const TExactFraction& b) {
  return TFractionAccess::Apply(a, b, [](const auto& x, const auto& y, auto& product) {
    return MultiplyParts(x, y, product);
  });
}

TExactFraction operator/(const TExactFraction& a, const TExactFraction& b) {
  if (b.Sign() == 0) throw Exception("a fraction is not divided by zero");
  return TFractionAccess::Apply(a, b, [](const auto& x, const auto& y, auto& quotient) {
    return DivideParts(x, y, quotient);
  });
}

TExactFraction operator-(const TExactFraction& a) { return TExactFraction() - a; }

TExactFraction Parallel(const TExactFraction& a, const TExactFraction& b) {
  if (a.Sign() <= 0 || b.Sign() <= 0) throw Exception("values in parallel are positive");
  return TFractionAccess::Apply(a, b, [](const auto& x, const auto& y, auto& parallel) {
    return ParallelParts(x, y, parallel);
  });
}

TExactFraction ScaledByPowerOfTen(const TExactFraction& a, long long power) {
  TExactFraction scaled(a);
  scaled.PowerOfTen += power;
  return scaled;
}

std::strong_ordering operator<=>(const TExactFraction& a, const TExactFraction& b) {
  return TFractionAccess::Compare(a, b);
}

TExactFraction Abs(const TExactFraction& a) { return a.Sign() < 0 ? -a : a; }

}  // namespace kelvaro
