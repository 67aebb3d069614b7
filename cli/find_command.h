#pragma once

#include "checked_output.h"
#include "command_options.h"

namespace kelvaro::cli {

// kelvaro-cli find: the networks for a target, listed in the chosen format. Raises
// kelvaro::Exception for a wrong input before anything is written.
void RunFindCommand(const TFindOptions& options, TCheckedOutput& output);

}  // namespace kelvaro::cli
