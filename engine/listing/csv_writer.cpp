/*
 * Writes records a field at a time: the caller appends to the string BeginField returns, EndField
 * moves it to the output, and EndRecord resets the column state. The heading takes the same path.
 */
#include "listing/csv_writer.h"

namespace kelvaro {

TCsvWriter::TCsvWriter(TTextOutput& output, std::span<const TColumn> columns)
    : Output(output), Columns(columns) {
  for (const TColumn& column : Columns) {
    BeginField() += column.Name;
    EndField();
  }
  EndRecord();
}

std::string& TCsvWriter::BeginField() {
  Field.clear();
  return Field;
}

void TCsvWriter::EndField() {
  // A JsonOnly field is dropped but still advances Column, keeping later fields matched to their
  // columns.
  if (!Columns[Column].JsonOnly) {
    if (!FirstInRecord) Output.Text() += ',';
    WriteQuoted(Field);
    FirstInRecord = false;
  }
  ++Column;
}

void TCsvWriter::EndRecord() {
  Output.Text() += "\r\n";
  Column = 0;
  FirstInRecord = true;
  Output.WriteIfFull();
}

void TCsvWriter::WriteQuoted(std::string_view field) {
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

}  // namespace kelvaro
