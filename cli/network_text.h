#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "e_series.h"
#include "network.h"
#include "network_search.h"
#include "resistance_text.h"

namespace kelvaro::cli {

// What a listing writes of one part value, formatted once per value rather than once per network.
struct TPartLabel {
  std::string InUnits;  // in the chosen units, for the network column
  std::string Plain;    // the shortest text, for the part columns
  // The smallest series of the chosen one's family that holds the value; none for a stock list.
  std::optional<TSeries> Series;
};

// The labels of the values a listing draws from.
class TPartLabels {
 public:
  TPartLabels(std::span<const TPart> parts, std::optional<TSeries> chosenSeries,
              TResistanceUnits units);

  // The label of one of the parts' values.
  const TPartLabel& Of(double value) const;

 private:
  // Each lookup of a long listing costs a few instructions: an open-addressing table of the
  // values' bits, at most half full, holding indices into Labels.
  static constexpr std::uint32_t EmptySlot = 0xFFFFFFFF;
  std::size_t SlotOf(std::uint64_t bits) const;

  std::vector<double> Values;
  std::vector<TPartLabel> Labels;
  std::vector<std::uint32_t> Slots;
  std::size_t SlotMask = 0;
  int SlotShift = 64;
};

// The labels of a network's parts, in evaluation order; only the topology's part count are set.
using TNetworkLabels = std::array<const TPartLabel*, 3>;
TNetworkLabels LabelsOf(const TNetwork& network, const TPartLabels& labels);

// Appends a network as an engineer writes it, with its values in the labels' units:
// "4.7k", "10k + 1k", "200 || 200", "(10k || 15k) + 1k", "(1k + 1k) || 2k".
void AppendNetworkText(std::string& text, TTopology topology, const TNetworkLabels& parts);

// The smallest series of the chosen family holding every part of a series network: the largest
// of the parts' own (within a family the series nest in the order of TSeries).
TSeries NetworkSeries(TTopology topology, const TNetworkLabels& parts);

}  // namespace kelvaro::cli
