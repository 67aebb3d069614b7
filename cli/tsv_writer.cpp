#include "tsv_writer.h"

namespace kelvaro::cli {

TTsvWriter::TTsvWriter(TCheckedOutput& output, std::span<const TColumn> columns) : Output(output) {
  std::string& text = Output.Text();
  bool first = true;
  for (const TColumn& column : columns) {
    if (column.JsonOnly) continue;
    WrittenColumns.push_back(static_cast<std::size_t>(&column - columns.data()));
    if (!first) text += '\t';
    text += column.Name;
    first = false;
  }
  text += '\n';
  Output.WriteIfFull();
}

void TTsvWriter::WriteRecord(TRecord record) {
  std::string& text = Output.Text();
  for (std::size_t i = 0; i < WrittenColumns.size(); ++i) {
    if (i > 0) text += '\t';
    text += record[WrittenColumns[i]];
  }
  text += '\n';
  Output.WriteIfFull();
}

}  // namespace kelvaro::cli
