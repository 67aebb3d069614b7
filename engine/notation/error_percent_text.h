#pragma once

#include <string>

namespace kelvaro {

// An error in percent as C's printf("%.4g") writes the double in the C locale: four significant
// digits correctly rounded (ties to even on the exact binary value), positional when the rounded
// value's decimal exponent is from -4 to 3, else d.ddde+XX with at least two exponent digits;
// trailing zeros and a bare point dropped. "-0.1234", "2", "1.5e-05", "1.235e+04", "0", "-0";
// "inf", "-inf", "nan" and "-nan" as printf writes them. Independent of the locale: the text is
// std::to_chars' general form with precision 4.
std::string ErrorPercentText(double errorPercent);
// The same text appended to `text`, for callers that build long outputs.
void AppendErrorPercentText(std::string& text, double errorPercent);

}  // namespace kelvaro
