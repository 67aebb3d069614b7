#pragma once

// The parts a search draws from, chosen as kelvaro-cli's options choose them: a series (or a union
// of series, "E96+E24") over a range (E24 over 1..10M when nothing is given), a stock list's
// values within the range, or both (the series' values the stock lacks are new); less the
// excluded values.
//
// A stock list is an engineer's drawer: one value a line in resistance notation, optionally
// followed by white space and, in either order, a count (how many of that value there are; 0 is
// allowed; none: no limit) and a tolerance ending in "%". Lines naming the same value (4k7 and
// 4700) add their counts; blank lines and "#" comments are skipped. A list given as lines is read
// as a file would be, its messages naming it "stock" ("stock:2: 'x' is not a count: write a whole
// number of parts").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro::api {

struct TPartOptions {
  std::optional<std::string> Series;  // "E96", "E96+E24"; none: E24, unless a stock list is given
  std::optional<std::string> Range;   // "MIN..MAX" in ohms; none: 1..10M, or every stock value
  std::optional<std::string> StockFile;  // a stock list's path, "-" for standard input
  std::optional<std::vector<std::string>> StockLines;  // a stock list's lines: "4k7", "10k 2"
  std::vector<std::string> Excluded;                   // values never used, in ohms: "4k7"
  // Percent ("1", "0.5%"): the tolerance of every part whose stock line states none (a stock
  // line may: "4k7 10 1%"); none: a series' parts have the tolerance the series is sold in (E3 to
  // E24 5, E48 2, E96 1, E192 0.5), a stock part stating none has no known tolerance.
  std::optional<std::string> PartTolerance;
  std::optional<std::string> Column;  // a BOM or inventory file's value column (--column)
  // The most distinct new values a result may use (--max-new); needs a stock list and a series.
  std::optional<std::uint32_t> MaxNew;
};

// A number of new values as --max-new reads it: decimal digits only, a number beyond what a
// network can use meaning no limit ("1"; "one" and "-1" are refused with --max-new's message).
std::uint32_t MaxNewFromText(std::string_view text);

// What a search draws from when neither a series nor a stock list is given, and the range of a
// series without one, as the command line's help states them: "E24", "1..10M".
std::string_view DefaultSeriesName();
std::string_view DefaultRange();

// One value a search may use, and how often one network (or one divider) may use it.
struct TPart {
  double Value = 0.0;  // ohms
  std::optional<std::uint32_t>
      MaxUses;       // none: no limit (a series' value, a stock line without count)
  bool New = false;  // a series value the stock list lacks
};

}  // namespace kelvaro::api
