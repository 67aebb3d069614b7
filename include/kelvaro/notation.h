#pragma once

// The command line's notations: resistances in ohms, voltages in volts, percentages, and the
// texts kelvaro-cli writes numbers in. The point is always "." (the notations do not follow the
// locale) and no spaces are allowed. Every reader raises Exception (error.h) with the command
// line's message for a text it does not accept.

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvaro::api {

// A resistance in ohms, as an engineer writes part values: a plain decimal number (4700, 4.7e3,
// 0.47, .47), a number and an SI prefix (4.7k, 2.2M, 470m; m k K M G T, no exponent), or RKM
// code with the letter for the point (4k7, 2M2, 0R47, R47, 470R), each optionally followed by
// "Ω" or "ohm". The value is the double nearest the exact decimal value. Zero, negative values
// and values beyond the double range are refused.
//   ParseResistance("4k7") == 4700, ParseResistance("R47") == 0.47
double ParseResistance(std::string_view text);

// A range of resistances, both ends included: "MIN..MAX" ("1..10M", "4k7..4k7"), each end a
// resistance; MIN greater than MAX is refused.
struct TRange {
  double Min = 0.0;  // ohms
  double Max = 0.0;  // ohms
};
TRange ParseResistanceRange(std::string_view text);

// A voltage in volts: a plain decimal number with an optional unit V, mV or kV ("3.3", "800mV",
// "1.2kV"); zero and negative voltages are refused.
double ParseVoltage(std::string_view text);

// A percentage: a plain decimal number with an optional trailing "%" ("1", "0.5", "1%", "-2").
double ParsePercent(std::string_view text);

// How resistances are written.
enum class TUnits : std::uint8_t {
  Si,     // an SI prefix: 470m, 4.7k, 2.2M, 100
  Rkm,    // RKM code: R47, 4k7, 2M2, 100R
  Plain,  // the shortest text of the value: 0.47, 4700, 2200000
};

// "si", "rkm" or "plain"; any other name is refused with --units' message.
TUnits UnitsFromName(std::string_view name);
std::string_view UnitsName(TUnits units);

// A positive finite resistance written so that ParseResistance reads back the same double: the
// shortest digits that do, the prefix moving the point (never dividing the value). Prefixes
// cover 1 mOhm to below 1000 TOhm; other values, and every value in Plain, are written as
// ShortestText writes them.
//   FormatResistance(4700, TUnits::Si) == "4.7k", FormatResistance(4700, TUnits::Rkm) == "4k7"
// A value that is not positive and finite is refused.
std::string FormatResistance(double ohms, TUnits units = TUnits::Si);

// The shortest text that reads back to the same double, as kelvaro-cli writes totals, ratios
// and voltages: positional from 1e-4 to below 1e15 ("0.0001", "4.7"), else the exponent form of
// C and Python ("1e+15", "1.5e-05"). Infinities and NaN are refused.
std::string ShortestText(double value);

// An error in percent as the error_percent column writes it: printf's "%.4g" in the C locale
// ("-0.1234", "2", "1.5e-05", "0").
std::string ErrorPercentText(double errorPercent);

}  // namespace kelvaro::api
