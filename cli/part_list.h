#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "e_series.h"
#include "network_search.h"

namespace kelvaro::cli {

// The decades of parts when no range is given.
inline constexpr std::string_view DefaultRangeText = "1..10M";

// The values a search draws from.
struct TPartList {
  std::vector<TPart> Parts;       // ascending, distinct
  std::optional<TSeries> Series;  // the series they come from; none for a stock list
};

// The parts the options choose: a series over the range (E24 and 1..10M by default), or the
// values of a stock file within the range when one is given; less the excluded values. Each
// excluded value that is not among the parts is a warning on standard error. Raises
// kelvaro::Exception for a wrong range, stock file or excluded value, and when no part is left.
TPartList ChooseParts(const TPartOptions& options);

}  // namespace kelvaro::cli
