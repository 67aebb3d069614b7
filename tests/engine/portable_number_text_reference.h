#pragma once

// An independent reading of the number text rules, for the fuzzers and the tests: its own grammar,
// the value rule evaluated with MPFR (exact integers, one rounding per stated step) or with x87
// long double operations, and a formatter that takes its digits from MPFR.

#include <cfloat>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "arithmetic/extended_bits.h"

namespace kelvaro::reference {

// What the grammar takes from an accepted text.
struct TNumberTextParts {
  bool Negative = false;
  std::string Digits;                // every mantissa digit, integer part then fraction, as written
  std::uint64_t FractionDigits = 0;  // how many of them follow the separator
  bool NegativeExponent = false;
  std::uint64_t Exponent = 0;  // below 5000 by the 500 rule
};

// The grammar alone: the parts of the text, or nothing when it is not a number text.
std::optional<TNumberTextParts> ParseNumberText(std::string_view text, std::string_view separator);

// The value rule on MPFR: the digit integer exact while it fits 64 bits, each further digit
// appended with two extended roundings (times ten, plus the digit); 10^k rounded once to the
// extended format, infinite beyond it; one rounded product or quotient. Nothing when the value
// is beyond the extended range.
std::optional<TExtendedBits> ValueOnMpfr(const TNumberTextParts& parts);

#if LDBL_MANT_DIG == 64
// The same rule on x87 long double operations, 10^k from the C library's strtold.
std::optional<TExtendedBits> ValueOnX87(const TNumberTextParts& parts);
#endif

// The reference NumberFromText: the grammar, then the value on MPFR.
std::optional<TExtendedBits> NumberFromText(std::string_view text, std::string_view separator);

// The reference NumberToText for a finite double: 18 significant digits from MPFR, cut to 15
// rounding half up on the sixteenth, trailing zeros dropped, positional or scientific by the
// magnitude so rounded.
std::string NumberToText(double value, std::string_view separator);

}  // namespace kelvaro::reference
