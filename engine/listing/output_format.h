#pragma once

#include <span>

#include "listing/csv_writer.h"
#include "listing/json_writer.h"
#include "listing/record_columns.h"
#include "listing/record_writer.h"
#include "listing/table_writer.h"
#include "listing/text_output.h"
#include "listing/tsv_writer.h"

namespace kelvaro {

// The formats of a listing: tsv, csv and json for programs and files, every number exact; table
// for reading on a terminal, its numbers rounded (table_writer.h).
enum class TFormat { Tsv, Csv, Json, Table };

// Runs body(writer) with the writer of the format over the output and the columns, then
// finishes the listing. The body is instantiated once per writer, so no record passes through a
// virtual call. A table takes its facts from `table`, which the body may still change (its
// MoreExist).
template <typename TBody>
void WriteListing(TFormat format, TTextOutput& output, std::span<const TColumn> columns,
                  TBody&& body, const TTableFacts& table = {}) {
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
    case TFormat::Table:
      return run(TTableWriter(output, columns, table));
  }
}

}  // namespace kelvaro
