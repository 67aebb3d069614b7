#pragma once

#include "checked_output.h"
#include "grid/result_table.h"

namespace kelvaro::cli {

// The grid mode's output: every row of the result table, heading and legend rows included, one
// line each, cells separated by a tab, exactly as the window's grid shows them.
void PrintResultTable(const TResultTable& table, TCheckedOutput& output);

}  // namespace kelvaro::cli
