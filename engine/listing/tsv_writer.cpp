#include "listing/tsv_writer.h"

namespace kelvaro {

TTsvWriter::TTsvWriter(TTextOutput& output, std::span<const TColumn> columns)
    : Output(output), Columns(columns) {
  while (FirstWritten < Columns.size() && Columns[FirstWritten].JsonOnly) ++FirstWritten;
  for (std::size_t i = FirstWritten; i < Columns.size(); ++i) {
    if (Columns[i].JsonOnly) continue;
    if (i != FirstWritten) Output.Text() += '\t';
    Output.Text() += Columns[i].Name;
  }
  Output.Text() += '\n';
  Output.WriteIfFull();
}

void TTsvWriter::EndRecord() {
  Output.Text() += '\n';
  Column = 0;
  Output.WriteIfFull();
}

}  // namespace kelvaro
