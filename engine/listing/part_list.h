#pragma once

// The parts a listing's search draws from, as the command-line options choose them: a series (or
// a union of series) over a range, a stock file's values, or both together; less the excluded
// ones; with the series holding each part, each part's tolerance, and the warnings to show.

#include <optional>
#include <string>
#include <vector>

#include "arithmetic/exact_decimal.h"
#include "listing/part_options.h"
#include "notation/resistance_text.h"
#include "search/e_series.h"
#include "search/parts.h"

namespace kelvaro {

// The values a search draws from.
struct TPartList {
  // Ascending, distinct. With a stock list and a series together, a series value that is not in
  // the stock is New (and has no limit); a stock value keeps its count.
  std::vector<TPart> Parts;
  // The union the series values come from (its members in the order --series names them); none
  // for a stock list alone.
  std::optional<TSeriesUnion> Series;
  bool Stock = false;  // whether a stock list gives parts
  // Beside each part, every series (of all seven) that holds it; 0 for a stock value, which needs
  // no series.
  std::vector<TSeriesMask> PartSeries;
  // The most distinct new values one result may use (--max-new); UnlimitedUses for no limit.
  std::uint32_t MaxNew = UnlimitedUses;
  // Beside each part, its tolerance in percent of its value (1 for 1 %; part_tolerance.h): the
  // one its stock line states, else --part-tolerance's, else the series' default (for a union,
  // its finest member's); none when it is not known (a stock part stating none, without
  // --part-tolerance).
  std::vector<std::optional<TExactDecimal>> Tolerances;
  // What the caller should tell the user: each excluded value that is not among the parts, each
  // stock value stated with different tolerances, and the rows of a stock file that were skipped.
  std::vector<std::string> Warnings;
};

// The range of the --range option's text, or DefaultRangeText without one. Raises EInputError
// naming the option.
TResistanceRange RangeOption(const std::optional<std::string>& rangeText);

// The parts the options choose: a series over the range (DefaultSeries over DefaultRangeText
// when neither is given), or the values of a stock list (a file or a text) within the range when
// one is given; with both, the stock's values and the series' values over the range (the default
// range when none is given); less the excluded values. Each excluded value that is not among the
// parts is one of the list's warnings. Raises EInputError for a wrong range (also one reaching
// beyond PartValueRangeText), excluded value or part tolerance (EInputError naming
// --part-tolerance), kelvaro::Exception for a wrong stock list, --max-new without both a stock
// list and a series (NewPartsMessage), --column without a stock list (ColumnWithoutStockMessage),
// and when no part is left or every part left has a count of 0.
TPartList ChooseParts(const TPartOptions& options);

// Why `option` (which needs every part's tolerance) is refused for these parts, naming the first
// few whose tolerance is not known: "--sort worst needs every part's tolerance: 100, 4.7k state
// none (write one after the value, 100 1%, or give --part-tolerance P)".
std::string UnknownToleranceMessage(std::string_view option, const TPartList& list);

}  // namespace kelvaro
