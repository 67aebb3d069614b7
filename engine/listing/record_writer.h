#pragma once

#include <concepts>
#include <span>
#include <string>
#include <string_view>

#include "listing/record_columns.h"
#include "listing/text_output.h"

namespace kelvaro {

// A writer of one output format: constructed over the output and the columns, it writes whatever
// heading the format has at once. A record is its fields in column order, each appended to the
// text BeginField returns and closed by EndField, then EndRecord; Finish writes the format's
// closing text. Formatting into the returned text lets tsv take each field where it lands in the
// output, with no copy.
template <typename T>
concept RecordWriter = std::constructible_from<T, TTextOutput&, std::span<const TColumn>> &&
    requires(T writer) {
  { writer.BeginField() } -> std::same_as<std::string&>;
  writer.EndField();
  writer.EndRecord();
  writer.Finish();
};

// A field whose text is already made.
template <RecordWriter TWriter>
void WriteField(TWriter& writer, std::string_view text) {
  writer.BeginField() += text;
  writer.EndField();
}

}  // namespace kelvaro
