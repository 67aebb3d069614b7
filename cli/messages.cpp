#include "messages.h"

#include <cstdio>
#include <string>

namespace kelvaro::cli {
namespace {

constexpr std::string_view ProgramPrefix = "kelvaro-cli: ";

// One write per message, so that messages of processes sharing the terminal do not interleave
// within a line. A failed write to standard error cannot be reported anywhere.
void WriteToStandardError(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
}

std::string MessageLine(std::string_view kind, std::string_view message) {
  std::string line;
  line.reserve(ProgramPrefix.size() + kind.size() + message.size() + 1);
  line += ProgramPrefix;
  line += kind;
  line += message;
  line += '\n';
  return line;
}

}  // namespace

void PrintError(std::string_view message) { WriteToStandardError(MessageLine("", message)); }

void PrintWarning(std::string_view message) {
  WriteToStandardError(MessageLine("warning: ", message));
}

void PrintUsageError(std::string_view message, std::string_view command) {
  const std::string help = command.empty()
                               ? std::string("Try 'kelvaro-cli --help'.")
                               : "Try 'kelvaro-cli " + std::string(command) + " --help'.";
  WriteToStandardError(MessageLine("", message) + MessageLine("", help));
}

}  // namespace kelvaro::cli
