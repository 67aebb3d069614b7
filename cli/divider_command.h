#pragma once

#include "checked_output.h"
#include "command_options.h"

namespace kelvaro::cli {

// kelvaro-cli divider: the leg pairs for a ratio, listed in the chosen format. Raises
// kelvaro::Exception for a wrong input before anything is written.
void RunDividerCommand(const TDividerOptions& options, TCheckedOutput& output);

}  // namespace kelvaro::cli
