#pragma once

#include <string>

#include "checked_output.h"

namespace kelvaro::cli {

// The grid mode: the window's calculate command on two operands.
struct TGridOptions {
  std::string ValueText;      // ohms, in the locale's decimal separator
  std::string ToleranceText;  // percent
  bool LowRange = false;      // "0.01-100K ohm"
  bool ShowPhases = false;    // the status texts to standard error as they come
};

// Runs the calculation and prints the result table. Raises what the calculate command raises
// (EConvertError, EOverflow) before anything is printed.
void RunGridCommand(const TGridOptions& options, TCheckedOutput& output);

}  // namespace kelvaro::cli
