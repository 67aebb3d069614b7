#include "json_writer.h"

#include <array>

namespace kelvaro::cli {

TJsonWriter::TJsonWriter(TCheckedOutput& output, std::span<const TColumn> columns)
    : Output(output), Columns(columns) {
  Output.Write('[');
}

void TJsonWriter::WriteRecord(TRecord record) {
  std::string& text = Output.Text();
  text += First ? "\n{" : ",\n{";
  First = false;
  std::size_t i = 0;
  while (i < record.size()) {
    if (i > 0) text += ", ";
    const TColumn& column = Columns[i];
    if (column.JsonArray.empty()) {
      WriteString(column.Name);
      text += ": ";
      WriteValue(column.Kind, record[i]);
      ++i;
      continue;
    }
    WriteString(column.JsonArray);
    text += ": [";
    bool firstItem = true;
    for (; i < record.size() && Columns[i].JsonArray == column.JsonArray; ++i) {
      if (record[i].empty()) continue;
      if (!firstItem) text += ", ";
      WriteValue(Columns[i].Kind, record[i]);
      firstItem = false;
    }
    text += ']';
  }
  text += '}';
  Output.WriteIfFull();
}

void TJsonWriter::Finish() { Output.Write(First ? "]\n" : "\n]\n"); }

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

}  // namespace kelvaro::cli
