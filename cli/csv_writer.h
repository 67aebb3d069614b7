#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "checked_output.h"
#include "record_columns.h"

namespace kelvaro::cli {

// Comma-separated values as RFC 4180 has them: a heading record of column names, records ending
// in CR LF, a field quoted when it holds a comma, a double quote, CR or LF, with each double quote
// inside it doubled.
class TCsvWriter {
 public:
  TCsvWriter(TCheckedOutput& output, std::span<const TColumn> columns);
  void WriteRecord(TRecord record);
  void Finish() {}

 private:
  void WriteField(std::string_view field);

  TCheckedOutput& Output;
  std::vector<std::size_t> WrittenColumns;  // the columns that are not JSON-only
};

}  // namespace kelvaro::cli
