#include "notation/error_percent_text.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>

namespace kelvaro {

namespace {

// %.4g: four significant digits, positional for decimal exponents -4 .. 3 of the rounded value.
constexpr int SignificantDigits = 4;
constexpr int FirstPositionalExponent = -4;

// Room for "-d.ddde-308" and for the positional form of the smallest exponent, "-0.0001234".
constexpr int TextCapacity = 32;

// Drops trailing zeros of the fraction, and the point when none is left: %g without '#'.
std::string_view WithoutTrailingZeros(std::string_view number) {
  if (number.find('.') == std::string_view::npos) return number;
  while (number.back() == '0') number.remove_suffix(1);
  if (number.back() == '.') number.remove_suffix(1);
  return number;
}

}  // namespace

void AppendErrorPercentText(std::string& text, double errorPercent) {
  if (!std::isfinite(errorPercent)) {
    if (std::isnan(errorPercent))
      text += std::signbit(errorPercent) ? "-nan" : "nan";
    else
      text += errorPercent < 0 ? "-inf" : "inf";
    return;
  }
  char buffer[TextCapacity];
  // The exponent %g decides by is that of the value rounded to four digits, as %e writes it.
  const char* end = std::to_chars(std::begin(buffer), std::end(buffer), errorPercent,
                                  std::chars_format::scientific, SignificantDigits - 1)
                        .ptr;
  const std::string_view scientific(buffer, static_cast<std::size_t>(end - buffer));
  const std::size_t exponentMark = scientific.find('e');
  int exponent = 0;
  const char* exponentStart = scientific.data() + exponentMark + 1;
  if (*exponentStart == '+') ++exponentStart;
  std::from_chars(exponentStart, end, exponent);
  if (exponent < FirstPositionalExponent || exponent >= SignificantDigits) {
    text += WithoutTrailingZeros(scientific.substr(0, exponentMark));
    text += scientific.substr(exponentMark);
    return;
  }
  // %f with precision 3 - exponent rounds at the same decimal place as %e with precision 3, so
  // its digits are the four written above ("d.ddd"), placed around the point.
  const std::size_t mantissaStart = scientific.front() == '-' ? 1 : 0;
  const std::string_view mantissa = scientific.substr(mantissaStart, exponentMark - mantissaStart);
  const char digits[SignificantDigits] = {mantissa[0], mantissa[2], mantissa[3], mantissa[4]};
  char positional[TextCapacity];
  std::size_t length = 0;
  if (mantissaStart == 1) positional[length++] = '-';
  if (exponent >= 0) {
    for (int i = 0; i <= exponent; ++i) positional[length++] = digits[i];
    positional[length++] = '.';
    for (int i = exponent + 1; i < SignificantDigits; ++i) positional[length++] = digits[i];
  } else {
    positional[length++] = '0';
    positional[length++] = '.';
    for (int i = -1; i > exponent; --i) positional[length++] = '0';
    for (const char digit : digits) positional[length++] = digit;
  }
  text += WithoutTrailingZeros(std::string_view(positional, length));
}

std::string ErrorPercentText(double errorPercent) {
  std::string text;
  AppendErrorPercentText(text, errorPercent);
  return text;
}

}  // namespace kelvaro
