// kelvaro-cli: the window's calculation from a shell (the grid mode), and the network search,
// the divider search and the series tables beyond it. Parses the command line, runs one command,
// and turns every failure into a message and an exit status.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <variant>

#include "arithmetic/errors.h"
#include "checked_output.h"
#include "command_line.h"
#include "divider_command.h"
#include "find_command.h"
#include "grid_command.h"
#include "messages.h"
#include "series_command.h"
#include "standard_streams.h"

namespace {

constexpr int ExitSuccess = 0;
// The words form a command, but a value cannot be used (a resistance or a voltage that does not
// read, a reversed range, an unreadable file); or the output cannot be written, or memory ran out.
constexpr int ExitFailure = 1;
// The words do not form a command (an unknown command or option, a missing or extra operand, a
// value outside a fixed list of choices, a count that is not a whole number).
constexpr int ExitUsage = 2;

using namespace kelvaro::cli;

int Run(const TCommand& command) {
  TCheckedOutput output(stdout);
  if (const auto* text = std::get_if<TTextRequest>(&command)) {
    output.Write(text->Text);
  } else if (const auto* grid = std::get_if<TGridOptions>(&command)) {
    try {
      RunGridCommand(*grid, output);
    } catch (const kelvaro::Exception& error) {
      // The window's error box text.
      PrintError(kelvaro::ErrorBoxText(error));
      return ExitFailure;
    }
  } else if (const auto* find = std::get_if<TFindOptions>(&command)) {
    RunFindCommand(*find, output);
  } else if (const auto* series = std::get_if<TSeriesOptions>(&command)) {
    RunSeriesCommand(*series, output);
  } else if (const auto* divider = std::get_if<TDividerOptions>(&command)) {
    RunDividerCommand(*divider, output);
  }
  output.Flush();
  return ExitSuccess;
}

}  // namespace

int main(int argc, char** argv) {
  PrepareStandardStreams();
  try {
    return Run(ParseCommandLine(argc, argv));
  } catch (const TUsageError& error) {
    PrintUsageError(error.what(), error.Command());
    return ExitUsage;
  } catch (const TWriteError& error) {
    // The reader of a pipe has gone (| head): nothing is wrong that a message could help with.
    if (error.Error == EPIPE) return ExitFailure;
    PrintError(std::string("cannot write to standard output") +
               (error.Error != 0 ? std::string(": ") + std::strerror(error.Error) : ""));
    return ExitFailure;
  } catch (const kelvaro::Exception& error) {
    PrintError(error.Message());
    return ExitFailure;
  } catch (const std::bad_alloc&) {
    PrintError("out of memory");
    return ExitFailure;
  }
}
