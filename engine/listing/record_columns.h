#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace kelvaro {

// How JSON writes a column's values; tsv and csv write every value as its text.
enum class TValueKind { Text, Number, Boolean };

// How a table (table_writer.h) shows a column's values. Default: a text as it is, left-aligned;
// a number rounded to six significant digits, trailing zeros dropped (4700, 4705.88), aligned on
// its point. AsWritten: a number as it is, aligned (a part's value).
// Total: a number nearest a target, with the digits that keep it apart from the target and from
// the rows beside it. Lower, Upper: a bound, rounded down or up. SignedPercent: an error, with its
// sign and "%" (+0.1251%). Percent: a percentage that is never negative, with "%".
enum class TTableForm { Default, AsWritten, Total, Lower, Upper, SignedPercent, Percent };

// One column of a listing. A value is always given as its text: a number as the digits JSON takes
// as they stand ("0.47", "-1.5e-05"), a boolean as "true" or "false"; an empty text is a missing
// value.
struct TColumn {
  std::string_view Name;
  TValueKind Kind = TValueKind::Text;
  // Written by JSON only (tsv and csv leave it out).
  bool JsonOnly = false;
  // Non-empty: JSON writes this column and the ones after it that name the same array as one
  // field of that name, an array of their non-empty values (tsv and csv write each column).
  std::string_view JsonArray = {};
  TTableForm Table = TTableForm::Default;
};

// The columns with one more after the column named `after` (which the columns hold): a listing's
// layout with an optional column, such as the count of new values, made from the layout without.
template <std::size_t N>
constexpr std::array<TColumn, N + 1> WithColumnAfter(const std::array<TColumn, N>& columns,
                                                     std::string_view after, TColumn added) {
  std::array<TColumn, N + 1> result{};
  std::size_t at = 0;
  bool placed = false;
  for (const TColumn& column : columns) {
    result[at++] = column;
    if (column.Name == after) {
      result[at++] = added;
      placed = true;
    }
  }
  if (!placed) throw "no column of that name";
  return result;
}

}  // namespace kelvaro
