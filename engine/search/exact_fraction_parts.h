#pragma once

// The fields of exact fractions (exact_fraction.h) and their arithmetic, for the code of the exact
// values and decisions that works on them directly: TParts holds a numerator, a positive
// denominator and a power of ten in one integer type, 128 bits or cpp_int. On 128 bits every
// operation is checked and returns false where a result does not fit (the caller then computes
// again in cpp_int); on cpp_int it always succeeds. A 128-bit result may be written into one of
// its operands only where the operation says so. The 128-bit steps are always inlined: called,
// they pass their 128-bit values through memory, which costs more than the arithmetic.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "search/exact_fraction.h"

namespace kelvaro {

__extension__ typedef unsigned __int128 TUInt128;

struct TExactFraction::TBigPair {
  TBigInteger Numerator;
  TBigInteger Denominator;
};

namespace exact_parts {

// A fraction's fields in one integer type: 128 bits (every operation checked) or cpp_int.
template <class T>
struct TParts {
  T Numerator;
  T Denominator;  // > 0
  long long Exponent;
};

// Checked arithmetic: false when the result does not fit (never for cpp_int).
[[gnu::always_inline]] inline bool Add(TInt128 a, TInt128 b, TInt128& sum) {
  return !__builtin_add_overflow(a, b, &sum);
}
[[gnu::always_inline]] inline bool Subtract(TInt128 a, TInt128 b, TInt128& difference) {
  return !__builtin_sub_overflow(a, b, &difference);
}
[[gnu::always_inline]] inline bool Multiply(TInt128 a, TInt128 b, TInt128& product) {
  // Factors of 64 bits (most are) multiply into 127 bits without overflow, in one instruction.
  const auto a64 = static_cast<std::int64_t>(a);
  const auto b64 = static_cast<std::int64_t>(b);
  if (a64 == a && b64 == b) {
    product = static_cast<TInt128>(a64) * b64;
    return true;
  }
  return !__builtin_mul_overflow(a, b, &product);
}
inline bool Add(const TBigInteger& a, const TBigInteger& b, TBigInteger& sum) {
  sum = a + b;
  return true;
}
inline bool Subtract(const TBigInteger& a, const TBigInteger& b, TBigInteger& difference) {
  difference = a - b;
  return true;
}
inline bool Multiply(const TBigInteger& a, const TBigInteger& b, TBigInteger& product) {
  product = a * b;
  return true;
}

// 10^0 .. 10^38, the powers of ten below 2^127.
inline constexpr std::array<TInt128, 39> PowersOfTen = [] {
  std::array<TInt128, 39> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

// value * 10^power for power >= 0.
[[gnu::always_inline]] inline bool ScaleUp(TInt128 value, long long power, TInt128& scaled) {
  if (power == 0 || value == 0) {
    scaled = value;
    return true;
  }
  if (power >= static_cast<long long>(PowersOfTen.size())) return false;
  return Multiply(value, PowersOfTen[static_cast<std::size_t>(power)], scaled);
}
inline bool ScaleUp(const TBigInteger& value, long long power, TBigInteger& scaled) {
  scaled = power == 0
               ? value
               : value * boost::multiprecision::pow(TBigInteger(10), static_cast<unsigned>(power));
  return true;
}

// Both numerators over the smaller of the two exponents.
template <class T>
[[gnu::always_inline]] inline bool Align(const TParts<T>& a, const TParts<T>& b, T& aNumerator,
                                         T& bNumerator, long long& exponent) {
  exponent = std::min(a.Exponent, b.Exponent);
  return ScaleUp(a.Numerator, a.Exponent - exponent, aNumerator) &&
         ScaleUp(b.Numerator, b.Exponent - exponent, bNumerator);
}

// a + b, or a - b when `subtract`: over one denominator when they share it (the parts of a
// network share 1), over the product otherwise.
template <class T>
[[gnu::always_inline]] inline bool AddParts(const TParts<T>& a, const TParts<T>& b, bool subtract,
                                            TParts<T>& sum) {
  T aNumerator = 0;
  T bNumerator = 0;
  if (!Align(a, b, aNumerator, bNumerator, sum.Exponent)) return false;
  const auto combine = [&](const T& x, const T& y, T& result) {
    return subtract ? Subtract(x, y, result) : Add(x, y, result);
  };
  if (a.Denominator == b.Denominator) {
    sum.Denominator = a.Denominator;
    return combine(aNumerator, bNumerator, sum.Numerator);
  }
  T aCross = 0;
  T bCross = 0;
  return Multiply(aNumerator, b.Denominator, aCross) &&
         Multiply(bNumerator, a.Denominator, bCross) && combine(aCross, bCross, sum.Numerator) &&
         Multiply(a.Denominator, b.Denominator, sum.Denominator);
}

template <class T>
[[gnu::always_inline]] inline bool MultiplyParts(const TParts<T>& a, const TParts<T>& b,
                                                 TParts<T>& product) {
  product.Exponent = a.Exponent + b.Exponent;
  return Multiply(a.Numerator, b.Numerator, product.Numerator) &&
         Multiply(a.Denominator, b.Denominator, product.Denominator);
}

template <class T>
[[gnu::always_inline]] inline bool DivideParts(const TParts<T>& a, const TParts<T>& b,
                                               TParts<T>& quotient) {
  quotient.Exponent = a.Exponent - b.Exponent;
  if (!Multiply(a.Numerator, b.Denominator, quotient.Numerator) ||
      !Multiply(a.Denominator, b.Numerator, quotient.Denominator))
    return false;
  if (quotient.Denominator < 0) {
    // Negating the most negative 128-bit value overflows: subtract from zero, checked.
    const T zero = 0;
    return Subtract(zero, quotient.Numerator, quotient.Numerator) &&
           Subtract(zero, quotient.Denominator, quotient.Denominator);
  }
  return true;
}

// a * b / (a + b) over the common exponent: na * nb / (na * db + nb * da).
template <class T>
[[gnu::always_inline]] inline bool ParallelParts(const TParts<T>& a, const TParts<T>& b,
                                                 TParts<T>& parallel) {
  T aNumerator = 0;
  T bNumerator = 0;
  if (!Align(a, b, aNumerator, bNumerator, parallel.Exponent)) return false;
  if (!Multiply(aNumerator, bNumerator, parallel.Numerator)) return false;
  if (a.Denominator == 1 && b.Denominator == 1)
    return Add(aNumerator, bNumerator, parallel.Denominator);
  T aCross = 0;
  T bCross = 0;
  return Multiply(aNumerator, b.Denominator, aCross) &&
         Multiply(bNumerator, a.Denominator, bCross) && Add(aCross, bCross, parallel.Denominator);
}

inline int SignOf(const TInt128& value) { return (value > 0) - (value < 0); }
inline int SignOf(const TBigInteger& value) { return value.sign(); }

inline std::strong_ordering Order(const TInt128& a, const TInt128& b) { return a <=> b; }
inline std::strong_ordering Order(const TBigInteger& a, const TBigInteger& b) {
  return a.compare(b) <=> 0;
}

// a <=> b: the signs, then a's numerator times b's denominator against the converse (both
// denominators positive).
template <class T>
[[gnu::always_inline]] inline bool CompareParts(const TParts<T>& a, const TParts<T>& b,
                                                std::strong_ordering& order) {
  const int aSign = SignOf(a.Numerator);
  const int bSign = SignOf(b.Numerator);
  if (aSign != bSign || aSign == 0) {
    order = aSign <=> bSign;
    return true;
  }
  T aNumerator = 0;
  T bNumerator = 0;
  long long exponent = 0;
  T aCross = 0;
  T bCross = 0;
  if (!Align(a, b, aNumerator, bNumerator, exponent) ||
      !Multiply(aNumerator, b.Denominator, aCross) || !Multiply(bNumerator, a.Denominator, bCross))
    return false;
  order = Order(aCross, bCross);
  return true;
}

// The unsigned arithmetic of the rounding, for 128 bits and for cpp_int (non-negative values).
inline long long BitLength(TUInt128 value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  const auto low = static_cast<std::uint64_t>(value);
  return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(low);
}
inline long long BitLength(const TBigInteger& value) {
  return value == 0 ? 0 : static_cast<long long>(boost::multiprecision::msb(value)) + 1;
}
inline bool ShiftLeft(TUInt128 value, long long shift, TUInt128& shifted) {
  if (BitLength(value) + shift > 128) return false;
  shifted = shift >= 128 ? 0 : value << shift;
  return true;
}
inline bool ShiftLeft(const TBigInteger& value, long long shift, TBigInteger& shifted) {
  shifted = value << static_cast<unsigned>(shift);
  return true;
}
inline void DivideWithRemainder(TUInt128 a, TUInt128 b, TUInt128& quotient, TUInt128& remainder) {
  quotient = a / b;
  remainder = a - quotient * b;
}
inline void DivideWithRemainder(const TBigInteger& a, const TBigInteger& b, TBigInteger& quotient,
                                TBigInteger& remainder) {
  boost::multiprecision::divide_qr(a, b, quotient, remainder);
}
inline bool IsOdd(TUInt128 value) { return (value & 1) != 0; }
inline bool IsOdd(const TBigInteger& value) { return boost::multiprecision::bit_test(value, 0); }
inline double ExactDouble(TUInt128 value) { return static_cast<double>(value); }
inline double ExactDouble(const TBigInteger& value) {
  return static_cast<double>(static_cast<std::uint64_t>(value));
}

inline constexpr long long LargestExponent = 1023;           // of the largest double
inline constexpr long long SmallestQuantumExponent = -1074;  // the smallest subnormal, 2^-1074
inline constexpr int SignificandBits = 53;

// n / d rounded to the nearest double, ties to even, for n, d > 0; nullopt when a shift does not
// fit 128 bits. The quotient's binary exponent b (2^b <= n/d < 2^(b+1)) sets the result's quantum
// 2^q, q = max(b - 52, -1074); Q = floor(n / d / 2^(q-1)) holds the result's bits and one more,
// the guard bit, and a remainder says that something lies below it. Round up when the guard is
// set and either something lies below or the last kept bit is set. The kept bits, at most 2^53
// after rounding up, are exact in a double, and ldexp scales them exactly (or to infinity).
template <class T>
inline std::optional<double> RoundQuotient(const T& n, const T& d) {
  // Neither shift can overflow: each brings one side to the other's length.
  long long exponent = BitLength(n) - BitLength(d);
  T scaled = 0;
  bool below = false;
  if (exponent >= 0) {
    ShiftLeft(d, exponent, scaled);
    below = n < scaled;
  } else {
    ShiftLeft(n, -exponent, scaled);
    below = scaled < d;
  }
  if (below) --exponent;
  if (exponent > LargestExponent) return std::numeric_limits<double>::infinity();
  const long long quantum = std::max(exponent - (SignificandBits - 1), SmallestQuantumExponent);
  const long long shift = 1 - quantum;
  T quotient = 0;
  T remainder = 0;
  if (shift >= 0) {
    if (!ShiftLeft(n, shift, scaled)) return std::nullopt;
    DivideWithRemainder(scaled, d, quotient, remainder);
  } else {
    if (!ShiftLeft(d, -shift, scaled)) return std::nullopt;
    DivideWithRemainder(n, scaled, quotient, remainder);
  }
  const bool guard = IsOdd(quotient);
  quotient >>= 1;
  if (guard && (remainder != 0 || IsOdd(quotient))) ++quotient;
  return std::ldexp(ExactDouble(quotient), static_cast<int>(quantum));
}

inline constexpr TUInt128 ExactDoubleIntegers = TUInt128{1} << SignificandBits;

inline TUInt128 Magnitude(TInt128 value) {
  return value < 0 ? TUInt128{0} - static_cast<TUInt128>(value) : static_cast<TUInt128>(value);
}

// The 128-bit rounding: the power of ten folded into numerator or denominator; nullopt when
// something does not fit.
// n / d rounded to the nearest double where a double quotient decides it: q = n / d in doubles
// lies within two units in the last place of the exact quotient (each operand and the division
// rounded once), so q is the answer exactly when n / d lies strictly between the midpoints
// (2M - 1) 2^(k-1) and (2M + 1) 2^(k-1) around q = M 2^k. Both comparisons are exact in 128 bits
// for d below 2^72: n 2^(1-k) and d (2M +- 1) are then below 2^127. nullopt where q is not the
// answer, lies on a midpoint, or is a power of two (whose lower midpoint is nearer), and where an
// operand is too large: the long division decides then.
inline std::optional<double> GuessedQuotient(TUInt128 n, TUInt128 d) {
  constexpr TUInt128 Limit = TUInt128{1} << 72;
  if (d >= Limit || n == 0) return std::nullopt;
  const double quotient = static_cast<double>(n) / static_cast<double>(d);
  // A normal double (n / d lies within 2^-127 .. 2^127): its fields give M and k directly.
  const auto bits = std::bit_cast<std::uint64_t>(quotient);
  constexpr std::uint64_t FractionMask = (std::uint64_t{1} << (SignificandBits - 1)) - 1;
  const std::uint64_t significand = (bits & FractionMask) | (FractionMask + 1);
  if (significand == FractionMask + 1) return std::nullopt;
  const int exponent = static_cast<int>(bits >> (SignificandBits - 1)) - 1022;
  // quotient = significand * 2^k with k = exponent - 53; compare n 2^(1-k) with d (2M +- 1).
  const long long shift = 1 - (static_cast<long long>(exponent) - SignificandBits);
  TUInt128 scaled = 0;
  if (shift >= 0) {
    if (!ShiftLeft(n, shift, scaled) || BitLength(scaled) > 127) return std::nullopt;
  } else {
    return std::nullopt;  // n / d of 2^53 and more: the long division is as quick
  }
  const TUInt128 twice = TUInt128{significand} << 1;
  const TUInt128 low = d * (twice - 1);
  const TUInt128 high = d * (twice + 1);
  if (low < scaled && scaled < high) return quotient;
  return std::nullopt;
}

inline std::optional<double> NearestDoubleOf(const TParts<TInt128>& parts) {
  TInt128 numerator = parts.Numerator;
  TInt128 denominator = parts.Denominator;
  if (parts.Exponent >= 0 ? !ScaleUp(numerator, parts.Exponent, numerator)
                          : !ScaleUp(denominator, -parts.Exponent, denominator))
    return std::nullopt;
  const TUInt128 n = Magnitude(numerator);
  const auto d = static_cast<TUInt128>(denominator);
  const double sign = numerator < 0 ? -1.0 : 1.0;
  // Both exact as doubles: one IEEE division rounds the quotient once.
  if (n < ExactDoubleIntegers && d < ExactDoubleIntegers)
    return sign * (static_cast<double>(n) / static_cast<double>(d));
  if (const std::optional<double> guessed = GuessedQuotient(n, d)) return sign * *guessed;
  const std::optional<double> magnitude = RoundQuotient(n, d);
  if (!magnitude) return std::nullopt;
  return sign * *magnitude;
}

inline double NearestDoubleOf(const TParts<TBigInteger>& parts) {
  if (parts.Numerator == 0) return 0.0;
  TBigInteger numerator = boost::multiprecision::abs(parts.Numerator);
  TBigInteger denominator = parts.Denominator;
  if (parts.Exponent >= 0) {
    ScaleUp(numerator, parts.Exponent, numerator);
  } else {
    ScaleUp(denominator, -parts.Exponent, denominator);
  }
  const double magnitude = *RoundQuotient(numerator, denominator);
  return parts.Numerator < 0 ? -magnitude : magnitude;
}

const TBigInteger LargestInt128 = TBigInteger(std::numeric_limits<std::uint64_t>::max()) << 63 |
                                  TBigInteger(std::numeric_limits<std::uint64_t>::max() >> 1);

inline bool Fits128(const TBigInteger& value) {
  return value <= LargestInt128 && value >= -LargestInt128;
}

// cpp_int converts 128-bit integers itself (Boost enables it wherever the compiler has them).
inline TInt128 ToInt128(const TBigInteger& value) { return value.convert_to<TInt128>(); }
inline TBigInteger ToBig(TInt128 value) { return TBigInteger(value); }

}  // namespace exact_parts

// The private fields of a fraction as TParts, and the dispatch of an operation to 128 bits or
// cpp_int.
struct TFractionAccess {
  template <class T>
  using TParts = exact_parts::TParts<T>;

