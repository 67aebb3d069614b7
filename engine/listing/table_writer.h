#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "listing/record_columns.h"
#include "listing/text_output.h"

namespace kelvaro {

// A Total column's target: the value its numbers are kept apart from ("total" and the target's
// ohms, "vout" and the volts asked for).
struct TColumnTarget {
  std::string_view Column;
  double Target = 0.0;
};

// What a table says besides its records: the targets of its Total columns, what a record is
// called, and whether the search found more than it listed (set by the listing before Finish).
struct TTableFacts {
  std::vector<TColumnTarget> Targets;
  std::string_view One = "row";    // "network"
  std::string_view Many = "rows";  // "networks"
  bool MoreExist = false;
};

// A table for reading on a terminal: a heading line of column names, then one line per record,
// the columns aligned (texts to the left, numbers on their point, two spaces between columns, no
// blank at a line's end), then a line that says how many records were listed and whether more
// exist:
//   total    error_percent  topology  network       ...
//   4700           0%       R         4.7k          ...
//   4705.88       +0.1251%  (R||R)+R  (10k || 15k) + 1k
//   2 networks listed; more exist
// Each column shows its values as its TTableForm says (record_columns.h); the columns only JSON
// has are left out, as in tsv. Aligning needs the records: their fields are held, their texts
// and four bytes each, and written a block at a time, so that a whole window of millions of rows
// holds one block, not all of them. Each block is aligned on its own, never narrower than the
// blocks before it, and its totals are kept apart from their neighbours within it.
class TTableWriter {
 public:
  static constexpr std::size_t DefaultBlockRecords = 100'000;

  // `facts` outlives the writer; its MoreExist is read by Finish. Without facts, Total columns
  // are kept apart from their neighbours only, and records are called rows.
  TTableWriter(TTextOutput& output, std::span<const TColumn> columns,
               const TTableFacts& facts = NoFacts, std::size_t blockRecords = DefaultBlockRecords);

  std::string& BeginField();
  void EndField();
  void EndRecord();
  void Finish();

 private:
  static const TTableFacts NoFacts;

  std::size_t Records() const { return Shown.empty() ? 0 : FieldEnds.size() / Shown.size(); }
  // The field of a record in a shown column, as the listing wrote it.
  std::string_view FieldOf(std::size_t record, std::size_t shown) const;
  // The digits of each record's number in a Total column (table_numbers.h).
  std::vector<int> TotalDigitsOf(std::size_t shown) const;
  // The cell of a record in a shown column, as the table shows it before it is aligned.
  std::string CellOf(std::size_t record, std::size_t shown,
                     const std::vector<int>& totalDigits) const;
  // Writes the records held (after the heading, before the first of them) and lets them go.
  void WriteBlock();

  TTextOutput& Output;
  std::span<const TColumn> Columns;
  const TTableFacts& Facts;
  std::vector<std::size_t> Shown;  // the columns tsv writes, by index
  std::size_t Column = 0;          // of the field being written
  // The shown fields of every record, record after record, end to end in one text, and where
  // each ends in it: a few bytes a field beyond its text.
  std::string FieldText;
  std::vector<std::uint32_t> FieldEnds;
  std::string Field;  // the text of the field being written
  std::size_t BlockRecords;
  std::size_t Listed = 0;  // records written in blocks before the ones held
  bool HeadingWritten = false;
  // Each shown column's widths so far: a number's integer part, the rest of it, the whole cell.
  std::vector<std::size_t> Integers;
  std::vector<std::size_t> Rests;
  std::vector<std::size_t> Widths;
};

}  // namespace kelvaro
