#include "number_text.h"

#include <langinfo.h>
#include <locale.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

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
      if (Integer <= (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
        Integer = Integer * 10 + digit;
        return;
      }
      Exact = false;
      Rounded = TExtended::FromUInt64(Integer);
    }
    Rounded = Rounded * TExtended::FromDouble(10.0) + TExtended::FromUInt64(digit);
  }
  bool IsZero() const { return Exact && Integer == 0; }
  TExtended Value() const { return Exact ? TExtended::FromUInt64(Integer) : Rounded; }

 private:
  bool Exact = true;
  std::uint64_t Integer = 0;
  TExtended Rounded;
};

// Significant decimal digits of a magnitude and the decimal exponent of the first.
struct TDigits {
  std::array<char, 20> Digits{};
  std::size_t Count = 0;
  int Exponent = 0;
};

// Splits to_chars' scientific form "d.ddd...e+XX" into digits and exponent.
TDigits SplitScientific(const char* first, const char* last) {
  TDigits result;
  const char* p = first;
  for (; p != last && *p != 'e'; ++p) {
    if (*p != '.') result.Digits[result.Count++] = *p;
  }
  ++p;  // 'e'
  if (*p == '+') ++p;
  std::from_chars(p, last, result.Exponent);
  return result;
}

// The significant digits of a positive double as the general format writes them: at most 15, the
// 15-digit rounding rule applied, trailing zeros not yet dropped.
TDigits SignificantDigits(double magnitude) {
  std::array<char, 40> buffer{};
  char* const first = buffer.data();
  char* const last = first + buffer.size();
  // The shortest digits that read back as this double. When there are at most 15 and the double
  // is normal (a full 53-bit significand), it lies within 0.23 units of the fifteenth of them, so
  // rounding its 18-digit expansion to 15 digits, half up on the sixteenth, gives them again.
  if (magnitude >= std::numeric_limits<double>::min()) {
    const auto shortest = std::to_chars(first, last, magnitude, std::chars_format::scientific);
    const TDigits digits = SplitScientific(first, shortest.ptr);
    if (digits.Count <= 15) return digits;
  }
  // Otherwise: the first 18 significant digits, correctly rounded, cut to 15 with one added to the
  // fifteenth when the sixteenth is 5 or more.
  const auto precise = std::to_chars(first, last, magnitude, std::chars_format::scientific, 17);
  TDigits digits = SplitScientific(first, precise.ptr);
  const bool roundUp = digits.Digits[15] >= '5';
  digits.Count = 15;
  if (roundUp) {
    std::size_t i = digits.Count;
    while (i > 0 && digits.Digits[i - 1] == '9') digits.Digits[--i] = '0';
    if (i == 0) {  // 999999999999999 became 1000000000000000: one digit more, exponent up
      digits.Digits[0] = '1';
      ++digits.Exponent;
    } else {
      ++digits.Digits[i - 1];
    }
  }
  return digits;
}

// Powers beyond this are infinite in the extended format; larger ones need not be formed.
constexpr std::int64_t PowerLimit = 5000;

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
    const std::int64_t power = exponent - fractionDigits;
    const auto scale = static_cast<int>(std::min<std::int64_t>(power < 0 ? -power : power, PowerLimit));
    value = power >= 0 ? digits.Value() * TExtended::PowerOfTen(scale)
                       : digits.Value() / TExtended::PowerOfTen(scale);
  }
  if (!value.IsFinite()) RejectText(text);
  return negative ? -value : value;
}

std::string NumberToText(double value, std::string_view decimalSeparator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0.0) return "0";

  TDigits significant = SignificantDigits(std::fabs(value));
  while (significant.Count > 1 && significant.Digits[significant.Count - 1] == '0') --significant.Count;
  const std::string_view digits(significant.Digits.data(), significant.Count);
  const int exponent = significant.Exponent;

  std::string text;
  text.reserve(24);
  if (value < 0) text += '-';
  if (exponent >= -4 && exponent < 15) {
    if (exponent < 0) {
      text += '0';
      text += decimalSeparator;
      text.append(static_cast<std::size_t>(-exponent - 1), '0');
      text += digits;
    } else {
      const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= integerDigits) {
        text += digits;
        text.append(integerDigits - digits.size(), '0');
      } else {
        text += digits.substr(0, integerDigits);
        text += decimalSeparator;
        text += digits.substr(integerDigits);
      }
    }
  } else {
    text += digits[0];
    if (digits.size() > 1) {
      text += decimalSeparator;
      text += digits.substr(1);
    }
    text += 'E';
    text += IntegerToText(exponent);
  }
  return text;
}

std::string IntegerToText(long long value) {
  std::array<char, 24> buffer{};
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return {buffer.data(), written.ptr};
}

std::string DecimalSeparatorFromEnvironment() {
  // newlocale with "" takes the locale name from LC_ALL, LC_NUMERIC and LANG, in that order.
  const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (numeric == static_cast<locale_t>(nullptr)) return ".";
  const std::string radix = nl_langinfo_l(RADIXCHAR, numeric);
  freelocale(numeric);
  if (radix.empty()) return ".";
  // The first character, which in UTF-8 may take several bytes.
  std::size_t length = 1;
  while (length < radix.size() && (static_cast<unsigned char>(radix[length]) & 0xC0) == 0x80) ++length;
  return radix.substr(0, length);
}

}  // namespace kelvaro
