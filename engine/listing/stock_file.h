#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "arithmetic/exact_decimal.h"
#include "search/network_search.h"

namespace kelvaro {

// A stock list: the part values an engineer has, one a line, in resistance notation, optionally
// followed by white space and, in either order, a count (how many of that value there are; 0 is
// allowed) and a tolerance (a percentage ending in "%": "4k7 10 1%", "4k7 1%", "4k7 1% 10"). A
// value without a count has no limit; one without a tolerance has none stated. Lines that name
// the same value (4k7 and 4700) add their counts; where they state different tolerances, the
// widest is the value's, with a warning. Blank lines are skipped, and "#" begins a comment that
// runs to the end of the line. Lines may end in CR LF.
struct TStockList {
  std::vector<TPart> Parts;  // ascending, each value once
  // Beside each part, the tolerance its lines state in percent; none when they state none.
  std::vector<std::optional<TExactDecimal>> Tolerances;
  // "NAME:LINE: ..." for each value stated with a tolerance other than an earlier line's.
  std::vector<std::string> Warnings;
};

// A line that is not of that form, or whose value lies beyond the values a part may take
// (PartValueRangeText), raises kelvaro::Exception with the message "NAME:LINE: what is wrong",
// NAME being `sourceName`.
TStockList ParseStockList(std::string_view text, std::string_view sourceName);

// The most a stock list may hold: a larger file (or one read from a pipe or a device that never
// ends, /dev/zero) is refused once that much is read, never read on until memory runs out.
inline constexpr std::size_t MaxStockBytes = std::size_t{64} << 20;
inline constexpr std::size_t MaxStockLines = 1'000'000;

// A stock list's text as a file holds it: a UTF-8 byte-order mark at its start is skipped; then
// a BOM or inventory table when its first line is such a table's header (bom_table.h), else a
// stock list as ParseStockList reads it. `column` names the value column of a table
// (--column). Raises kelvaro::Exception for a text over MaxStockBytes or MaxStockLines, and as
// the readers do.
TStockList ReadStockText(std::string_view text, std::string_view sourceName,
                         const std::optional<std::string>& column = std::nullopt);

// Reads the stock list in the file at `path`, or on standard input when `path` is "-", as
// ReadStockText reads its text. A file that cannot be read, or is over MaxStockBytes, raises
// kelvaro::Exception naming it.
TStockList ReadStockFile(const std::string& path,
                         const std::optional<std::string>& column = std::nullopt);

}  // namespace kelvaro
