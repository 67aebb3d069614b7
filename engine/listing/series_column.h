#pragma once

// The series column of find's listing: which of the allowed series a network's parts need.
//
//   - a single series, no stock list: the smallest series of its family that holds every part
//     and lies within it ("E6" for 10k + 4.7k from E24);
//   - a union of series, or a series with a stock list: the fewest members of the union that
//     together hold every part needing one (every part, or with a stock list the new ones),
//     then those of the fewest values, then the earliest in the union's order; written in the
//     union's order: "E24", "E96", "E96+E24" from E96+E24, never a series the user did not name;
//   - "stock" for a network of stock values only (every network of a stock list alone).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "listing/network_text.h"
#include "listing/part_list.h"
#include "search/e_series.h"

namespace kelvaro {

class TSeriesColumn {
 public:
  explicit TSeriesColumn(const TPartList& list);

  std::string_view Text(TTopology topology, const TNetworkLabels& parts) const;

 private:
  // A set of the union's members that may be named, and its name.
  struct TCover {
    TSeriesMask Members = 0;
    std::string Name;
  };

  std::optional<TSeries> Single;  // the one series of a list without stock
  bool NewPartsOnly = false;      // with a stock list: only new parts need a series
  std::vector<TCover> Covers;     // in the order they are preferred
};

// The series column of a stock list's networks.
inline constexpr std::string_view StockSeriesText = "stock";

}  // namespace kelvaro
