#include "csv_writer.h"

namespace kelvaro::cli {

TCsvWriter::TCsvWriter(TCheckedOutput& output, std::span<const TColumn> columns) : Output(output) {
  bool first = true;
  for (const TColumn& column : columns) {
    Written.push_back(!column.JsonOnly);
    if (column.JsonOnly) continue;
    if (!first) Output.Text() += ',';
    WriteField(column.Name);
    first = false;
  }
  Output.Text() += "\r\n";
  Output.WriteIfFull();
}

void TCsvWriter::WriteRecord(TRecord record) {
  bool first = true;
  for (std::size_t i = 0; i < record.size(); ++i) {
    if (!Written[i]) continue;
    if (!first) Output.Text() += ',';
    WriteField(record[i]);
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
