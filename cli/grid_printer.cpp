#include "grid_printer.h"

namespace kelvaro::cli {

void PrintResultTable(const TResultTable& table, TCheckedOutput& output) {
  for (int row = 0; row < table.RowCount(); ++row) {
    std::string& line = output.Text();
    for (int column = 0; column < ResultColumnCount; ++column) {
      if (column > 0) line += '\t';
      table.AppendCell(line, column, row);
    }
    line += '\n';
    output.WriteIfFull();
  }
}

}  // namespace kelvaro::cli
