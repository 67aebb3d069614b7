#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "grid/find_combinations.h"

namespace kelvaro {

// The grid's columns, from the left.
enum TResultColumn : int {
  TotalColumn,       // the total in ohms, as number text
  StandardColumn,    // "E6", "E12" or "E24"
  ConnectionColumn,  // "single", "series" or "parallel"
  ValueAColumn,      // ohms, as number text
  ValueBColumn,      // ohms, as number text; MissingValueText for a single resistor
};
inline constexpr int ResultColumnCount = ValueBColumn + 1;

// Rows of the grid before the first calculation; every cell empty.
inline constexpr int InitialRowCount = 40;
// Grid rows count from 0: the heading row, the two legend rows, then the results.
inline constexpr int HeadingGridRow = 0;
inline constexpr int SeriesLegendGridRow = 1;
inline constexpr int ParallelLegendGridRow = 2;
inline constexpr int RowsBeforeResults = ParallelLegendGridRow + 1;

constexpr bool IsLegendGridRow(int row) {
  return row == SeriesLegendGridRow || row == ParallelLegendGridRow;
}
// Results count from 1, as the engine's lists do: result 1 is on the first row below the legends.
constexpr int GridRowOfResult(int result) { return RowsBeforeResults - 1 + result; }
constexpr int ResultOfGridRow(int row) { return row - (RowsBeforeResults - 1); }

// The text of a value cell whose value is 0: Value B of a single resistor.
inline constexpr std::string_view MissingValueText = "-";

using TRowTexts = std::array<std::string_view, ResultColumnCount>;
inline constexpr TRowTexts HeadingRow = {"total A,B", "Standard", "Connections", "Value A",
                                         "Value B"};
inline constexpr TRowTexts SeriesLegendRow = {"A + B", "-", "series", "A", "B"};
inline constexpr TRowTexts ParallelLegendRow = {"1/((1/A)+(1/B))", "-", "parallel", "A", "B"};

// The texts of the result grid's cells: the heading row 0, the legend rows 1 and 2 and one row per
// result, as the grid shows them. It reads the results where the engine keeps them and formats a
// result cell when it is asked for, so a table of tens of thousands of rows costs neither a copy
// of the records nor a text per cell; only the texts of the value table's entries are formatted
// when it is written.
class TResultTable {
 public:
  // Writes the legend rows, sets the row count to N + 3, writes the heading and the N result rows
  // of the engine's last calculation, with numbers in the given decimal separator. The table
  // then reads the engine's results in place: they stay as they are until that engine's next
  // calculation that succeeds (a failed one leaves them), which is followed by the next Write.
  void Write(const TCombinationEngine& engine, std::string_view decimalSeparator);

  int RowCount() const { return Rows; }
  // The text of a cell, column 0 to 4, row from 0; empty for a cell never written.
  std::string Cell(int column, int row) const;
  // The same text appended to `text`.
  void AppendCell(std::string& text, int column, int row) const;
  // Rows firstRow to endRow - 1 appended to `text`, one line each, cells separated by a tab: the
  // way to write many rows at once.
  void AppendRows(std::string& text, int firstRow, int endRow) const;

 private:
  // Writes the cells of a result after its total, from the tab to the newline; returns the end.
  char* WriteResultCells(char* out, const TCompactResult& result) const;
  // The text of a value cell by the value's table entry, MissingValueText for NoEntry.
  std::string_view ValueText(int entry) const;

  bool Written = false;
  int Rows = InitialRowCount;
  std::span<const TCompactResult> Results;
  std::string DecimalSeparator;
  // The text of each value table entry, formatted when the table is written.
  std::array<std::string, ValueEntryCount> ValueTexts;
  // The room a result row needs: the total's (NumberTextRoom), the labels, the two longest value
  // texts, the tabs and the newline.
  std::size_t ResultRowRoom = 0;
};

}  // namespace kelvaro
