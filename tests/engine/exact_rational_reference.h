#pragma once

// Rationals written out again, as the oracle of the exact evaluation: each value reduced by the
// gcd with a positive denominator, so that equal values have equal fields, and the value of each
// network of network.h written from its formula with reciprocals, as the formula reads
// (1/(1/a + 1/b), not the engine's ab/(a+b)).

#include <compare>
#include <span>
#include <string>

#include "arithmetic/exact_decimal.h"
#include "search/exact_fraction.h"
#include "search/network.h"

namespace kelvaro {

struct TRational {
  TBigInteger Numerator = 0;
  TBigInteger Denominator = 1;

  friend bool operator==(const TRational&, const TRational&) = default;
};

// numerator / denominator, reduced; the denominator is not zero.
TRational Rational(const TBigInteger& numerator, const TBigInteger& denominator);
// Significand * 10^exponent, from the decimal's fields.
TRational RationalOf(const TExactDecimal& decimal);
// Numerator * 10^exponent / denominator, from the fraction's fields.
TRational RationalOf(const TExactFraction& fraction);

TRational operator+(const TRational& a, const TRational& b);
TRational operator-(const TRational& a, const TRational& b);
TRational operator*(const TRational& a, const TRational& b);
TRational operator/(const TRational& a, const TRational& b);
std::strong_ordering operator<=>(const TRational& a, const TRational& b);

// 1 / value.
TRational Reciprocal(const TRational& value);

// "n/d", for test logs.
std::string RationalText(const TRational& value);

// The value of a network of network.h from its parts in evaluation order.
TRational ReferenceNetworkValue(TTopology topology, std::span<const TRational> parts);

}  // namespace kelvaro
