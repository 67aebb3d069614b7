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

  // 18 significant digits, correctly rounded: "d.ddddddddddddddddde+XX".
  std::array<char, 40> buffer{};
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                     std::chars_format::scientific, 17);
  const std::string_view scientific(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));
  std::string digits;
  digits += scientific[0];
  digits += scientific.substr(2, 17);
  int exponent = 0;
  const auto exponentText = scientific.substr(scientific.find('e') + 1);
  std::from_chars(exponentText.data() + (exponentText[0] == '+' ? 1 : 0),
                  exponentText.data() + exponentText.size(), exponent);

  // Cut to 15 digits, adding one to the fifteenth when the sixteenth is 5 or more.
  const bool roundUp = digits[15] >= '5';
  digits.resize(15);
  if (roundUp) {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    } else {
      ++digits[i - 1];
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string text = value < 0 ? "-" : "";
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
