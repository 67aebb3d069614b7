#pragma once

// The numbers of a table (table_writer.h): a listing's double rounded to a few significant
// digits for reading, in the direction a bound needs, and the digits a column of totals needs to
// keep each apart from its target and from the totals beside it. Rounding is from the double's
// exact binary value, once.

#include <span>
#include <string>
#include <vector>

namespace kelvaro {

// The fewest significant digits a table writes a number with, and the most any double needs to be
// told apart from every other (17 digits read back as the double).
inline constexpr int TableDigits = 6;
inline constexpr int MostTableDigits = 17;

enum class TRounding { Nearest, Down, Up };  // Down toward -infinity, Up toward +infinity

// `value` (finite) rounded to `digits` significant digits (1 to MostTableDigits) as `rounding`
// says, trailing zeros dropped, written as ShortestText writes a double: positional from 1e-4 to
// below 1e15, else in exponent form.
//   4705.882352941176 to 6 nearest -> "4705.88"   4700.0004 to 6 nearest -> "4700"
//   0.31666666666666665 to 6 down -> "0.316666"   0.35000000000000003 to 6 up -> "0.350001"
//   1.0988998913188007e-06 to 6 nearest -> "1.0989e-06"
std::string RoundedText(double value, int digits, TRounding rounding = TRounding::Nearest);

// The digits of each of a column's totals (finite, in row order): each at least TableDigits, and
// no more than needed for its text, rounded to nearest, to read as another number than `target`
// unless the total is the target, and to differ from the text of a row beside it whose total
// differs. Where two texts beside each other would still read alike, the one with fewer digits
// gains one (both when they have as many), and equal totals side by side take the digits of the
// longer, until no rule is broken; 17 digits always tell two doubles apart.
std::vector<int> DistinctTotalDigits(std::span<const double> totals, double target);

}  // namespace kelvaro
