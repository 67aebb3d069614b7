#include "result_table.h"

#include <bit>

#include "number_text.h"

namespace kelvaro {
namespace {

// The text of a value cell: the number, or the missing-value text for a value of exactly 0.
std::string ValueText(double value, std::string_view decimalSeparator) {
  return value == 0.0 ? std::string(MissingValueText) : NumberToText(value, decimalSeparator);
}

}  // namespace

TResultTable::TResultTable() { Results.reserve(MaxCombinations); }

void TResultTable::Write(std::span<const TCombination> results, std::string_view decimalSeparator) {
  Written = true;
  Rows = static_cast<int>(results.size()) + RowsBeforeResults;
  Results.assign(results.begin(), results.end());
  DecimalSeparator = decimalSeparator;
  ValueTexts.clear();
  for (const TCombination& result : Results) {
    for (const double value : {result.ValueA, result.ValueB}) {
      const auto [slot, added] = ValueTexts.try_emplace(std::bit_cast<std::uint64_t>(value));
      if (added) slot->second = ValueText(value, DecimalSeparator);
    }
  }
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
    case HeadingGridRow: text += HeadingRow[col]; return;
    case SeriesLegendGridRow: text += SeriesLegendRow[col]; return;
    case ParallelLegendGridRow: text += ParallelLegendRow[col]; return;
    default: break;
  }
  const TCombination& result = Results[static_cast<std::size_t>(ResultOfGridRow(row) - 1)];
  switch (column) {
    case TotalColumn: AppendNumberText(text, result.Total, DecimalSeparator); return;
    case StandardColumn: text += result.Standard.View(); return;
    case ConnectionColumn: text += result.Connection.View(); return;
    case ValueAColumn: text += ValueTexts.at(std::bit_cast<std::uint64_t>(result.ValueA)); return;
    default: text += ValueTexts.at(std::bit_cast<std::uint64_t>(result.ValueB)); return;
  }
}

}  // namespace kelvaro
