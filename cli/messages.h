#pragma once

#include <string_view>

namespace kelvaro::cli {

// Every message of the program goes to standard error as one line that begins with the program's
// name, so that it can be told apart from the messages of other programs in a pipeline.
void PrintError(std::string_view message);
void PrintWarning(std::string_view message);
// A usage error: the message, then where to read how the program is used.
void PrintUsageError(std::string_view message);

}  // namespace kelvaro::cli
