#pragma once

#include <string>

#include "arithmetic/double_digits.h"

namespace kelvaro {

// The shortest text of a double that reads back, and the positional writing of a double's digits
// (ShortestDigits of arithmetic/double_digits.h) that it shares with the resistance notation.

// Appends the digits positionally, the first digit standing for 10^exponent: the integer digits
// (padded with zeros where the digits end above the unit), then `point` and the fraction digits
// when there are any. Below 1 the integer part is "0" when `leadingZero`, else nothing: with
// exponent -1, "0.47" or ".47". No sign. Returns whether it wrote the point.
bool AppendPositional(std::string& text, const TDoubleDigits& digits, int exponent, char point,
                      bool leadingZero);

// The shortest text that reads back to the same double. Positional from 1e-4 up to below 1e15
// ("0.0001", "10000000", "4.7", "999999999999999.9"); outside, the exponent form of C and Python,
// one digit before the point and at least two exponent digits with their sign ("1e+15",
// "1.5e-05", "2.2e-308"). A minus sign before a negative value ("-0" for negative zero). Not for
// infinities or NaN.
std::string ShortestText(double value);
// The same text appended to `text`, for callers that build long outputs.
void AppendShortestText(std::string& text, double value);

}  // namespace kelvaro
