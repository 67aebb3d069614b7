#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "arithmetic/exact_decimal.h"

namespace kelvaro {

// Resistance notation, as an engineer writes part values; resistances are in ohms. The point is
// always "." (the notation does not follow the locale) and no spaces are allowed. A text is one
// of:
//   a plain decimal number            4700   4.7e3   0.47   .47   1E6
//   a number and an SI prefix         4.7k   4.7K   2.2M   470m   1G   1.5T      (no exponent)
//   RKM code, the letter for the point 4k7   4K7   2M2   0R47   R47   470R   1G5   4m7   47m
// followed by an optional "Ω" (U+03A9; also the ohm sign U+2126) or "ohm" in any case. The
// letters: m milli, R (or r) units, k or K kilo, M mega, G giga, T tera; an RKM code has no point
// and no exponent, and at least one digit. The value is the double nearest to the exact decimal
// value (4k7 is the double nearest 4700, 0R47 the one nearest 0.47).
//
// Rejected with ENotationError, whose message quotes the text and shows the accepted forms:
// anything else ("4k7k", "k", "1e3k", "4,7k", "4.7R", "", " 4k7"); zero and negative values
// ("a resistance is greater than zero"); values beyond the double range or that round to zero.
double ResistanceFromText(std::string_view text);
// The same reading, exact: "4k7" is 47 * 10^2, "0R47" 47 * 10^-2. It accepts and rejects exactly
// the texts ResistanceFromText does, with the same messages, and its NearestDouble is
// ResistanceFromText's value.
TExactDecimal ExactResistanceFromText(std::string_view text);

// A range of resistances, both ends included.
struct TResistanceRange {
  double Min;
  double Max;
};

// "MIN..MAX", each end in resistance notation ("1..10M", "4k7..4k7", "R1..1G"). Rejected with
// ENotationError: no "..", an empty end ("..10M"), an end that ResistanceFromText rejects (zero
// and negative ends included), MIN greater than MAX.
TResistanceRange ResistanceRangeFromText(std::string_view text);

// The same range, each end exact. The texts accepted are ResistanceRangeFromText's, whose MIN <=
// MAX compares the ends' doubles: ends that differ beyond the 17th digit and round to one double
// ("1.00000000000000000001..1") form a range here whose Min exceeds its Max, which holds no value.
struct TExactResistanceRange {
  TExactDecimal Min;
  TExactDecimal Max;
};
TExactResistanceRange ExactResistanceRangeFromText(std::string_view text);

// A voltage in volts: a plain decimal number with an optional unit "V", "mV" or "kV" ("3.3",
// "3.3V", "800mV", "1.2kV", "5e-1V", "12V"; v for V and K for k also; an exponent only without a
// prefix), or digits with V (or v) for the point, as schematics write it: "3V3" is 3.3, "0V8" 0.8.
// Rejected with ENotationError: any other form, zero or negative values, values beyond the double
// range or that round to zero.
double VoltageFromText(std::string_view text);
// The same reading, exact ("800mV" is 8 * 10^-1), accepting exactly VoltageFromText's texts.
TExactDecimal ExactVoltageFromText(std::string_view text);

// A power in watts, exactly: a plain decimal number with an optional unit "W" or "mW" ("0.25",
// "0.25W", "250mW", "1W"; w for W also; an exponent only without the m). Rejected with
// ENotationError: any other form, zero or negative values, values beyond the double range or
// that round to zero.
TExactDecimal ExactPowerFromText(std::string_view text);

// How resistances are written.
enum class TResistanceUnits : std::uint8_t {
  Si,     // an SI prefix: 470m, 4.7k, 2.2M, 100
  Rkm,    // RKM code: R47, 4k7, 2M2, 100R, 47m
  Plain,  // the shortest text of the value: 0.47, 4700, 2200000
};

// "si", "rkm" or "plain"; anything else raises ENotationError listing the three.
TResistanceUnits ResistanceUnitsFromName(std::string_view name);

// Writes a positive finite resistance so that ResistanceFromText reads it back as the same double.
// The digits are the shortest that read back (std::to_chars); the prefix moves the point within
// them, never dividing the value. Prefixes cover 1 mOhm up to below 1000 TOhm:
//   Si   below 1 "m" (470m, 1.5m), then none (100, 4.7), k, M, G and T in steps of 1000
//        (4.7k, 2.2M, 10G);
//   Rkm  the same letters, R for units, and the letter takes the place of the point (4k7, 2M2,
//        100R, 10k); from 0.1 up to 1 R first (R47, R1), below 0.1 m (47m, 4m7, 1m).
// Values outside that span, in either notation, and every value in Plain are written as
// ShortestText writes them (0.0005, 1e-05, 1e+15).
std::string ResistanceToText(double value, TResistanceUnits units);
// The same text appended to `text`, for callers that build long outputs.
void AppendResistanceText(std::string& text, double value, TResistanceUnits units);

}  // namespace kelvaro
