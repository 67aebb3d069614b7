#pragma once

// The window's calculation (the grid mode of kelvaro-cli): every single resistor and every pair
// in series or in parallel of the E6, E12 and E24 values within a tolerance of a value, as the
// window's grid lists them, in the window's number text rules.

#include <array>
#include <string>
#include <vector>

namespace kelvaro::api {

struct TGridInputs {
  std::string Value;      // ohms, in the window's number text, with DecimalSeparator
  std::string Tolerance;  // percent, likewise
  bool LowRange = false;  // the 0.01-100K ohm range instead of 1-10M ohm
  std::string DecimalSeparator = ".";
};

// Columns from the left: total, standard (E6, E12, E24), connection (single, series, parallel),
// value A, value B ("-" for a single resistor).
using TGridRow = std::array<std::string, 5>;

// The grid's rows as kelvaro-cli VALUE TOLERANCE prints them: the heading row, the two legend
// rows, then one row per result. A value or tolerance that the window does not accept raises
// Exception with the window's error box text (Japanese, as the window shows it).
std::vector<TGridRow> CalculateGrid(const TGridInputs& inputs);

}  // namespace kelvaro::api