  static bool IsSmall(const TExactFraction& a) { return !a.Big; }
  static TParts<TInt128> Small(const TExactFraction& a) {
    return {a.SmallNumerator, a.SmallDenominator, a.PowerOfTen};
  }
  static TParts<TBigInteger> BigParts(const TExactFraction& a) {
    if (a.Big) return {a.Big->Numerator, a.Big->Denominator, a.PowerOfTen};
    return {exact_parts::ToBig(a.SmallNumerator), exact_parts::ToBig(a.SmallDenominator),
            a.PowerOfTen};
  }
  static TExactFraction Of(const TParts<TInt128>& parts) {
    TExactFraction fraction;
    fraction.SmallNumerator = parts.Numerator;
    fraction.SmallDenominator = parts.Denominator;
    fraction.PowerOfTen = parts.Exponent;
    return fraction;
  }
  // Back to 128 bits where both fit, so that what follows is fast again.
  static TExactFraction Of(TParts<TBigInteger>&& parts) {
    if (exact_parts::Fits128(parts.Numerator) && exact_parts::Fits128(parts.Denominator))
      return Of(TParts<TInt128>{exact_parts::ToInt128(parts.Numerator),
                                exact_parts::ToInt128(parts.Denominator), parts.Exponent});
    TExactFraction fraction;
    fraction.PowerOfTen = parts.Exponent;
    fraction.Big = std::make_shared<const TExactFraction::TBigPair>(
        TExactFraction::TBigPair{std::move(parts.Numerator), std::move(parts.Denominator)});
    return fraction;
  }

  // op on 128 bits when both fit and the result does, else on cpp_int.
  template <class Operation>
  static TExactFraction Apply(const TExactFraction& a, const TExactFraction& b,
                              Operation operation) {
    if (!a.Big && !b.Big) {
      TParts<TInt128> result{};
      if (operation(Small(a), Small(b), result)) return Of(result);
    }
    TParts<TBigInteger> result{};
    operation(BigParts(a), BigParts(b), result);
    return Of(std::move(result));
  }

  static std::strong_ordering Compare(const TExactFraction& a, const TExactFraction& b) {
    std::strong_ordering order = std::strong_ordering::equal;
    if (!a.Big && !b.Big && exact_parts::CompareParts(Small(a), Small(b), order)) return order;
    exact_parts::CompareParts(BigParts(a), BigParts(b), order);
    return order;
  }
};

}  // namespace kelvaro
