#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "standard_values.h"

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
inline constexpr TRowTexts HeadingRow = {"total A,B", "Standard", "Connections", "Value A", "Value B"};
inline constexpr TRowTexts SeriesLegendRow = {"A + B", "-", "series", "A", "B"};
inline constexpr TRowTexts ParallelLegendRow = {"1/((1/A)+(1/B))", "-", "parallel", "A", "B"};

// The texts of the result grid's cells: the heading row 0, the legend rows 1 and 2 and one row per
// result, as the grid shows them. It keeps its own copy of the results (the grid changes only when
// a calculation has completed) and formats a result cell when it is asked for, so a table of tens
// of thousands of rows costs one copy of the records, not one text per cell.
class TResultTable {
 public:
  TResultTable();

  // Writes the legend rows, sets the row count to N + 3, writes the heading and the N result rows,
  // with numbers in the given decimal separator.
  void Write(std::span<const TCombination> results, std::string_view decimalSeparator);

  int RowCount() const { return Rows; }
  // The text of a cell, column 0 to 4, row from 0; empty for a cell never written.
  std::string Cell(int column, int row) const;
  // The same text appended to `text`.
  void AppendCell(std::string& text, int column, int row) const;

 private:
  bool Written = false;
  int Rows = InitialRowCount;
  std::vector<TCombination> Results;  // capacity reserved once for MaxCombinations
  std::string DecimalSeparator;
  // Value A and B are entries of the value table, a few hundred distinct doubles at most: their
  // texts are formatted once per calculation, keyed by the double's bits.
  std::unordered_map<std::uint64_t, std::string> ValueTexts;
};

}  // namespace kelvaro
