/*
 * Writes a double from its shortest digits, positionally for decimal exponents -4 to 14 and
 * otherwise through std::to_chars, with the point's place a parameter so that a caller can shift
 * it for a prefix without changing the digits.
 */
#include "notation/round_trip_text.h"

#include <charconv>
#include <iterator>
#include <string_view>

namespace kelvaro {

namespace {

// The positional form covers decimal exponents -4 .. 14 of the first digit.
constexpr int FirstPositionalExponent = -4;
constexpr int LastPositionalExponent = 14;

// Room for the shortest scientific text of any double: "-d.dddddddddddddddde-308".
constexpr int ScientificCapacity = 32;

}  // namespace

bool AppendPositional(std::string& text, const TDoubleDigits& digits, int exponent, char point,
                      bool leadingZero) {
  const std::string_view all(digits.Digits, static_cast<std::size_t>(digits.Count));
  if (exponent < 0) {
    if (leadingZero) text += '0';
    text += point;
    // Exponent -1 needs no zero after the point and -2 needs one: the digits 47 give 0.47 and
    // 0.047.
    text.append(static_cast<std::size_t>(-exponent - 1), '0');
    text += all;
    return true;
  }
  const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
  // The digits 47 with exponent 3 fill four integer places, giving 4700 and false; with exponent 0
  // the point falls inside them, giving 4.7 and true.
  if (integerDigits >= all.size()) {
    text += all;
    text.append(integerDigits - all.size(), '0');
    return false;
  }
  text += all.substr(0, integerDigits);
  text += point;
  text += all.substr(integerDigits);
  return true;
}

void AppendShortestText(std::string& text, double value) {
  const TDoubleDigits digits = ShortestDigits(value);
  if (digits.Exponent >= FirstPositionalExponent && digits.Exponent <= LastPositionalExponent) {
    // AppendPositional writes no sign, so it goes in first; in the exponent form std::to_chars
    // writes it.
    if (digits.Negative) text += '-';
    AppendPositional(text, digits, digits.Exponent, '.', true);
    return;
  }
  // std::to_chars writes the exponent form of C's %e with the shortest digits.
  char scientific[ScientificCapacity];
  const char* const end = std::to_chars(std::begin(scientific), std::end(scientific), value,
                                        std::chars_format::scientific)
                              .ptr;
  // std::to_chars adds no terminating null, so the end pointer bounds the copy.
  text.append(static_cast<const char*>(scientific), end);
}

std::string ShortestText(double value) {
  std::string text;
  AppendShortestText(text, value);
  return text;
}

}  // namespace kelvaro
