#pragma once

// What a listing writes of a network's parts: each part's texts, formatted once per part of the
// query rather than once per network, and looked up by the part indices a result carries; the
// network written as an engineer writes it.

#include <array>
#include <cstddef>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "notation/resistance_text.h"
#include "search/e_series.h"
#include "search/network.h"

namespace kelvaro {

struct TPartLabel {
  std::string InUnits;  // in the chosen units, for the network column
  std::string Plain;    // the shortest text, for the part columns
  // Every series that holds the value (TPartList's PartSeries); 0 for a stock value.
  TSeriesMask Series = 0;
  bool New = false;  // a series value the stock list lacks
};

// The labels of a query's parts, by part index.
class TPartLabels {
 public:
  // partSeries: beside each part, the series holding it (TPartList's PartSeries).
  TPartLabels(std::span<const TPart> parts, std::span<const TSeriesMask> partSeries,
              TResistanceUnits units);

  const TPartLabel& operator[](TPartIndex index) const { return Labels[index]; }

 private:
  std::vector<TPartLabel> Labels;
};

// The same labels, made the first time they are asked for (once, from whichever thread asks
// first): formatting every part's texts costs about half a millisecond for E192's 1,345 values,
// a fifth of a best-20 search, which a caller that asks for no text need not pay. The parts and
// their series must outlive it.
class TPartLabelsOnce {
 public:
  TPartLabelsOnce(std::span<const TPart> parts, std::span<const TSeriesMask> partSeries,
                  TResistanceUnits units)
      : Parts(parts), PartSeries(partSeries), Units(units) {}

  const TPartLabels& Get() const {
    std::call_once(Made, [this] { Labels.emplace(Parts, PartSeries, Units); });
    return *Labels;
  }

 private:
  std::span<const TPart> Parts;
  std::span<const TSeriesMask> PartSeries;
  TResistanceUnits Units;
  mutable std::once_flag Made;
  mutable std::optional<TPartLabels> Labels;
};

// The labels of a network's parts, in evaluation order; only the topology's part count are set.
using TNetworkLabels = std::array<const TPartLabel*, MaxNetworkParts>;
inline TNetworkLabels LabelsOf(const TNetwork& network, const TPartLabels& labels) {
  TNetworkLabels parts{};
  for (int i = 0; i < PartCount(network.Topology); ++i) {
    const auto at = static_cast<std::size_t>(i);
    parts[at] = &labels[network.Parts[at]];
  }
  return parts;
}

// Appends a network as an engineer writes it, its topology's pattern with each part in the
// labels' units: "4.7k", "10k + 1k", "200 || 200", "(10k || 15k) + 1k", "(1k + 1k) || 2k".
void AppendNetworkText(std::string& text, TTopology topology, const TNetworkLabels& parts);

// How many distinct new values the parts are: 2 for 1.02k + 1.02k + 4.99k when both are new.
int NewValueCount(TTopology topology, const TNetworkLabels& parts);

}  // namespace kelvaro
