#include "arithmetic/double_digits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "arithmetic/extended_bits.h"

namespace kelvaro {

namespace {

// Room for any scientific text written here: "-d.", 18 more digits and "e-308".
constexpr int ScientificCapacity = 32;

// The exponent of a scientific text from its sign on, which std::to_chars always writes, to
// `last`: "+05", "-308".
int ReadExponent(const char* sign, const char* last) {
  int exponent = 0;
  for (const char* digit = sign + 1; digit != last; ++digit)
    exponent = exponent * 10 + (*digit - '0');
  return *sign == '-' ? -exponent : exponent;
}

// The digits of std::to_chars' scientific text of a magnitude, "d.ddde+XX" or "de-XX", as one
// integer, and the exponent.
TSignificantDigits ReadScientificDigits(const char* first, const char* last) {
  TSignificantDigits digits{};
  const char* cursor = first;
  for (; *cursor != 'e'; ++cursor)
    if (*cursor != '.')
      digits.Digits = digits.Digits * 10 + static_cast<std::uint64_t>(*cursor - '0');
  digits.Exponent = ReadExponent(cursor + 1, last);
  return digits;
}

constexpr int LargestPowerOfTenIn64Bits = TSignificantDigits::MostDigits;

// 10^0 to 10^19, every power of ten below 2^64.
constexpr std::array<std::uint64_t, LargestPowerOfTenIn64Bits + 1> PowersOfTen64 = [] {
  std::array<std::uint64_t, LargestPowerOfTenIn64Bits + 1> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

constexpr std::uint64_t PowerOfTen64(int exponent) {
  return PowersOfTen64[static_cast<std::size_t>(exponent)];
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 TUInt128;

// The bounds within which the exact method below keeps every intermediate in 128 bits, for a
// significand below 2^53. Scaling up, significand * 10^scale < 2^53 * 10^22 < 2^127, as 10^22 is
// about 2^73.1.
constexpr int LargestScaleUp = 22;
// Then a shift right by -binaryExponent, from 1 to 127 bits, stays within the 128-bit width.
constexpr int LargestShiftRight = 127;
// Scaling down, the divisor 10^-scale fits 64 bits, and significand * 2^binaryExponent is below
// 2^53 * 2^74 = 2^127.
constexpr int LargestShiftLeft = 74;

// Powers of ten near the doubles the exact method covers, as doubles: exact from 10^0 to 10^22,
// within a few units in the last place elsewhere.
constexpr int SmallestGuessPower = -24;
constexpr int LargestGuessPower = 40;
constexpr std::array<double, LargestGuessPower - SmallestGuessPower + 1> GuessPowersOfTen = [] {
  std::array<double, LargestGuessPower - SmallestGuessPower + 1> powers{};
  const auto zero = static_cast<std::size_t>(-SmallestGuessPower);
  powers[zero] = 1.0;
  for (std::size_t i = zero + 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10.0;
  for (std::size_t i = zero; i-- > 0;) powers[i] = powers[i + 1] / 10.0;
  return powers;
}();

// A quotient truncated, and whether rounding it to nearest, ties to even, adds one.
struct TQuotient {
  TUInt128 Truncated;
  bool RoundsUp;
};

// value / 2^shift, shift from 1 to 127.
TQuotient ShiftQuotient(TUInt128 value, int shift) {
  const TUInt128 quotient = value >> shift;
  const TUInt128 remainder = value - (quotient << shift);
  const TUInt128 half = TUInt128{1} << (shift - 1);
  return {quotient, remainder > half || (remainder == half && (quotient & 1) != 0)};
}

// value / divisor.
TQuotient DivideQuotient(TUInt128 value, std::uint64_t divisor) {
  const TUInt128 quotient = value / divisor;
  const TUInt128 twiceRemainder = (value - quotient * divisor) * 2;
  return {quotient, twiceRemainder > divisor || (twiceRemainder == divisor && (quotient & 1) != 0)};
}

// The first `count` significant digits of a positive normal double, correctly rounded (ties to
// even), as an integer from 10^(count - 1) to below 10^count, with the decimal exponent of the
// first digit. Exact integer arithmetic in 128 bits, about four times as fast as std::to_chars
// with a precision (some 20 ns against 85 for 18 digits): for 18 digits it covers doubles from
// about 1e-20 to 1e37, every total the window writes. False outside what it covers.
bool ExactSignificantDigits(double magnitude, int count, std::uint64_t& digits, int& exponent) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  // The sign bit of a magnitude is clear.
  const int biasedExponent = static_cast<int>(bits >> TDoubleLayout::FractionBits);
  if (biasedExponent == 0) return false;  // zero or subnormal
  const std::uint64_t significand =
      (bits & TDoubleLayout::FractionMask) | TDoubleLayout::IntegerBit;
  // magnitude = significand * 2^binaryExponent
  const int binaryExponent = biasedExponent - TDoubleLayout::SignificandBias;
  // The decimal exponent of 2^(binaryExponent + 52), the magnitude's leading power of two:
  // floor(e * log10(2)), with log10(2) as 78913 / 2^18, exact for |e| < 1650. The magnitude's
  // own exponent is that or one more; the nearest double to the next power of ten tells which,
  // but for the doubles nearest a power of ten, which the loop below corrects.
  exponent = ((binaryExponent + TDoubleLayout::FractionBits) * 78913) >> 18;
  if (exponent + 1 >= SmallestGuessPower && exponent + 1 <= LargestGuessPower &&
      magnitude >= GuessPowersOfTen[static_cast<std::size_t>(exponent + 1 - SmallestGuessPower)]) {
    ++exponent;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    // magnitude * 10^scale has `count` digits before the point when the exponent is right.
    const int scale = count - 1 - exponent;
    TQuotient scaled{};
    if (scale >= 0) {
      if (scale > LargestScaleUp || binaryExponent >= 0 || -binaryExponent > LargestShiftRight) {
        return false;
      }
      TUInt128 product =
          TUInt128{significand} * PowerOfTen64(std::min(scale, LargestPowerOfTenIn64Bits));
      if (scale > LargestPowerOfTenIn64Bits) {
        product *= PowerOfTen64(scale - LargestPowerOfTenIn64Bits);
      }
      scaled = ShiftQuotient(product, -binaryExponent);
    } else {
      if (-scale > LargestPowerOfTenIn64Bits || binaryExponent < 0 ||
          binaryExponent > LargestShiftLeft) {
        return false;
      }
      scaled = DivideQuotient(TUInt128{significand} << binaryExponent, PowerOfTen64(-scale));
    }
    // The exponent is decided on the truncated digits: the rounded ones of a guess one too high
    // may be exactly 10^(count - 1) (the double nearest 1e23, 9.99999999999999916e22, is
    // 1000000000000000 at that exponent to 16 digits).
    if (scaled.Truncated < PowerOfTen64(count - 1)) {
      --exponent;  // the guess was one too high
    } else if (scaled.Truncated >= PowerOfTen64(count)) {
      ++exponent;  // one too low
    } else {
      digits = static_cast<std::uint64_t>(scaled.Truncated) + (scaled.RoundsUp ? 1 : 0);
      if (digits == PowerOfTen64(count)) {  // 99...9 rounded up: one digit more
        digits = PowerOfTen64(count - 1);
        ++exponent;
      }
      return true;
    }
  }
  return false;
}
#else
// Without 128-bit integers every value takes std::to_chars.
bool ExactSignificantDigits(double, int, std::uint64_t&, int&) { return false; }
#endif

// The digits from std::to_chars, for what the exact method does not cover. Apart from the exact
// method, so that its path keeps no text buffer on the stack (nor the stack protector's check).
[[gnu::noinline]] TSignificantDigits LibrarySignificantDigits(double magnitude, int count) {
  char text[ScientificCapacity];
  const char* const end = std::to_chars(std::begin(text), std::end(text), magnitude,
                                        std::chars_format::scientific, count - 1)
                              .ptr;
  return ReadScientificDigits(text, end);
}

}  // namespace

TDoubleDigits ShortestDigits(double value) {
  char text[ScientificCapacity];
  const char* const end =
      std::to_chars(std::begin(text), std::end(text), value, std::chars_format::scientific).ptr;
  // "-d.ddde+xx" or "de-xx".
  TDoubleDigits digits{};
  const char* cursor = text;
  digits.Negative = *cursor == '-';
  if (digits.Negative) ++cursor;
  for (; *cursor != 'e'; ++cursor)
    if (*cursor != '.') digits.Digits[digits.Count++] = *cursor;
  digits.Exponent = ReadExponent(cursor + 1, end);
  return digits;
}

TSignificantDigits SignificantDigits(double value, int count) {
  const double magnitude = std::fabs(value);
  TSignificantDigits digits;
  if (ExactSignificantDigits(magnitude, count, digits.Digits, digits.Exponent)) return digits;
  return LibrarySignificantDigits(magnitude, count);
}

}  // namespace kelvaro
