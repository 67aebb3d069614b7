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

  constexpr bool Negative() const { return (SignAndExponent & SignBit) != 0; }
  constexpr int BiasedExponent() const { return SignAndExponent & ExponentMask; }
  constexpr bool IsNan() const { return BiasedExponent() == ExponentMask && Significand != IntegerBit; }

  friend constexpr bool operator==(const TExtendedBits&, const TExtendedBits&) = default;
};

#if LDBL_MANT_DIG == 64
// The x87 long double holds the encoding in its first 10 bytes, little-endian; the rest is padding.
inline TExtendedBits BitsOfLongDouble(long double value) {
  TExtendedBits bits;
  std::memcpy(&bits.Significand, &value, sizeof bits.Significand);
  std::memcpy(&bits.SignAndExponent, reinterpret_cast<const unsigned char*>(&value) + sizeof bits.Significand,
              sizeof bits.SignAndExponent);
  return bits;
}

inline long double LongDoubleFromBits(TExtendedBits bits) {
  long double value = 0.0L;
  std::memcpy(&value, &bits.Significand, sizeof bits.Significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + sizeof bits.Significand, &bits.SignAndExponent,
              sizeof bits.SignAndExponent);
  return value;
}
#endif

}  // namespace kelvaro
