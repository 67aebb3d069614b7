#include "csv_writer.h"

namespace kelvaro::cli {

TCsvWriter::TCsvWriter(TCheckedOutput& output, std::span<const TColumn> columns) : Output(output) {
  bool first = true;
  for (const TColumn& column : columns) {
    if (column.JsonOnly) continue;
    WrittenColumns.push_back(static_cast<std::size_t>(&column - columns.data()));
    if (!first) Output.Text() += ',';
    WriteField(column.Name);
    first = false;
  }
  Output.Text() += "\r\n";
  Output.WriteIfFull();
}

void TCsvWriter::WriteRecord(TRecord record) {
  bool first = true;
  for (const std::size_t column : WrittenColumns) {
    if (!first) Output.Text() += ',';
    WriteField(record[column]);
    first = false;
  }
  Output.Text() += "\r\n";
  Output.WriteIfFull();
}

void TCsvWriter::WriteField(std::string_view field) {
  std::string& text = Output.Text();
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    text += field;
    return;
  }
  text += '"';
  for (const char character : field) {
    if (character == '"') text += '"';
    text += character;
  }
  text += '"';
}

}  // namespace kelvaro::cli
