#include "result_table.h"

#include <bit>

#include "number_text.h"

namespace kelvaro {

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
  if (!Written || column < 0 || column >= ResultColumnCount || row < 0 || row >= Rows) return {};
  const auto col = static_cast<std::size_t>(column);
  switch (row) {
    case 0: return std::string(HeadingRow[col]);
    case 1: return std::string(SeriesLegendRow[col]);
    case 2: return std::string(ParallelLegendRow[col]);
    default: break;
  }
  const TCombination& result = Results[static_cast<std::size_t>(row - RowsBeforeResults)];
  switch (column) {
    case 0: return NumberToText(result.Total, DecimalSeparator);
    case 1: return std::string(result.Standard.View());
    case 2: return std::string(result.Connection.View());
    case 3: return ValueTexts.at(std::bit_cast<std::uint64_t>(result.ValueA));
    default: return ValueTexts.at(std::bit_cast<std::uint64_t>(result.ValueB));
  }
}

std::string ValueText(double value, std::string_view decimalSeparator) {
  return value == 0.0 ? std::string("-") : NumberToText(value, decimalSeparator);
}

}  // namespace kelvaro
