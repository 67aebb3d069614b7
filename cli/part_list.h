#pragma once

#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "e_series.h"
#include "network_search.h"
#include "resistance_text.h"

namespace kelvaro::cli {

// The values a search draws from.
struct TPartList {
  std::vector<TPart> Parts;       // ascending, distinct
  std::optional<TSeries> Series;  // the series they come from; none for a stock list
};

// The range of the --range option's text, or 1..10M without one. Raises ENotationError naming
// the option.
TResistanceRange RangeOption(const std::optional<std::string>& rangeText);

// The parts the options choose: a series over the range (E24 and 1..10M by default), or the
// values of a stock file within the range when one is given; less the excluded values. Each
// excluded value that is not among the parts is a warning on standard error. Raises
// kelvaro::Exception for a wrong range, stock file or excluded value, and when no part is left.
TPartList ChooseParts(const TPartOptions& options);

}  // namespace kelvaro::cli
