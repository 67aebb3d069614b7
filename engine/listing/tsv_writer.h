#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "listing/record_columns.h"
#include "listing/text_output.h"

namespace kelvaro {

// Tab-separated values: one heading line of column names, then one line per record, each ending
// in a line feed. The texts written never hold a tab or a line break.
class TTsvWriter {
 public:
  TTsvWriter(TTextOutput& output, std::span<const TColumn> columns);

  // Inline: a long listing calls these a few million times.
  std::string& BeginField() {
    if (Columns[Column].JsonOnly) {
      Discarded.clear();
      return Discarded;
    }
    if (Column != FirstWritten) Output.Text() += '\t';
    return Output.Text();
  }
  void EndField() { ++Column; }
  // A field whose text is already made; a JSON-only one is passed over without a copy.
  void WriteField(std::string_view text) {
    if (!Columns[Column].JsonOnly) {
      std::string& output = Output.Text();
      if (Column != FirstWritten) output += '\t';
      output += text;
    }
    ++Column;
  }
  void EndRecord();
  void Finish() {}

 private:
  TTextOutput& Output;
  std::span<const TColumn> Columns;
  std::size_t FirstWritten = 0;  // the first column that is not JSON-only
  std::size_t Column = 0;        // of the field being written
  std::string Discarded;         // the text of a JSON-only field
};

// Preferred to the generic WriteField of record_writer.h, which fills a JSON-only field too.
inline void WriteField(TTsvWriter& writer, std::string_view text) { writer.WriteField(text); }

}  // namespace kelvaro
