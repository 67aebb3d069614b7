#include "grid_printer.h"

namespace kelvaro::cli {

void PrintResultTable(const TResultTable& table, TCheckedOutput& output) {
  // A block of rows at a time, a small part of the output buffer.
  constexpr int RowsPerBlock = 256;
  for (int row = 0; row < table.RowCount(); row += RowsPerBlock) {
    table.AppendRows(output.Text(), row, row + RowsPerBlock);
    output.WriteIfFull();
  }
}

}  // namespace kelvaro::cli
