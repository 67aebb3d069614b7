// kelvaro-cli: the calculate command from a shell. Prints the result grid's rows, one line each,
// cells separated by a tab, exactly as the window's grid shows them.

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calculate_command.h"
#include "decimal_separator.h"
#include "errors.h"

namespace {

constexpr std::string_view Usage =
    "usage: kelvaro-cli [--low-range] [--phases] [--] VALUE TOLERANCE\n"
    "\n"
    "Lists every way to make VALUE ohms within +/- TOLERANCE percent from one E6/E12/E24\n"
    "resistor or two in series or in parallel, as tab-separated rows sorted by total.\n"
    "\n"
    "  --low-range  use the 0.01-100K ohm range instead of 1-10M ohm\n"
    "  --phases     print the status texts (phases, count) to standard error as they come\n"
    "  --help       print this help\n"
    "  --           end of options; lets VALUE or TOLERANCE begin with \"-\"\n"
    "\n"
    "Numbers use the decimal separator of the numeric locale. Exit status: 0 on success,\n"
    "1 when an input is not a number or a value overflows, 2 on a usage error.\n";

// Collects the command's status texts and grid; prints the status texts to standard error as
// they come when asked to, and the message that the value field is empty in any case.
class TCommandLineTarget final : public kelvaro::TCalculateTarget {
 public:
  explicit TCommandLineTarget(bool showPhases) : ShowPhases(showPhases) {}

  void SetStatusText(int panel, std::string_view text) override {
    if (ShowPhases || (panel == kelvaro::MessagePanel && text == kelvaro::InputAgainText)) {
      std::cerr << text << '\n';
    }
  }
  kelvaro::TResultTable& BeginGridWrite() override { return Table; }
  void EndGridWrite() override {}
  void RepaintGrid() override {}

  void PrintGrid() const {
    std::string line;
    for (int row = 0; row < Table.RowCount(); ++row) {
      line.clear();
      for (int column = 0; column < kelvaro::ResultColumnCount; ++column) {
        if (column > 0) line += '\t';
        Table.AppendCell(line, column, row);
      }
      line += '\n';
      std::fwrite(line.data(), 1, line.size(), stdout);
    }
  }

 private:
  bool ShowPhases;
  kelvaro::TResultTable Table;
};

int UsageError(std::string_view message) {
  std::cerr << "kelvaro-cli: " << message << "\n\n" << Usage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool lowRange = false;
  bool showPhases = false;
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && argument == "--help") {
      std::cout << Usage;
      return 0;
    } else if (!optionsEnded && argument == "--low-range") {
      lowRange = true;
    } else if (!optionsEnded && argument == "--phases") {
      showPhases = true;
    } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
      return UsageError("unknown option '" + std::string(argument) + "' (use -- before a negative number)");
    } else {
      operands.emplace_back(argument);
    }
  }
  if (operands.size() != 2) return UsageError("expected VALUE and TOLERANCE");

  const kelvaro::TCalculateInputs inputs{operands[0], operands[1], lowRange,
                                         kelvaro::DecimalSeparatorFromEnvironment()};
  TCommandLineTarget target(showPhases);
  const auto engine = std::make_unique<kelvaro::TCombinationEngine>();
  try {
    kelvaro::RunCalculateCommand(inputs, *engine, target);
  } catch (const kelvaro::Exception& error) {
    std::cerr << kelvaro::ErrorBoxText(error.Message()) << '\n';
    return 1;
  }
  target.PrintGrid();
  return 0;
}
