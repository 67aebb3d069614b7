#pragma once

#include <stdexcept>
#include <string>
#include <variant>

#include "grid_command.h"

namespace kelvaro::cli {

// A request to print a text (a help text, the version) and nothing else.
struct TTextRequest {
  std::string Text;
};

using TCommand = std::variant<TTextRequest, TGridOptions>;

// The command line does not parse: Message is one line (without the program's name).
class TUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the arguments (argv[0] is skipped). Raises TUsageError.
TCommand ParseCommandLine(int argc, const char* const* argv);

}  // namespace kelvaro::cli
