#pragma once

// The extended format computed with MPFR, for platforms whose long double is not the x87 format:
// a 64-bit significand, the exponent range of the 80-bit format and its gradual underflow, so that
// every result equals the x87 result bit for bit. A value is held in place (no MPFR allocation):
// the significand as a 64-bit integer, normalised with bit 63 set for a regular value, and MPFR's
// exponent, value = Significand * 2^(Exponent - 64).

#include <bit>
#include <cfloat>
#include <cstdint>

#include "arithmetic/extended_arithmetic.h"
#include "arithmetic/extended_bits.h"

namespace kelvaro {

class TMpfrExtended {
 public:
  enum class TKind : std::uint8_t { Zero, Regular, Infinite, NotANumber };

  // MPFR's exponents of the extended range: the largest finite value is below 2^16384, the
  // smallest denormal is 2^-16445 = 0.5 * 2^-16444.
  static constexpr std::int32_t MaxExponent = 16384;
  static constexpr std::int32_t MinExponent = -16444;
  // Regular values with a smaller exponent are denormals: fewer than 64 significant bits.
  static constexpr std::int32_t MinNormalExponent = -16381;

  constexpr TMpfrExtended() = default;

  // Exact, as every double fits the extended format.
  static constexpr TMpfrExtended FromDouble(double value) {
    using TLayout = TDoubleLayout;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto biased =
        static_cast<std::int32_t>((bits >> TLayout::FractionBits) & TLayout::ExponentMask);
    const std::uint64_t fraction = bits & TLayout::FractionMask;
    if (biased == TLayout::ExponentMask) {
      return TMpfrExtended(fraction == 0 ? TKind::Infinite : TKind::NotANumber, negative, 0, 0);
    }
    if (biased == 0) {
      if (fraction == 0) return TMpfrExtended(TKind::Zero, negative, 0, 0);
      // A double denormal, fraction * 2^DenormalExponent, is a normal extended value: shifted up to
      // bit 63, it is Significand * 2^(DenormalExponent - shift), so Exponent is that plus 64.
      const int shift = std::countl_zero(fraction);
      return TMpfrExtended(TKind::Regular, negative, fraction << shift,
                           TLayout::DenormalExponent - shift + 64);
    }
    // The integer bit moves from bit 52 to bit 63, which the exponent takes back.
    constexpr int shift = 63 - TLayout::FractionBits;
    return TMpfrExtended(TKind::Regular, negative, (fraction | TLayout::IntegerBit) << shift,
                         biased - TLayout::SignificandBias - shift + 64);
  }
  // Exact: every 64-bit integer fits a 64-bit significand.
  static constexpr TMpfrExtended FromUInt64(std::uint64_t value) {
    if (value == 0) return {};
    const int shift = std::countl_zero(value);
    return TMpfrExtended(TKind::Regular, false, value << shift, 64 - shift);
  }
  // 10^exponent correctly rounded, for exponent >= 0; +infinity once it exceeds the extended
  // range (exponent > LargestFinitePowerOfTen).
  static TMpfrExtended PowerOfTen(int exponent);

  static TMpfrExtended FromBits(TExtendedBits bits);
  // NaN comes out as the x87 default NaN, whatever NaN it was.
  TExtendedBits ToBits() const;

  // Each rounded to nearest, ties to even, as one x87 operation at 64-bit precision.
  friend TMpfrExtended operator+(TMpfrExtended a, TMpfrExtended b);
  friend TMpfrExtended operator-(TMpfrExtended a, TMpfrExtended b);
  friend TMpfrExtended operator*(TMpfrExtended a, TMpfrExtended b);
  friend TMpfrExtended operator/(TMpfrExtended a, TMpfrExtended b);
  constexpr TMpfrExtended operator-() const {
    return TMpfrExtended(Kind, !Negative, Significand, Exponent);
  }

  constexpr bool IsFinite() const { return Kind == TKind::Zero || Kind == TKind::Regular; }

  // Rounds to the nearest double (ties to even) without any check; StoreDouble is the checked form.
  double RoundToDouble() const;

#if LDBL_MANT_DIG == 64
  // The value as an x87 long double, where the platform has one, for tests that look at the bits.
  long double Native() const { return LongDoubleFromBits(ToBits()); }
#endif

 private:
  friend class TMpfrNumber;

  constexpr TMpfrExtended(TKind kind, bool negative, std::uint64_t significand,
                          std::int32_t exponent)
      : Significand(significand), Exponent(exponent), Kind(kind), Negative(negative) {}

  std::uint64_t Significand = 0;  // meaningful for TKind::Regular only
  std::int32_t Exponent = 0;      // meaningful for TKind::Regular only
  TKind Kind = TKind::Zero;
  bool Negative = false;
};

static_assert(ExtendedArithmetic<TMpfrExtended>);

}  // namespace kelvaro
