#pragma once

#include <span>
#include <vector>

#include "checked_output.h"
#include "record_columns.h"

namespace kelvaro::cli {

// Tab-separated values: one heading line of column names, then one line per record, each ending
// in a line feed. The texts written never hold a tab or a line break.
class TTsvWriter {
 public:
  TTsvWriter(TCheckedOutput& output, std::span<const TColumn> columns);
  void WriteRecord(TRecord record);
  void Finish() {}

 private:
  TCheckedOutput& Output;
  std::vector<std::size_t> WrittenColumns;  // the columns that are not JSON-only
};

}  // namespace kelvaro::cli
