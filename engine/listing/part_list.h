#pragma once

// The parts a listing's search draws from, as the command-line options choose them: a series over
// a range, or a stock file's values, less the excluded ones; with each part's series and
// tolerance, and the warnings to show.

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
  std::vector<TPart> Parts;       // ascending, distinct
  std::optional<TSeries> Series;  // the series they come from; none for a stock list
  // Beside each part, the smallest series of Series' family that holds it; none for a stock part.
  std::vector<std::optional<TSeries>> PartSeries;
  // Beside each part, its tolerance in percent of its value (1 for 1 %; part_tolerance.h): the
  // one its stock line states, else --part-tolerance's, else the series' default; none when it
  // is not known (a stock part stating none, without --part-tolerance).
  std::vector<std::optional<TExactDecimal>> Tolerances;
  // What the caller should tell the user: each excluded value that is not among the parts, and
  // each stock value stated with different tolerances.
  std::vector<std::string> Warnings;
};

// The range of the --range option's text, or DefaultRangeText without one. Raises EInputError
// naming the option.
TResistanceRange RangeOption(const std::optional<std::string>& rangeText);

// The parts the options choose: a series over the range (DefaultSeries over DefaultRangeText
// when neither is given), or the values of a stock list (a file or a text) within the range when
// one is given; less the excluded values. Each excluded value that is not among the parts is one
// of the list's warnings. Raises EInputError for a wrong range (also one reaching beyond
// PartValueRangeText), excluded value or part tolerance (EInputError naming --part-tolerance),
// kelvaro::Exception for a wrong stock list, a stock list
// with a series (StockWithSeriesMessage; the command line refuses it earlier, as a usage error),
// and when no part is left or every part left has a count of 0.
TPartList ChooseParts(const TPartOptions& options);

// Why `option` (which needs every part's tolerance) is refused for these parts, naming the first
// few whose tolerance is not known: "--sort worst needs every part's tolerance: 100, 4.7k state
// none (write one after the value, 100 1%, or give --part-tolerance P)".
std::string UnknownToleranceMessage(std::string_view option, const TPartList& list);

}  // namespace kelvaro
