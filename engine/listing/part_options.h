#pragma once

#include <cstdint>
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
  // none: DefaultSeries, unless a stock list is given; with a stock list, the series' values join
  // the stock's as new values.
  std::optional<TSeriesUnion> Series;
  std::optional<std::string> Range;      // MIN..MAX; none: DefaultRangeText, or every stock value
  std::optional<std::string> StockFile;  // "-" for standard input
  std::vector<std::string> Excluded;
  // A stock list given as its text (a module's list of values), read as a stock file named
  // StockTextName would be; never with StockFile.
  std::optional<std::string> StockText;
  // Percent ("1", "0.5%"): the tolerance of every part whose stock line states none; none: a
  // series' parts have the series' default (part_tolerance.h), a stock part stating none has no
  // known tolerance.
  std::optional<std::string> PartToleranceText;
  // The value column of a BOM or inventory file, by its header's name (--column).
  std::optional<std::string> Column;
  // The most distinct new values a result may use (--max-new); needs a stock list and a series.
  std::optional<std::uint32_t> MaxNew;
};

// The name of a stock list given as text, in its messages: "stock:2: 'x' is not a count ...".
inline constexpr std::string_view StockTextName = "stock";

// Why --max-new and --sort new are refused without a stock list and a series together.
inline constexpr std::string_view NewPartsMessage =
    "--max-new and --sort new count the values a network adds to a stock list: give --stock "
    "and --series";

// Why --column is refused without a stock list.
inline constexpr std::string_view ColumnWithoutStockMessage =
    "--column names a column of a stock file: give --stock";

// The values a part may take, MinPartValue..MaxPartValue, as messages write them.
inline constexpr std::string_view PartValueRangeText = "1e-100..1e100 ohms";
static_assert(MinPartValue == 1e-100 && MaxPartValue == 1e100);

}  // namespace kelvaro
