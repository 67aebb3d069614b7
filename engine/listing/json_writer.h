#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "listing/record_columns.h"
#include "listing/text_output.h"

namespace kelvaro {

// JSON: one array of objects, one object a line, its fields in column order. Numbers and booleans
// are written as they stand; a missing value (an empty text) is null, or left out of an array.
class TJsonWriter {
 public:
  TJsonWriter(TTextOutput& output, std::span<const TColumn> columns);

  std::string& BeginField();
  void EndField();
  void EndRecord();
  void Finish();

 private:
  void WriteValue(TValueKind kind, std::string_view value);
  void WriteString(std::string_view value);

  TTextOutput& Output;
  std::span<const TColumn> Columns;
  std::size_t Column = 0;  // of the field being written
  bool FirstRecord = true;
  bool ArrayEmpty = true;  // no value yet in the array being written
  std::string Field;       // the text of the field being written
};

}  // namespace kelvaro
