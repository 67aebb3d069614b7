#include "exact_rational_reference.h"

#include <stdexcept>

namespace kelvaro {

namespace {

TBigInteger PowerOfTen(long long exponent) {
  return boost::multiprecision::pow(TBigInteger(10), static_cast<unsigned>(exponent));
}

}  // namespace

TRational Rational(const TBigInteger& numerator, const TBigInteger& denominator) {
  if (denominator == 0) throw std::invalid_argument("zero denominator");
  TBigInteger divisor = boost::multiprecision::gcd(numerator, denominator);
  if (denominator < 0) divisor = -divisor;
  return {numerator / divisor, denominator / divisor};
}

TRational RationalOf(const TExactDecimal& decimal) {
  const TBigInteger significand =
      decimal.Negative() ? TBigInteger(-decimal.Significand()) : decimal.Significand();
  if (decimal.Exponent() >= 0) return Rational(significand * PowerOfTen(decimal.Exponent()), 1);
  return Rational(significand, PowerOfTen(-decimal.Exponent()));
}

TRational RationalOf(const TExactFraction& fraction) {
  if (fraction.Exponent() >= 0)
    return Rational(fraction.Numerator() * PowerOfTen(fraction.Exponent()), fraction.Denominator());
  return Rational(fraction.Numerator(), fraction.Denominator() * PowerOfTen(-fraction.Exponent()));
}

TRational operator+(const TRational& a, const TRational& b) {
  return Rational(a.Numerator * b.Denominator + b.Numerator * a.Denominator,
                  a.Denominator * b.Denominator);
}

TRational operator-(const TRational& a, const TRational& b) {
  return Rational(a.Numerator * b.Denominator - b.Numerator * a.Denominator,
                  a.Denominator * b.Denominator);
}

TRational operator*(const TRational& a, const TRational& b) {
  return Rational(a.Numerator * b.Numerator, a.Denominator * b.Denominator);
}

TRational operator/(const TRational& a, const TRational& b) {
  return Rational(a.Numerator * b.Denominator, a.Denominator * b.Numerator);
}

std::strong_ordering operator<=>(const TRational& a, const TRational& b) {
  return TBigInteger(a.Numerator * b.Denominator).compare(b.Numerator * a.Denominator) <=> 0;
}

TRational Reciprocal(const TRational& value) {
  return Rational(value.Denominator, value.Numerator);
}

std::string RationalText(const TRational& value) {
  std::string text = IntegerText(value.Numerator);
  text += '/';
  text += IntegerText(value.Denominator);
  return text;
}

TRational ReferenceNetworkValue(TTopology topology, std::span<const TRational> parts) {
  const TRational& a = parts[0];
  switch (topology) {
    case TTopology::Single:
      return a;
    case TTopology::Series2:
      return a + parts[1];
    case TTopology::Parallel2:
      return Reciprocal(Reciprocal(a) + Reciprocal(parts[1]));
    case TTopology::Series3:
      return (a + parts[1]) + parts[2];
    case TTopology::Parallel3:
      return Reciprocal((Reciprocal(a) + Reciprocal(parts[1])) + Reciprocal(parts[2]));
    case TTopology::ParallelThenSeries:
      return Reciprocal(Reciprocal(a) + Reciprocal(parts[1])) + parts[2];
    case TTopology::SeriesThenParallel:
      return Reciprocal(Reciprocal(a + parts[1]) + Reciprocal(parts[2]));
    default:
      break;
  }
  const TRational& b = parts[1];
  const TRational& c = parts[2];
  const TRational& d = parts[3];
  const auto parallel = [](const TRational& x, const TRational& y) {
    return Reciprocal(Reciprocal(x) + Reciprocal(y));
  };
  switch (topology) {
    case TTopology::Series4:
      return ((a + b) + c) + d;
    case TTopology::Parallel4:
      return parallel(parallel(parallel(a, b), c), d);
    case TTopology::ParallelPairThenSeries:
      return (parallel(a, b) + c) + d;
    case TTopology::SeriesPairThenParallel:
      return parallel(parallel(a + b, c), d);
    case TTopology::Parallel3ThenSeries:
      return parallel(parallel(a, b), c) + d;
    case TTopology::Series3ThenParallel:
      return parallel((a + b) + c, d);
    case TTopology::ParallelPairsInSeries:
      return parallel(a, b) + parallel(c, d);
    case TTopology::SeriesPairsInParallel:
      return parallel(a + b, c + d);
    case TTopology::SeriesThenParallelThenSeries:
      return parallel(a + b, c) + d;
    case TTopology::ParallelThenSeriesThenParallel:
      return parallel(parallel(a, b) + c, d);
    default:
      break;
  }
  throw std::invalid_argument("unknown topology");
}

}  // namespace kelvaro
