#pragma once

// The arguments of kelvaro-cli read into one command, or the usage error that stops them.
//
// The first word chooses the command when it is exactly "find", "divider" or "series". A first
// word of ASCII letters only that is none of them is an unknown command ("fnd": did you mean
// 'find'?). Any other first word (a number, a sign, a point or the locale's separator first, or
// an option) begins the grid mode, whose operands are VALUE and TOLERANCE; after "--" every word
// is an operand, so `kelvaro-cli -- fnd 5` is the grid mode with the VALUE 'fnd'.
//
// The exit rule the parser keeps: a usage error (exit 2) is raised when the words do not form a
// command: an unknown command or option, a missing or extra operand or option, options that
// exclude each other, a value outside a fixed list of choices (--series E5), a count that is not
// a whole number (--limit ten). A resistance, a voltage, a ratio, a tolerance, a range or a file
// is left as text for the command, which raises kelvaro::Exception (exit 1) when it does not read
// or cannot be used (--range 10M..1).
//
// -h or --help anywhere before "--" asks for the help text of the command, whatever else is
// wrong with the words.

#include <stdexcept>
#include <string>
#include <variant>

#include "command_options.h"

namespace kelvaro::cli {

// A request to print a text (a help text, the version) and nothing else.
struct TTextRequest {
  std::string Text;
};

using TCommand =
    std::variant<TTextRequest, TGridOptions, TFindOptions, TSeriesOptions, TDividerOptions>;

// The words do not form a command. what() is one line without the program's name; Command() is
// the command whose help to point to: "find", "divider", "series", or empty for the program's
// own (the grid mode's and an unknown command's).
class TUsageError : public std::runtime_error {
 public:
  TUsageError(const std::string& message, std::string command)
      : std::runtime_error(message), CommandName(std::move(command)) {}
  const std::string& Command() const { return CommandName; }

 private:
  std::string CommandName;
};

// Reads the arguments (argv[0] is skipped). Raises TUsageError.
TCommand ParseCommandLine(int argc, const char* const* argv);

}  // namespace kelvaro::cli
