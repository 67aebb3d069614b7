#include "listing/json_writer.h"

#include <array>

namespace kelvaro {

TJsonWriter::TJsonWriter(TTextOutput& output, std::span<const TColumn> columns)
    : Output(output), Columns(columns) {
  Output.Write('[');
}

std::string& TJsonWriter::BeginField() {
  Field.clear();
  return Field;
}

void TJsonWriter::EndField() {
  std::string& text = Output.Text();
  const TColumn& column = Columns[Column];
  if (Column == 0) {
    text += FirstRecord ? "\n{" : ",\n{";
    FirstRecord = false;
  }
  const bool arrayBegins = !column.JsonArray.empty() &&
                           (Column == 0 || Columns[Column - 1].JsonArray != column.JsonArray);
  if (column.JsonArray.empty() || arrayBegins) {
    if (Column > 0) text += ", ";
    WriteString(column.JsonArray.empty() ? column.Name : column.JsonArray);
    text += ": ";
  }
  if (column.JsonArray.empty()) {
    WriteValue(column.Kind, Field);
  } else {
    if (arrayBegins) {
      text += '[';
      ArrayEmpty = true;
    }
    if (!Field.empty()) {
      if (!ArrayEmpty) text += ", ";
      WriteValue(column.Kind, Field);
      ArrayEmpty = false;
    }
    const bool arrayEnds =
        Column + 1 == Columns.size() || Columns[Column + 1].JsonArray != column.JsonArray;
    if (arrayEnds) text += ']';
  }
  ++Column;
}

void TJsonWriter::EndRecord() {
  Output.Text() += '}';
  Column = 0;
  Output.WriteIfFull();
}

void TJsonWriter::Finish() { Output.Write(FirstRecord ? "]\n" : "\n]\n"); }

void TJsonWriter::WriteValue(TValueKind kind, std::string_view value) {
  if (value.empty()) {
    Output.Text() += "null";
  } else if (kind == TValueKind::Text) {
    WriteString(value);
  } else {
    Output.Text() += value;
  }
}

void TJsonWriter::WriteString(std::string_view value) {
  static constexpr std::array<char, 16> HexDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                     '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  std::string& text = Output.Text();
  text += '"';
  for (const char character : value) {
    const auto code = static_cast<unsigned char>(character);
    if (character == '"' || character == '\\') {
      text += '\\';
      text += character;
    } else if (code < 0x20) {
      text += "\\u00";
      text += HexDigits[code >> 4];
      text += HexDigits[code & 0xF];
    } else {
      text += character;
    }
  }
  text += '"';
}

}  // namespace kelvaro
