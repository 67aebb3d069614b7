#pragma once

#include <string_view>

namespace kelvaro::cli {

// Every message of the program goes to standard error as one line that begins with the program's
// name, so that it can be told apart from the messages of other programs in a pipeline.
void PrintError(std::string_view message);
void PrintWarning(std::string_view message);
// A usage error: the message, then a second line that points to the help of `command` ("find",
// "divider", "series"; empty for the program's own help):
//   kelvaro-cli: missing operand TARGET
//   kelvaro-cli: Try 'kelvaro-cli find --help'.
void PrintUsageError(std::string_view message, std::string_view command);

}  // namespace kelvaro::cli
