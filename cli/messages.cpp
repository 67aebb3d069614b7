#include "messages.h"

#include <cstdio>
#include <string>

namespace kelvaro::cli {
namespace {

constexpr std::string_view ProgramPrefix = "kelvaro-cli: ";

// One write per message, so that messages of processes sharing the terminal do not interleave
// within a line. A failed write to standard error cannot be reported anywhere.
void WriteToStandardError(std::string_view kind, std::string_view message, std::string_view after) {
  std::string text;
  text.reserve(ProgramPrefix.size() + kind.size() + message.size() + after.size() + 1);
  text += ProgramPrefix;
  text += kind;
  text += message;
  text += '\n';
  text += after;
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace

void PrintError(std::string_view message) { WriteToStandardError("", message, ""); }

void PrintWarning(std::string_view message) { WriteToStandardError("warning: ", message, ""); }

void PrintUsageError(std::string_view message) {
  WriteToStandardError("", message, "Try 'kelvaro-cli --help'.\n");
}

}  // namespace kelvaro::cli
