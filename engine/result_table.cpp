#include "result_table.h"

#include <algorithm>

#include "number_text.h"

namespace kelvaro {

void TResultTable::Write(const TCombinationEngine& engine, std::string_view decimalSeparator) {
  Written = true;
  Results = engine.CompactResults();
  Rows = static_cast<int>(Results.size()) + RowsBeforeResults;
  DecimalSeparator = decimalSeparator;
  for (int entry = 0; entry < ValueEntryCount; ++entry) {
    std::string& text = ValueTexts[static_cast<std::size_t>(entry)];
    text.clear();
    AppendNumberText(text, EntryValue(engine.DecadeValues(), entry), DecimalSeparator);
  }
}

std::string_view TResultTable::ValueText(int entry) const {
  return entry == NoEntry ? MissingValueText : ValueTexts[static_cast<std::size_t>(entry)];
}

std::string TResultTable::Cell(int column, int row) const {
  std::string text;
  AppendCell(text, column, row);
  return text;
}

void TResultTable::AppendCell(std::string& text, int column, int row) const {
  if (!Written || column < 0 || column >= ResultColumnCount || row < 0 || row >= Rows) return;
  const auto col = static_cast<std::size_t>(column);
  switch (row) {
    case HeadingGridRow:
      text += HeadingRow[col];
      return;
    case SeriesLegendGridRow:
      text += SeriesLegendRow[col];
      return;
    case ParallelLegendGridRow:
      text += ParallelLegendRow[col];
      return;
    default:
      break;
  }
  const TCompactResult& result = Results[static_cast<std::size_t>(ResultOfGridRow(row) - 1)];
  switch (column) {
    case TotalColumn:
      AppendNumberText(text, result.Total(), DecimalSeparator);
      return;
    case StandardColumn:
      text += result.Standard();
      return;
    case ConnectionColumn:
      text += result.ConnectionText();
      return;
    case ValueAColumn:
      text += ValueText(result.EntryA());
      return;
    default:
      text += ValueText(result.EntryB());
      return;
  }
}

void TResultTable::AppendRows(std::string& text, int firstRow, int endRow) const {
  for (int row = std::max(firstRow, 0); row < std::min(endRow, Rows); ++row) {
    if (Written && row >= RowsBeforeResults) {
      AppendResultRow(text, row);
      continue;
    }
    for (int column = 0; column < ResultColumnCount; ++column) {
      if (column > 0) text += '\t';
      AppendCell(text, column, row);
    }
    text += '\n';
  }
}

void TResultTable::AppendResultRow(std::string& text, int row) const {
  const TCompactResult& result = Results[static_cast<std::size_t>(ResultOfGridRow(row) - 1)];
  AppendNumberText(text, result.Total(), DecimalSeparator);
  text += '\t';
  text += result.Standard();
  text += '\t';
  text += result.ConnectionText();
  text += '\t';
  text += ValueText(result.EntryA());
  text += '\t';
  text += ValueText(result.EntryB());
  text += '\n';
}

}  // namespace kelvaro
