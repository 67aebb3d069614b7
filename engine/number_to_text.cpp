#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "extended_bits.h"
#include "number_text.h"

namespace kelvaro {
namespace {

// The significant digits of a magnitude as one integer of Count digits (no trailing zeros) and
// the decimal exponent of the first digit.
struct TDigits {
  std::uint64_t Digits = 0;
  int Count = 0;
  int Exponent = 0;
};

// The first 18 significant digits and the decimal exponent from to_chars' scientific form
// "d.ddddddddddddddddde+XX" (17 digits after the point).
std::uint64_t EighteenDigitsOfScientific(const char* first, const char* last, int& exponent) {
  std::uint64_t digits = 0;
  const char* p = first;
  for (; p != last && *p != 'e'; ++p) {
    if (*p != '.') digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  ++p;  // 'e'
  if (*p == '+') ++p;
  std::from_chars(p, last, exponent);
  return digits;
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 TUInt128;
#endif

// 10^19 is the largest power of ten below 2^64: 10^20 is about 5.4 * 2^64.
constexpr int LargestPowerOfTenIn64Bits = 19;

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

// value / 2^shift rounded to nearest, ties to even.
TUInt128 ShiftRounded(TUInt128 value, int shift) {
  const TUInt128 quotient = value >> shift;
  const TUInt128 remainder = value - (quotient << shift);
  const TUInt128 half = TUInt128{1} << (shift - 1);
  const bool up = remainder > half || (remainder == half && (quotient & 1) != 0);
  return quotient + (up ? 1 : 0);
}

// value / divisor rounded to nearest, ties to even.
std::uint64_t DivideRounded(TUInt128 value, std::uint64_t divisor) {
  const TUInt128 quotient = value / divisor;
  const TUInt128 twiceRemainder = (value - quotient * divisor) * 2;
  const bool up = twiceRemainder > divisor || (twiceRemainder == divisor && (quotient & 1) != 0);
  return static_cast<std::uint64_t>(quotient + (up ? 1 : 0));
}

// The first 18 significant digits of a positive normal double, correctly rounded (ties to even),
// as an integer from 10^17 to below 10^18, with the decimal exponent of the first digit. Exact
// integer arithmetic in 128 bits covers doubles from about 1e-20 to 1e37, every value this
// program writes; false outside that.
bool EighteenDigits(double magnitude, std::uint64_t& digits, int& exponent) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  // The sign bit of a magnitude is clear.
  const int biasedExponent = static_cast<int>(bits >> TDoubleLayout::FractionBits);
  if (biasedExponent == 0) return false;  // subnormal
  const std::uint64_t significand =
      (bits & TDoubleLayout::FractionMask) | TDoubleLayout::IntegerBit;
  // magnitude = significand * 2^binaryExponent
  const int binaryExponent = biasedExponent - TDoubleLayout::SignificandBias;
  // The decimal exponent of 2^(binaryExponent + 52), the magnitude's leading power of two:
  // floor(e * log10(2)), with log10(2) as 78913 / 2^18, exact for |e| < 1650. The magnitude's
  // own exponent is that or one more; the nearest double to the next power of ten tells which,
  // but for rounding at the edges, which the loop below corrects.
  exponent = ((binaryExponent + TDoubleLayout::FractionBits) * 78913) >> 18;
  if (exponent + 1 >= SmallestGuessPower && exponent + 1 <= LargestGuessPower &&
      magnitude >= GuessPowersOfTen[static_cast<std::size_t>(exponent + 1 - SmallestGuessPower)]) {
    ++exponent;
  }
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int scale = 17 - exponent;  // digits = magnitude * 10^scale, rounded
    TUInt128 rounded = 0;
    if (scale >= 0) {
      if (scale > LargestScaleUp || binaryExponent >= 0 || -binaryExponent > LargestShiftRight) {
        return false;
      }
      TUInt128 scaled =
          TUInt128{significand} * PowerOfTen64(std::min(scale, LargestPowerOfTenIn64Bits));
      if (scale > LargestPowerOfTenIn64Bits) {
        scaled *= PowerOfTen64(scale - LargestPowerOfTenIn64Bits);
      }
      rounded = ShiftRounded(scaled, -binaryExponent);
    } else {
      if (-scale > LargestPowerOfTenIn64Bits || binaryExponent < 0 ||
          binaryExponent > LargestShiftLeft) {
        return false;
      }
      rounded = DivideRounded(TUInt128{significand} << binaryExponent, PowerOfTen64(-scale));
    }
    if (rounded < PowerOfTen64(17)) {
      --exponent;  // the guess was one too high
    } else if (rounded >= PowerOfTen64(18)) {
      ++exponent;  // one too low, or rounding carried into a new digit
    } else {
      digits = static_cast<std::uint64_t>(rounded);
      return true;
    }
  }
  return false;
}
#else
// Without 128-bit integers every value takes the general path.
bool EighteenDigits(double, std::uint64_t&, int&) { return false; }
#endif

// The significant digits of a positive double as the general format writes them: the first 18
// digits correctly rounded, cut to 15 with one added to the fifteenth when the sixteenth is 5 or
// more, trailing zeros dropped.
TDigits SignificantDigits(double magnitude) {
  TDigits digits;
  std::uint64_t eighteen = 0;
  if (!EighteenDigits(magnitude, eighteen, digits.Exponent)) {
    std::array<char, 40> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                       std::chars_format::scientific, 17);
    eighteen = EighteenDigitsOfScientific(buffer.data(), written.ptr, digits.Exponent);
  }
  std::uint64_t fifteen = eighteen / 1000;
  if ((eighteen / 100) % 10 >= 5) ++fifteen;
  if (fifteen == PowerOfTen64(15)) {  // 999999999999999 rounded up: one digit more
    fifteen = PowerOfTen64(14);
    ++digits.Exponent;
  }
  // fifteen has 15 digits, the first non-zero: drop its trailing zeros, 8, 4, 2 and 1 at a time.
  digits.Count = 15;
  for (const int zeros : {8, 4, 2, 1}) {
    if (fifteen % PowerOfTen64(zeros) == 0) {
      fifteen /= PowerOfTen64(zeros);
      digits.Count -= zeros;
    }
  }
  if (fifteen % 10 == 0) {  // the four steps drop at most 15 zeros; 14 is the most there can be
    fifteen /= 10;
    --digits.Count;
  }
  digits.Digits = fifteen;
  return digits;
}

// "00" to "99", for writing two digits at a time.
constexpr std::array<char, 200> DigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes the last `count` decimal digits of value, up to 8, leading zeros included.
void WriteUpToEightDigits(char* out, std::uint32_t value, int count) {
  for (char* p = out + count; p - out >= 2; value /= 100) {
    const std::size_t pair = 2 * std::size_t{value % 100};
    *--p = DigitPairs[pair + 1];
    *--p = DigitPairs[pair];
  }
  if (count % 2 == 1) *out = static_cast<char>('0' + value % 10);
}

// Writes the last `count` decimal digits of value, up to 16, leading zeros included, and returns
// the end: the last 8 and the rest each in 32-bit arithmetic.
char* WriteDigits(char* out, std::uint64_t value, int count) {
  constexpr int Half = 8;
  if (count > Half) {
    WriteUpToEightDigits(out + count - Half, static_cast<std::uint32_t>(value % PowerOfTen64(Half)),
                         Half);
    WriteUpToEightDigits(out, static_cast<std::uint32_t>(value / PowerOfTen64(Half)), count - Half);
  } else {
    WriteUpToEightDigits(out, static_cast<std::uint32_t>(value), count);
  }
  return out + count;
}

char* WriteText(char* out, std::string_view text) { return std::copy(text.begin(), text.end(), out); }

}  // namespace

