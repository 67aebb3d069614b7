#pragma once

#include <span>

#include "listing/csv_writer.h"
#include "listing/json_writer.h"
#include "listing/record_columns.h"
#include "listing/record_writer.h"
#include "listing/text_output.h"
#include "listing/tsv_writer.h"

namespace kelvaro {

enum class TFormat { Tsv, Csv, Json };

// Runs body(writer) with the writer of the format over the output and the columns, then
// finishes the listing. The body is instantiated once per writer, so no record passes through a
// virtual call.
template <typename TBody>
void WriteListing(TFormat format, TTextOutput& output, std::span<const TColumn> columns,
                  TBody&& body) {
  const auto run = [&]<RecordWriter TWriter>(TWriter writer) {
    body(writer);
    writer.Finish();
  };
  switch (format) {
    case TFormat::Tsv:
      return run(TTsvWriter(output, columns));
    case TFormat::Csv:
      return run(TCsvWriter(output, columns));
    case TFormat::Json:
      return run(TJsonWriter(output, columns));
  }
}

}  // namespace kelvaro
