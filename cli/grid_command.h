#pragma once

#include "checked_output.h"
#include "command_options.h"

namespace kelvaro::cli {

// The grid mode: runs the window's calculate command on the two operands and prints the result
// table. Raises what the calculate command raises (EConvertError, EOverflow) before anything is
// printed.
void RunGridCommand(const TGridOptions& options, TCheckedOutput& output);

}  // namespace kelvaro::cli
