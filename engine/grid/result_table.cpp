#include "grid/result_table.h"

#include <algorithm>

#include "grid/window_number_text.h"

namespace kelvaro {

void TResultTable::Write(const TCombinationEngine& engine, std::string_view decimalSeparator) {
  Written = true;
  Results = engine.CompactResults();
  Rows = static_cast<int>(Results.size()) + RowsBeforeResults;
  DecimalSeparator = decimalSeparator;
  std::size_t longestValue = MissingValueText.size();
  for (int entry = 0; entry < ValueEntryCount; ++entry) {
    std::string& text = ValueTexts[static_cast<std::size_t>(entry)];
    text.clear();
    AppendNumberText(text, EntryValue(engine.DecadeValues(), entry), DecimalSeparator);
    longestValue = std::max(longestValue, text.size());
  }
  // The total, "E24", "parallel", two values, four tabs and the newline.
  ResultRowRoom = NumberTextRoom(DecimalSeparator) + 3 + 8 + 2 * longestValue + 5;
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
  const int first = std::max(firstRow, 0);
  const int end = std::min(endRow, Rows);
  // The heading and legend rows, and the empty rows before the first calculation, cell by cell.
  const int firstResult = Written ? std::max(first, RowsBeforeResults) : end;
  for (int row = first; row < std::min(end, firstResult); ++row) {
    for (int column = 0; column < ResultColumnCount; ++column) {
      if (column > 0) text += '\t';
      AppendCell(text, column, row);
    }
    text += '\n';
  }
  if (firstResult >= end) return;
  // The result rows written in place, in room for the longest row each.
  const std::size_t start = text.size();
  text.resize(start + static_cast<std::size_t>(end - firstResult) * ResultRowRoom);
  char* out = text.data() + start;
  // Equal totals are neighbours in the sorted results (a third of the widest window's totals
  // equal the one above), so the text of a total equal to the one above is copied from there.
  std::string_view previousTotal;
  std::uint64_t previousBits = 0;
  for (int row = firstResult; row < end; ++row) {
    const TCompactResult& result = Results[static_cast<std::size_t>(ResultOfGridRow(row) - 1)];
    char* const total = out;
    if (!previousTotal.empty() && result.TotalBits() == previousBits) {
      out = std::copy(previousTotal.begin(), previousTotal.end(), out);
    } else {
      out = WriteNumberText(out, result.Total(), DecimalSeparator);
    }
    previousTotal = {total, static_cast<std::size_t>(out - total)};
    previousBits = result.TotalBits();
    out = WriteResultCells(out, result);
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
}

char* TResultTable::WriteResultCells(char* out, const TCompactResult& result) const {
  const auto put = [&out](std::string_view cell) {
    out = std::copy(cell.begin(), cell.end(), out);
  };
  *out++ = '\t';
  put(result.Standard());
  *out++ = '\t';
  put(result.ConnectionText());
  *out++ = '\t';
  put(ValueText(result.EntryA()));
  *out++ = '\t';
  put(ValueText(result.EntryB()));
  *out++ = '\n';
  return out;
}

}  // namespace kelvaro
