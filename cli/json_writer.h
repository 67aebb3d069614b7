#pragma once

#include <span>
#include <string_view>

#include "checked_output.h"
#include "record_columns.h"

namespace kelvaro::cli {

// JSON: one array of objects, one object a line, its fields in column order. Numbers and booleans
// are written as they stand; a missing value (an empty text) is null, or left out of an array.
class TJsonWriter {
 public:
  TJsonWriter(TCheckedOutput& output, std::span<const TColumn> columns);
  void WriteRecord(TRecord record);
  void Finish();

 private:
  void WriteValue(TValueKind kind, std::string_view value);
  void WriteString(std::string_view value);

  TCheckedOutput& Output;
  std::span<const TColumn> Columns;
  bool First = true;
};

}  // namespace kelvaro::cli
