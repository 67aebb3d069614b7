/*
 * Turns a number text into an extended value in one scan from left to right, with `at` moving
 * forward past each part. The digits on both sides of the separator feed one accumulator as a
 * single integer, while fractionDigits counts those after it. One multiplication or division by a
 * power of ten then sets the scale, and every refusal goes through RejectText.
 */
#include <algorithm>
#include <cstdint>
#include <limits>

#include "arithmetic/extended_bits.h"
#include "grid/window_number_text.h"

namespace kelvaro {
namespace {

[[noreturn]] void RejectText(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' は浮動小数点数ではありません");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits of the mantissa as one integer: exact in 64 bits while it fits, extended after that.
class TDigitAccumulator {
 public:
  void Append(unsigned digit) {
    if (Exact) {
      // Tested before multiplying, so the integer cannot wrap: 1844674407370955161 still takes a
      // 5, which gives the 64-bit maximum, but not a 6.
      if (Integer <= (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
        Integer = Integer * 10 + digit;
        return;
      }
      Exact = false;
      Rounded = TExtended::FromUInt64(Integer);
    }
    Rounded = Rounded * TExtended::FromDouble(10.0) + TExtended::FromUInt64(digit);
  }
  // Leading zeros keep Integer at 0 and so stay exact; once Exact is false the value is non-zero.
  bool IsZero() const { return Exact && Integer == 0; }
  TExtended Value() const { return Exact ? TExtended::FromUInt64(Integer) : Rounded; }

 private:
  bool Exact = true;
  std::uint64_t Integer = 0;
  TExtended Rounded;
};

// The smallest power of ten that is infinite in the extended format; larger ones need not be
// formed, as they are infinite too.
constexpr std::int64_t FirstInfinitePowerOfTen = LargestFinitePowerOfTen + 1;

}  // namespace

TExtended NumberFromText(std::string_view text, std::string_view decimalSeparator) {
  std::size_t at = 0;
  const auto atEnd = [&] { return at == text.size(); };
  while (!atEnd() && text[at] == ' ') ++at;

  bool negative = false;
  if (!atEnd() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';

  TDigitAccumulator digits;
  bool anyDigit = false;
  std::int64_t fractionDigits = 0;
  for (; !atEnd() && IsDigit(text[at]); ++at, anyDigit = true) {
    digits.Append(static_cast<unsigned>(text[at] - '0'));
  }
  bool separator = false;
  // Every text starts with an empty separator, which would let a text without digits through the
  // check below.
  if (!decimalSeparator.empty() && text.substr(at).starts_with(decimalSeparator)) {
    separator = true;
    at += decimalSeparator.size();
    for (; !atEnd() && IsDigit(text[at]); ++at, ++fractionDigits) {
      digits.Append(static_cast<unsigned>(text[at] - '0'));
    }
  }
  if (!anyDigit && !separator) RejectText(text);

  std::int64_t exponent = 0;
  if (!atEnd() && (text[at] == 'E' || text[at] == 'e')) {
    ++at;
    bool negativeExponent = false;
    if (!atEnd() && (text[at] == '+' || text[at] == '-')) negativeExponent = text[at++] == '-';
    for (; !atEnd() && IsDigit(text[at]); ++at) {
      if (exponent >= 500) RejectText(text);
      exponent = exponent * 10 + (text[at] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  while (!atEnd() && text[at] == ' ') ++at;
  if (!atEnd()) RejectText(text);

  TExtended value;  // zero
  if (!digits.IsZero()) {
    // "12.34E5" gives the integer 1234, two fraction digits and exponent 5, so power is 3 and the
    // value 1234 x 1000.
    const std::int64_t power = exponent - fractionDigits;
    const auto scale = static_cast<int>(
        std::min<std::int64_t>(power < 0 ? -power : power, FirstInfinitePowerOfTen));
    value = power >= 0 ? digits.Value() * TExtended::PowerOfTen(scale)
                       : digits.Value() / TExtended::PowerOfTen(scale);
  }
  // Zero skips the scaling above, as zero times an infinite power is not a number: "0E4999" passes
  // here as 0.
  if (!value.IsFinite()) RejectText(text);
  return negative ? -value : value;
}

}  // namespace kelvaro
