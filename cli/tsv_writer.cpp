#include "tsv_writer.h"

namespace kelvaro::cli {

TTsvWriter::TTsvWriter(TCheckedOutput& output, std::span<const TColumn> columns) : Output(output) {
  std::string& text = Output.Text();
  bool first = true;
  for (const TColumn& column : columns) {
    Written.push_back(!column.JsonOnly);
    if (column.JsonOnly) continue;
    if (!first) text += '\t';
    text += column.Name;
    first = false;
  }
  text += '\n';
  Output.WriteIfFull();
}

void TTsvWriter::WriteRecord(TRecord record) {
  std::string& text = Output.Text();
  bool first = true;
  for (std::size_t i = 0; i < record.size(); ++i) {
    if (!Written[i]) continue;
    if (!first) text += '\t';
    text += record[i];
    first = false;
  }
  text += '\n';
  Output.WriteIfFull();
}

}  // namespace kelvaro::cli