std::string NumberToText(double value, std::string_view decimalSeparator) {
  std::string text;
  AppendNumberText(text, value, decimalSeparator);
  return text;
}

void AppendNumberText(std::string& text, double value, std::string_view decimalSeparator) {
  if (std::isnan(value)) {
    text += "NAN";
    return;
  }
  if (std::isinf(value)) {
    text += value > 0 ? "INF" : "-INF";
    return;
  }
  if (value == 0.0) {
    text += '0';
    return;
  }

  const auto [digits, count, exponent] = SignificantDigits(std::fabs(value));
  const bool positional = exponent >= -4 && exponent < 15;
  // Digits before the separator (or before the exponent) and after it; zeros after the digits
  // (up to the separator) or before them (after "0" and the separator).
  int integerDigits = 1;
  int trailingZeros = 0;
  int leadingZeros = 0;
  if (positional && exponent >= 0) {
    integerDigits = std::min(count, exponent + 1);
    trailingZeros = exponent + 1 - integerDigits;
  } else if (positional) {
    integerDigits = 0;
    leadingZeros = -exponent - 1;
  }
  const int fractionDigits = count - integerDigits;
  std::array<char, 8> exponentText{};
  const char* exponentEnd = exponentText.data();
  if (!positional) {
    exponentText[0] = 'E';
    exponentEnd = std::to_chars(exponentText.data() + 1, exponentText.data() + exponentText.size(),
                                exponent).ptr;
  }
  const std::size_t separator = fractionDigits > 0 ? decimalSeparator.size() : 0;

  // The length first, then the text in place: sign, digits, zeros, "0", separator, exponent.
  const auto length = static_cast<std::size_t>((value < 0 ? 1 : 0) + (integerDigits == 0 ? 1 : 0) +
                                               count + trailingZeros + leadingZeros) +
                      separator + static_cast<std::size_t>(exponentEnd - exponentText.data());
  const std::size_t start = text.size();
  text.resize(start + length);
  char* out = text.data() + start;
  if (value < 0) *out++ = '-';
  if (integerDigits == 0) *out++ = '0';
  const std::uint64_t fractionScale = PowerOfTen64(fractionDigits);
  out = WriteDigits(out, digits / fractionScale, integerDigits);
  out = std::fill_n(out, trailingZeros, '0');
  if (separator > 0) out = WriteText(out, decimalSeparator);
  out = std::fill_n(out, leadingZeros, '0');
  out = WriteDigits(out, digits % fractionScale, fractionDigits);
  WriteText(out, {exponentText.data(), static_cast<std::size_t>(exponentEnd - exponentText.data())});
}

std::string IntegerToText(long long value) {
  std::array<char, 24> buffer{};
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return {buffer.data(), written.ptr};
}

}  // namespace kelvaro
