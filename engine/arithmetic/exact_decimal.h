#pragma once

// A decimal number exactly as it was written or tabled: (-1)^Negative * Significand * 10^Exponent
// with an integer significand of any length.
//   "4.7k"  -> 47 * 10^2          E192's 1.02 -> 102 * 10^-2
//   "0.1000000000000000055511151231257827021181583404541015625" -> a 55-digit significand * 10^-55
// The value is held normalised: the significand has no trailing decimal zero (4700 is 47 * 10^2)
// and zero is 0 * 10^0, so equal values have equal significands and exponents. Zero keeps the sign
// of its text ("-0") only for its nearest double, -0.0; it compares equal to 0.
//
// Comparisons are exact, whatever the exponents. NearestDouble rounds the exact value once, to
// nearest with ties to even, as std::from_chars reads a decimal text: infinity from the midpoint
// between the largest double and 2^1024 up, zero from half the smallest subnormal down.
//
// Memory: the significand is a Boost.Multiprecision cpp_int, which holds up to 128 bits without
// allocating; a longer one lives on the heap.

#include <boost/multiprecision/cpp_int.hpp>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvaro {

// An integer of any size, signed. The arithmetic of the exact decisions beyond 128 bits.
using TBigInteger = boost::multiprecision::cpp_int;

// The decimal text of an integer ("-4700"). Call this rather than cpp_int's str(): GCC 12 warns
// falsely (-Wrestrict) inside str() at -O3, so only this file compiles it, without that warning.
std::string IntegerText(const TBigInteger& value);

class TExactDecimal {
 public:
  // Zero.
  TExactDecimal() = default;
  // (-1)^negative * significand * 10^exponent; significand >= 0 (raises Exception otherwise).
  TExactDecimal(bool negative, TBigInteger significand, long long exponent);

  // (-1)^negative * digits * 10^exponent; digits holds only '0'..'9', leading and trailing zeros
  // included; none means zero. ("47", 2) -> 4700.
  static TExactDecimal FromDigits(bool negative, std::string_view digits, long long exponent);

  bool Negative() const { return IsNegative; }
  const TBigInteger& Significand() const { return Digits; }
  long long Exponent() const { return PowerOfTen; }
  bool IsZero() const { return Digits == 0; }
  // -1, 0 or +1 (zero is 0 whatever its sign).
  int Sign() const { return IsZero() ? 0 : (IsNegative ? -1 : 1); }
  // The power of ten of the first digit, floor(log10 |value|), for a value that is not zero:
  // 4.7k -> 3, 0.47 -> -1.
  long long Decade() const;
  // The significand when it fits 64 bits (every E-series value's does: at most three digits).
  std::optional<std::uint64_t> Significand64() const;

  // The double nearest the exact value (see above). Zero gives 0.0 or -0.0 by its sign.
  double NearestDouble() const;

  // The value as significand and exponent, for messages and test logs: "47e2", "-102e-2", "0".
  std::string Text() const;

  friend bool operator==(const TExactDecimal& a, const TExactDecimal& b) { return (a <=> b) == 0; }
  friend std::strong_ordering operator<=>(const TExactDecimal& a, const TExactDecimal& b);

 private:
  bool IsNegative = false;
  TBigInteger Digits = 0;
  long long PowerOfTen = 0;
};

}  // namespace kelvaro
