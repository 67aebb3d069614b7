#include "notation/error_percent_text.h"

#include <charconv>
#include <cmath>
#include <iterator>

namespace kelvaro {

namespace {

// %.4g: four significant digits.
constexpr int SignificantDigits = 4;

// Room for the longest text, "-1.234e-308" (the positional form is at most "-0.0001234").
constexpr int TextCapacity = 16;

}  // namespace

void AppendErrorPercentText(std::string& text, double errorPercent) {
  // std::to_chars' general form with a precision is printf's %g in the C locale, "inf" and "-inf"
  // included. A NaN is written here from its sign bit, as printf writes it, so that the text is
  // the same whatever a platform's library does with the sign of a NaN.
  if (std::isnan(errorPercent)) {
    text += std::signbit(errorPercent) ? "-nan" : "nan";
    return;
  }
  char buffer[TextCapacity];
  const char* const end = std::to_chars(std::begin(buffer), std::end(buffer), errorPercent,
                                        std::chars_format::general, SignificantDigits)
                              .ptr;
  text.append(static_cast<const char*>(buffer), end);
}

std::string ErrorPercentText(double errorPercent) {
  std::string text;
  AppendErrorPercentText(text, errorPercent);
  return text;
}

}  // namespace kelvaro
