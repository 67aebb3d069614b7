#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "arithmetic/exact_decimal.h"

namespace kelvaro {

// Decimal numbers of the command line's notations, read as the double nearest to their exact
// value, or exactly (TExactDecimal). The point is always "." (the notations do not follow the
// locale); no spaces. Each exact reader accepts exactly the texts its double reader accepts, with
// the same messages, and the exact value's NearestDouble is the double reader's value.

// A decimal number found at the start of a text: [sign] digits [. digits] [(e|E) [sign] digits],
// with at least one mantissa digit before or after the point and, when there is a point, at least
// one digit after it (".47" and "0.47", not "47."). Its value is Digits (all mantissa digits, the
// point removed) times 10^Exponent.
struct TDecimalNumber {
  std::size_t Length;  // characters read; 0 when the text does not begin with a number
  bool Negative;
  bool HasExponent;
  std::string Digits;
  long long Exponent;
};

// Which parts a number may have.
struct TDecimalForm {
  bool Sign;
  bool Point;
  bool Exponent;
};

// Reads the longest number of the form at the start of `text` (Length 0 when there is none).
// Exponents saturate at +-10^12, far beyond any double, so that no text overflows the count.
TDecimalNumber ScanDecimal(std::string_view text, TDecimalForm form);

// The double nearest to (-)digits * 10^exponent, the exact decimal value, rounding ties to even:
// infinity from the midpoint between the largest double and 2^1024 up, zero (of the sign) from
// half the smallest subnormal down. `digits` holds only '0'..'9' (any number of them, leading zeros
// included); none means zero.
double NearestDouble(bool negative, std::string_view digits, long long exponent);

// The exact value of a scanned number: "-4.70e+3" is -47 * 10^2.
TExactDecimal ExactValue(const TDecimalNumber& number);

// A plain decimal number, signed or not ("0.2754", "-1.5", "4.7e3"), as the nearest double.
// Anything else, or a value beyond the double range, raises ENotationError naming `what` (e.g.
// "ratio") and the accepted form.
double DecimalFromText(std::string_view text, std::string_view what);
TExactDecimal ExactDecimalFromText(std::string_view text, std::string_view what);

// A percentage: a plain decimal number with an optional trailing "%" ("1", "0.5", "1%", "-2"), as
// the nearest double to the number of percent. Errors as DecimalFromText, naming a tolerance.
double PercentFromText(std::string_view text);
TExactDecimal ExactPercentFromText(std::string_view text);

}  // namespace kelvaro
