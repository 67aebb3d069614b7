#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/e_series.h"
#include "search/network_search.h"

namespace kelvaro {

// Where the parts of a search come from. Resistances are texts, read when the parts are chosen
// (a wrong one is an input error, not a usage error).
struct TPartOptions {
  std::optional<TSeries> Series;         // none: DefaultSeries, unless a stock file is given
  std::optional<std::string> Range;      // MIN..MAX; none: DefaultRangeText, or every stock value
  std::optional<std::string> StockFile;  // "-" for standard input; never with Series
  std::vector<std::string> Excluded;
  // A stock list given as its text (a module's list of values), read as a stock file named
  // StockTextName would be; never with StockFile or Series.
  std::optional<std::string> StockText;
  // Percent ("1", "0.5%"): the tolerance of every part whose stock line states none; none: a
  // series' parts have the series' default (part_tolerance.h), a stock part stating none has no
  // known tolerance.
  std::optional<std::string> PartToleranceText;
};

// The name of a stock list given as text, in its messages: "stock:2: 'x' is not a count ...".
inline constexpr std::string_view StockTextName = "stock";

// Why a stock list and a series are refused together.
inline constexpr std::string_view StockWithSeriesMessage =
    "--stock and --series: give one of them (a stock list replaces the series)";

// The values a part may take, MinPartValue..MaxPartValue, as messages write them.
inline constexpr std::string_view PartValueRangeText = "1e-100..1e100 ohms";
static_assert(MinPartValue == 1e-100 && MaxPartValue == 1e100);

}  // namespace kelvaro
