#pragma once

// A rational number exactly: Numerator / Denominator * 10^Exponent, the denominator positive. The
// arithmetic of the searches' exact decisions: a network's value from its parts' decimals, a
// divider's ratio, a target from two voltages, errors against a target, and their comparisons.
//
// Powers of ten are kept apart in the exponent, so that decimals over a common power of ten are
// integers: 4k7 || 10k is 47 * 100 / (47 + 100) * 10^2, and E24's 2.4 and 2.7 differ by
// 3 * 10^-1, which over 2.4 is 3/24 = 0.125 exactly.
//
// Numerator and denominator are held in signed 128-bit integers while they fit; every operation
// checks for overflow and, where a result does not fit, computes it again with cpp_int (exact at
// any size, on the heap, shared by copies). Fractions are not reduced: no decision needs it, and a
// gcd costs more than the decisions it would shorten. 1/2 and 2/4 compare equal and round alike;
// only their fields differ.
//
// NearestDouble rounds the exact value once, to nearest with ties to even, over the whole double
// range (subnormals, and infinity from the midpoint between the largest double and 2^1024 up). Its
// cost: one IEEE division when numerator and denominator (the power of ten folded in) are below
// 2^53; where they fit 128 bits, a double quotient checked against its two midpoints by two
// 128-bit products (the answer but in a few cases per million), else one 128-bit division; and
// cpp_int beyond.

#include <compare>
#include <memory>
#include <string>

#include "arithmetic/exact_decimal.h"

namespace kelvaro {

__extension__ typedef __int128 TInt128;

class TExactFraction {
 public:
  // Zero.
  TExactFraction() = default;
  // The decimal's value: significand / 1 * 10^exponent.
  explicit TExactFraction(const TExactDecimal& decimal);
  // numerator / denominator * 10^exponent; raises Exception for a zero denominator.
  TExactFraction(TInt128 numerator, TInt128 denominator, long long exponent = 0);
  TExactFraction(const TBigInteger& numerator, const TBigInteger& denominator,
                 long long exponent = 0);
  // A finite double's exact value, m * 2^k as m / 2^-k or m * 2^k / 1 (raises Exception for
  // infinity and NaN): 0.1 is 3602879701896397 / 2^55.
  static TExactFraction OfDouble(double value);

  // -1, 0 or +1.
  int Sign() const { return Big ? BigSign() : (SmallNumerator > 0) - (SmallNumerator < 0); }
  long long Exponent() const { return PowerOfTen; }
  // Whether numerator and denominator are held in 128 bits (the fast arithmetic).
  bool Fits128() const { return !Big; }
  // Numerator and denominator as cpp_int (copies, for references and messages).
  TBigInteger Numerator() const;
  TBigInteger Denominator() const;

  // The double nearest the exact value (see above); zero gives +0.0.
  double NearestDouble() const;

  // "N/D*10^E", for messages and test logs.
  std::string Text() const;

  friend TExactFraction operator+(const TExactFraction& a, const TExactFraction& b);
  friend TExactFraction operator-(const TExactFraction& a, const TExactFraction& b);
  friend TExactFraction operator*(const TExactFraction& a, const TExactFraction& b);
  // Raises Exception when b is zero.
  friend TExactFraction operator/(const TExactFraction& a, const TExactFraction& b);
  friend TExactFraction operator-(const TExactFraction& a);
  // a and b in parallel, a * b / (a + b), with one denominator fewer than the quotient of the
  // product and the sum would carry. Both positive (resistances); raises Exception otherwise.
  friend TExactFraction Parallel(const TExactFraction& a, const TExactFraction& b);
  // a * 10^power, exactly (only the exponent changes): percent to a fraction is power -2.
  friend TExactFraction ScaledByPowerOfTen(const TExactFraction& a, long long power);

  friend std::strong_ordering operator<=>(const TExactFraction& a, const TExactFraction& b);
  friend bool operator==(const TExactFraction& a, const TExactFraction& b) {
    return (a <=> b) == 0;
  }

 private:
  struct TBigPair;

  int BigSign() const;

  TInt128 SmallNumerator = 0;  // valid while Big is null
  TInt128 SmallDenominator = 1;
  long long PowerOfTen = 0;
  // Numerator and denominator beyond 128 bits; shared by copies, never changed once made.
  std::shared_ptr<const TBigPair> Big;

  friend struct TFractionAccess;
};

TExactFraction Abs(const TExactFraction& a);

}  // namespace kelvaro
