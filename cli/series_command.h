#pragma once

#include "checked_output.h"
#include "command_options.h"

namespace kelvaro::cli {

// kelvaro-cli series: the values of a series (or a union of series) over a range, ascending, one a
// line in the chosen units, nothing else. Raises kelvaro::Exception for a wrong range before
// anything is written.
void RunSeriesCommand(const TSeriesOptions& options, TCheckedOutput& output);

}  // namespace kelvaro::cli
