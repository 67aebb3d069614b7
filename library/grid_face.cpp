// The window's calculation of grid.h over the engine's calculate command.

#include <kelvaro/grid.h>

#include <memory>

#include "face.h"
#include "grid/calculate_command.h"
#include "grid/find_combinations.h"
#include "grid/result_table.h"

namespace kelvaro::api {
namespace {

// The command's grid, kept to be read once the command has completed; the status panels are
// the window's, which a caller of the library does not show.
class TGridTarget final : public kelvaro::TCalculateTarget {
 public:
  void SetStatusText(int /*panel*/, std::string_view /*text*/) override {}
  kelvaro::TResultTable& BeginGridWrite() override { return Table; }
  void EndGridWrite() override {}
  void RepaintGrid() override {}

  const kelvaro::TResultTable& Grid() const { return Table; }

 private:
  kelvaro::TResultTable Table;
};

}  // namespace

std::vector<TGridRow> CalculateGrid(const TGridInputs& inputs) {
  TGridTarget target;
  // The engine's storage is about 5 MB of address space: on the heap, as the window keeps it.
  const auto engine = std::make_unique<kelvaro::TCombinationEngine>();
  try {
    kelvaro::RunCalculateCommand(
        {inputs.Value, inputs.Tolerance, inputs.LowRange, inputs.DecimalSeparator}, *engine,
        target);
  } catch (const kelvaro::Exception& error) {
    // The window's error box text, as the grid mode prints it.
    throw Exception(kelvaro::ErrorBoxText(error));
  }
  const kelvaro::TResultTable& table = target.Grid();
  std::vector<TGridRow> rows(static_cast<std::size_t>(table.RowCount()));
  for (int row = 0; row < table.RowCount(); ++row) {
    for (int column = 0; column < kelvaro::ResultColumnCount; ++column) {
      rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
          table.Cell(column, row);
    }
  }
  return rows;
}

}  // namespace kelvaro::api
