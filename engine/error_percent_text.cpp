#include "error_percent_text.h"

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
  end = std::to_chars(std::begin(buffer), std::end(buffer), errorPercent, std::chars_format::fixed,
                      SignificantDigits - 1 - exponent)
            .ptr;
  text += WithoutTrailingZeros(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

std::string ErrorPercentText(double errorPercent) {
  std::string text;
  AppendErrorPercentText(text, errorPercent);
  return text;
}

}  // namespace kelvaro
