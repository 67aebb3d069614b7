#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "search/network_search.h"

namespace kelvaro {

// A stock list: the part values an engineer has, one a line, in resistance notation, optionally
// followed by white space and a count (how many of that value there are; 0 is allowed). A value
// without a count has no limit. Lines that name the same value (4k7 and 4700) add their counts.
// Blank lines are skipped, and "#" begins a comment that runs to the end of the line. Lines may
// end in CR LF.
//
// Returns the parts ascending, each value once. A line that is not of that form, or whose value
// lies beyond the values a part may take (PartValueRangeText), raises kelvaro::Exception with the
// message "NAME:LINE: what is wrong", NAME being `sourceName`.
std::vector<TPart> ParseStockList(std::string_view text, std::string_view sourceName);

// Reads the stock list in the file at `path`, or on standard input when `path` is "-". A file
// that cannot be read raises kelvaro::Exception naming it.
std::vector<TPart> ReadStockFile(const std::string& path);

}  // namespace kelvaro
