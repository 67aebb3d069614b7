#pragma once

#include <optional>
#include <string>
#include <vector>

#include "search/e_series.h"

namespace kelvaro {

// Where the parts of a search come from. Resistances are texts, read when the parts are chosen
// (a wrong one is an input error, not a usage error).
struct TPartOptions {
  std::optional<TSeries> Series;
  std::optional<std::string> Range;      // MIN..MAX
  std::optional<std::string> StockFile;  // "-" for standard input; never with Series
  std::vector<std::string> Excluded;
};

}  // namespace kelvaro
