#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "listing/record_columns.h"
#include "listing/text_output.h"

namespace kelvaro {

// Comma-separated values as RFC 4180 has them: a heading record of column names, records ending
// in CR LF, a field quoted when it holds a comma, a double quote, CR or LF, with each double quote
// inside it doubled.
class TCsvWriter {
 public:
  TCsvWriter(TTextOutput& output, std::span<const TColumn> columns);

  std::string& BeginField();
  void EndField();
  void EndRecord();
  void Finish() {}

 private:
  void WriteQuoted(std::string_view field);

  TTextOutput& Output;
  std::span<const TColumn> Columns;
  std::size_t Column = 0;  // of the field being written
  bool FirstInRecord = true;
  std::string Field;  // the text of the field being written, quoted when it is complete
};

}  // namespace kelvaro
