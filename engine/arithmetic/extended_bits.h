#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>

namespace kelvaro {

// A value of the 80-bit extended format in its interchange encoding: the sign in bit 15 and the
// biased exponent (bias 16383) in bits 0-14 of SignAndExponent, and the 64-bit significand with an
// explicit integer bit. A normal value is Significand * 2^(exponent - 16383 - 63) with bit 63 set;
// exponent 0 holds zero and the denormals (Significand * 2^-16445, bit 63 clear); exponent 0x7FFF
// holds infinity (Significand 2^63) and NaN (any other Significand with bit 63 set).
//
// Both arithmetic implementations convert to and from this form, so that their results can be
// compared bit for bit with each other and with the x87 format in memory.
struct TExtendedBits {
  std::uint64_t Significand = 0;
  std::uint16_t SignAndExponent = 0;

  static constexpr std::uint16_t SignBit = 0x8000;
  static constexpr std::uint16_t ExponentMask = 0x7FFF;
  static constexpr int ExponentBias = 16383;
  static constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
  // The highest fraction bit, set in a quiet NaN.
  static constexpr std::uint64_t QuietBit = IntegerBit >> 1;

  constexpr bool Negative() const { return (SignAndExponent & SignBit) != 0; }
  constexpr int BiasedExponent() const { return SignAndExponent & ExponentMask; }
  constexpr bool IsNan() const {
    return BiasedExponent() == ExponentMask && Significand != IntegerBit;
  }

  friend constexpr bool operator==(const TExtendedBits&, const TExtendedBits&) = default;
};

// The NaN an x87 operation returns for an invalid operation on numbers (0/0, infinity - infinity):
// negative, quiet, with no other fraction bit set.
inline constexpr TExtendedBits X87DefaultNan = {
    TExtendedBits::IntegerBit | TExtendedBits::QuietBit,
    TExtendedBits::SignBit | TExtendedBits::ExponentMask};

// 10^k = 5^k * 2^k has the significant bits of 5^k, so it is exact in a 64-bit significand while
// 5^k < 2^64: 5^27 is about 7.5e18, 5^28 about 3.7e19, beyond 2^64 (about 1.8e19).
inline constexpr int LargestExactPowerOfTen = 27;

// The largest power of ten in the extended range: the largest finite value is about 1.19e4932, so
// 10^4933 and every larger power round to infinity.
inline constexpr int LargestFinitePowerOfTen = 4932;

// The binary64 layout of a double: the sign in bit 63, the biased exponent in bits 52-62 and 52
// fraction bits. A normal value is (IntegerBit | fraction) * 2^(exponent - SignificandBias);
// exponent 0 holds zero and the denormals, fraction * 2^DenormalExponent; ExponentMask holds
// infinity and NaN.
struct TDoubleLayout {
  static constexpr int FractionBits = 52;
  static constexpr std::uint64_t FractionMask = (std::uint64_t{1} << FractionBits) - 1;
  // The integer bit, implicit in the encoding of a normal double.
  static constexpr std::uint64_t IntegerBit = std::uint64_t{1} << FractionBits;
  static constexpr int ExponentMask = 0x7FF;
  static constexpr int ExponentBias = 1023;
  // The exponent bias plus the fraction bits, as the significand is read as an integer: 1075.
  static constexpr int SignificandBias = ExponentBias + FractionBits;
  // A denormal has the scale of the smallest normal exponent, 1: fraction * 2^-1074.
  static constexpr int DenormalExponent = 1 - SignificandBias;
};

#if LDBL_MANT_DIG == 64
// The x87 long double holds the encoding in its first 10 bytes, little-endian; the rest is padding.
inline TExtendedBits BitsOfLongDouble(long double value) {
  TExtendedBits bits;
  std::memcpy(&bits.Significand, &value, sizeof bits.Significand);
  std::memcpy(&bits.SignAndExponent,
              reinterpret_cast<const unsigned char*>(&value) + sizeof bits.Significand,
              sizeof bits.SignAndExponent);
  return bits;
}

inline long double LongDoubleFromBits(TExtendedBits bits) {
  long double value = 0.0L;
  std::memcpy(&value, &bits.Significand, sizeof bits.Significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + sizeof bits.Significand,
              &bits.SignAndExponent, sizeof bits.SignAndExponent);
  return value;
}
#endif

}  // namespace kelvaro
