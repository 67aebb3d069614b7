#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "arithmetic/extended.h"

namespace kelvaro {

// Reads a number text into an extended value, or raises EConvertError with the message
// "'<text>' は浮動小数点数ではありません".
//
// Accepted: leading spaces; an optional "+" or "-"; digits, optionally followed by the decimal
// separator and more digits (at least one digit or the separator); optionally "E" or "e", an
// optional sign and exponent digits (none means 0; a digit after the exponent has reached 500 is
// invalid); trailing spaces; nothing else.
//
// The value is the digits taken as one integer, multiplied or divided, rounded to nearest in
// extended precision, by 10^k (k from the separator's position and the exponent; 10^k itself
// correctly rounded, and infinite beyond the extended range, which makes a quotient 0). The integer
// is exact while it fits 64 bits (always for 19 digits); each further digit is appended in
// extended precision (times ten, plus the digit, each step rounded). A result beyond the extended
// range is rejected.
TExtended NumberFromText(std::string_view text, std::string_view decimalSeparator);

// Writes a double in the general format with 15 significant digits: the first 18 significant
// digits correctly rounded, cut to 15 rounding half up on the sixteenth, trailing zeros dropped.
// Positional for rounded magnitudes from 0.0001 to below 1E15 ("0.005", "182000000"), else
// scientific ("1E-5", "1.5E20", "1E15"). Zero is "0".
std::string NumberToText(double value, std::string_view decimalSeparator);
// The same text appended to `text`, for callers that build long outputs.
void AppendNumberText(std::string& text, double value, std::string_view decimalSeparator);
// The same text written from `out`, which has room for NumberTextRoom(decimalSeparator)
// characters; returns the end of the text. What lies between the end and the end of the room is
// scratch. For callers that write many numbers into one buffer.
char* WriteNumberText(char* out, double value, std::string_view decimalSeparator);
// The room WriteNumberText needs: the longest text of any double with this separator, and
// scratch after it.
std::size_t NumberTextRoom(std::string_view decimalSeparator);

// A count as a plain decimal integer: "-" before a negative value, no separators.
std::string IntegerToText(long long value);

}  // namespace kelvaro
