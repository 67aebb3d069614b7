#pragma once

#include <string_view>

namespace kelvaro {

// How JSON writes a column's values; tsv and csv write every value as its text.
enum class TValueKind { Text, Number, Boolean };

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
};

}  // namespace kelvaro
