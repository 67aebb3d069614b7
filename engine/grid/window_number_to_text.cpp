#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "arithmetic/double_digits.h"
#include "grid/window_number_text.h"

namespace kelvaro {
namespace {

// The significant digits the window writes, as one integer of Count digits (no trailing zeros),
// and the decimal exponent of the first digit.
struct TDigits {
  std::uint64_t Digits = 0;
  int Count = 0;
  int Exponent = 0;
};

// 10^0 to 10^15, the powers of ten the window's digits reach.
constexpr std::array<std::uint64_t, 16> PowersOfTen64 = [] {
  std::array<std::uint64_t, 16> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

constexpr std::uint64_t PowerOfTen64(int exponent) {
  return PowersOfTen64[static_cast<std::size_t>(exponent)];
}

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
// more, trailing zeros dropped. Two roundings: the double nearest 1.234567890123905 is
// 1.2345678901239049984..., 18 digits 123456789012390500, written "1.23456789012391" where 15
// digits correctly rounded would end in 0.
TDigits WrittenDigits(double magnitude) {
  const TSignificantDigits eighteen = SignificantDigits(magnitude, 18);
  TDigits digits;
  digits.Exponent = eighteen.Exponent;
  std::uint64_t fifteen = eighteen.Digits / 1000;
  if ((eighteen.Digits / 100) % 10 >= 5) ++fifteen;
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

  const auto [digits, count, exponent] = WrittenDigits(std::fabs(value));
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
