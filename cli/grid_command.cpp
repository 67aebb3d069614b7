#include "grid_command.h"

#include <cstdio>
#include <memory>
#include <string_view>

#include "decimal_separator.h"
#include "grid/calculate_command.h"
#include "grid_printer.h"

namespace kelvaro::cli {
namespace {

// The command's status panels, shown on standard error as they change when asked to; the grid
// is kept for printing once the command has completed.
class TCommandLineTarget final : public TCalculateTarget {
 public:
  explicit TCommandLineTarget(bool showPhases) : ShowPhases(showPhases) {}

  void SetStatusText(int /*panel*/, std::string_view text) override {
    if (!ShowPhases) return;
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
  }
  TResultTable& BeginGridWrite() override { return Table; }
  void EndGridWrite() override {}
  void RepaintGrid() override {}

  const TResultTable& Grid() const { return Table; }

 private:
  bool ShowPhases;
  TResultTable Table;
};

}  // namespace

void RunGridCommand(const TGridOptions& options, TCheckedOutput& output) {
  const TCalculateInputs inputs{options.ValueText, options.ToleranceText, options.LowRange,
                                DecimalSeparatorFromEnvironment()};
  TCommandLineTarget target(options.ShowPhases);
  const auto engine = std::make_unique<TCombinationEngine>();
  RunCalculateCommand(inputs, *engine, target);
  PrintResultTable(target.Grid(), output);
}

}  // namespace kelvaro::cli
