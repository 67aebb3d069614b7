#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "arithmetic/extended_bits.h"
#include "grid/window_number_text.h"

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

// Drops `Zeros` trailing zeros of a count-digit integer if it has them; a constant divisor is a
// multiplication.
template <int Zeros>
void DropTrailingZeros(std::uint64_t& digits, int& count) {
  constexpr std::uint64_t Power = PowerOfTen64(Zeros);
  if (digits % Power == 0) {
    digits /= Power;
    count -= Zeros;
  }
}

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
  // fifteen has 15 digits, the first non-zero: drop its trailing zeros (14 at most), 8, 4, 2 and
  // 1 at a time.
  digits.Count = 15;
  DropTrailingZeros<8>(fifteen, digits.Count);
  DropTrailingZeros<4>(fifteen, digits.Count);
  DropTrailingZeros<2>(fifteen, digits.Count);
  DropTrailingZeros<1>(fifteen, digits.Count);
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

// Digits are written 16 at a time, leading zeros included, and the text in pieces of a fixed
// size, each piece's unused end overwritten by the next: the steps do the same work whatever the
// number, so that the writer's speed does not hang on branches that guess its digits.
constexpr std::size_t DigitWidth = 16;

constexpr std::array<char, DigitWidth> ZeroDigits = [] {
  std::array<char, DigitWidth> zeros{};
  zeros.fill('0');
  return zeros;
}();

// The 8 decimal digits of value (below 10^8), leading zeros included.
void WriteEightDigits(char* out, std::uint32_t value) {
  for (char* p = out + 8; p != out; value /= 100) {
    const std::size_t pair = 2 * std::size_t{value % 100};
    *--p = DigitPairs[pair + 1];
    *--p = DigitPairs[pair];
  }
}

// `count` characters of `piece` (which has room to read DigitWidth of them) at out, DigitWidth
// written; returns the end of the `count`.
char* WritePiece(char* out, const char* piece, int count) {
  std::copy_n(piece, DigitWidth, out);
  return out + count;
}

char* WriteText(char* out, std::string_view text) {
  return std::copy(text.begin(), text.end(), out);
}

}  // namespace

std::string NumberToText(double value, std::string_view decimalSeparator) {
  std::string text;
  AppendNumberText(text, value, decimalSeparator);
  return text;
}

void AppendNumberText(std::string& text, double value, std::string_view decimalSeparator) {
  const std::size_t start = text.size();
  text.resize(start + NumberTextRoom(decimalSeparator));
  const char* end = WriteNumberText(text.data() + start, value, decimalSeparator);
  text.resize(static_cast<std::size_t>(end - text.data()));
}

std::size_t NumberTextRoom(std::string_view decimalSeparator) {
  // The longest text, scientific: "-", a digit, the separator, 14 digits, "E-324". A piece
  // written at or before its end may write up to DigitWidth characters.
  return 21 + decimalSeparator.size() + DigitWidth;
}

char* WriteNumberText(char* out, double value, std::string_view decimalSeparator) {
  if (std::isnan(value)) return WriteText(out, "NAN");
  if (std::isinf(value)) return WriteText(out, value > 0 ? "INF" : "-INF");
  if (value == 0.0) return WriteText(out, "0");

  const auto [digits, count, exponent] = SignificantDigits(std::fabs(value));
  const bool positional = exponent >= -4 && exponent < 15;
  // Digits before the separator (or before the exponent) and after it; zeros after the digits
  // (up to the separator, 14 at most) or before them (after "0" and the separator, 3 at most).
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

  // The digits right-aligned in 16, then read from the first significant one, with room after.
  std::array<char, 2 * DigitWidth> digitText{};
  WriteEightDigits(digitText.data(), static_cast<std::uint32_t>(digits / PowerOfTen64(8)));
  WriteEightDigits(digitText.data() + 8, static_cast<std::uint32_t>(digits % PowerOfTen64(8)));
  const char* significant = digitText.data() + DigitWidth - count;

  *out = '-';
  out += value < 0 ? 1 : 0;
  *out = '0';
  out += integerDigits == 0 ? 1 : 0;
  out = WritePiece(out, significant, integerDigits);
  out = WritePiece(out, ZeroDigits.data(), trailingZeros);
  if (fractionDigits > 0) out = WriteText(out, decimalSeparator);
  out = WritePiece(out, ZeroDigits.data(), leadingZeros);
  out = WritePiece(out, significant + integerDigits, fractionDigits);
  if (positional) return out;
  *out++ = 'E';
  // Exponents of doubles run from -324 to 308.
  return std::to_chars(out, out + 4, exponent).ptr;
}

std::string IntegerToText(long long value) {
  std::array<char, 24> buffer{};
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return {buffer.data(), written.ptr};
}

}  // namespace kelvaro
