#pragma once

#include <cstdint>

namespace kelvaro {

// The decimal digits of a finite double, the one source the number texts take them from: the
// shortest digits that read back, as characters for the texts that place them (the round-trip
// and resistance texts), or a given count correctly rounded, as one integer for the texts that
// round them again (the window's). Both are the digits std::to_chars writes in its scientific
// form. The error column's %.4g takes none of these: std::to_chars' general form writes it whole
// (notation/error_percent_text.h).

// The value is d1.d2...dCount * 10^Exponent with the sign of Negative: 4.7 is "47" with exponent 0,
// -0.0047 is "47" with exponent -3, negative. Digits holds '0' to '9', Count of them, the first
// not 0 but for zero ("0" with exponent 0), the last not 0.
struct TDoubleDigits {
  // 17 digits tell any two doubles apart.
  static constexpr int Capacity = 17;

  bool Negative;
  int Count;
  int Exponent;
  char Digits[Capacity];
};

// The shortest digits that read back to `value` (std::to_chars' shortest round trip): 0.1 + 0.2
// is "30000000000000004" with exponent -1, 4700 is "47" with exponent 3.
TDoubleDigits ShortestDigits(double value);

// The first `count` significant digits of a magnitude as one integer, from 10^(count - 1) to
// below 10^count (0 for zero), and the decimal exponent of the first: the magnitude rounded to
// `count` digits is Digits * 10^(Exponent - count + 1).
struct TSignificantDigits {
  // 10^19 is the largest power of ten below 2^64.
  static constexpr int MostDigits = 19;

  std::uint64_t Digits;
  int Exponent;
};

// The first `count` significant digits of |value| (count from 1 to MostDigits) correctly
// rounded, ties to even on the exact binary value: those std::to_chars writes with precision
// count - 1 in its scientific form. 1/3 to 18 digits is 333333333333333315 with exponent -1,
// 2.5 to 1 digit is 2, 100 to 4 digits is 1000 with exponent 2, 9.9999 to 3 digits is 100 with
// exponent 1.
TSignificantDigits SignificantDigits(double value, int count);

}  // namespace kelvaro
