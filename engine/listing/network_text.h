#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "notation/resistance_text.h"
#include "search/e_series.h"
#include "search/network.h"
#include "search/network_search.h"

namespace kelvaro {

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

  // The label of one of the parts' values. Inline: a long listing looks up millions.
  const TPartLabel& Of(double value) const {
    return Labels[Slots[SlotOf(std::bit_cast<std::uint64_t>(value))]];
  }

 private:
  // Each lookup of a long listing costs a few instructions: an open-addressing table of the
  // values' bits, at most half full, holding indices into Labels.
  static constexpr std::uint32_t EmptySlot = 0xFFFFFFFF;

  // The slot that holds the value of these bits, or the empty one where it would go.
  std::size_t SlotOf(std::uint64_t bits) const {
    // Fibonacci hashing: the multiplication carries every bit into the top ones, which index the
    // table (the low bits of a round value such as 4700 are all zero).
    std::size_t slot = static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ULL) >> SlotShift);
    while (Slots[slot] != EmptySlot && std::bit_cast<std::uint64_t>(Values[Slots[slot]]) != bits) {
      slot = (slot + 1) & SlotMask;
    }
    return slot;
  }

  std::vector<double> Values;
  std::vector<TPartLabel> Labels;
  std::vector<std::uint32_t> Slots;
  std::size_t SlotMask = 0;
  int SlotShift = 64;
};

// The same labels, made the first time they are asked for (once, from whichever thread asks
// first): formatting every part's texts costs about half a millisecond for E192's 1,345 values,
// a fifth of a best-20 search, which a caller that asks for no text need not pay. The parts must
// outlive it.
class TPartLabelsOnce {
 public:
  TPartLabelsOnce(std::span<const TPart> parts, std::optional<TSeries> chosenSeries,
                  TResistanceUnits units)
      : Parts(parts), ChosenSeries(chosenSeries), Units(units) {}

  const TPartLabels& Get() const {
    std::call_once(Made, [this] { Labels.emplace(Parts, ChosenSeries, Units); });
    return *Labels;
  }

 private:
  std::span<const TPart> Parts;
  std::optional<TSeries> ChosenSeries;
  TResistanceUnits Units;
  mutable std::once_flag Made;
  mutable std::optional<TPartLabels> Labels;
};

// The labels of a network's parts, in evaluation order; only the topology's part count are set.
using TNetworkLabels = std::array<const TPartLabel*, 3>;
inline TNetworkLabels LabelsOf(const TNetwork& network, const TPartLabels& labels) {
  TNetworkLabels parts{};
  for (int i = 0; i < PartCount(network.Topology); ++i) {
    const auto index = static_cast<std::size_t>(i);
    parts[index] = &labels.Of(network.Parts[index]);
  }
  return parts;
}

// Appends a network as an engineer writes it, with its values in the labels' units:
// "4.7k", "10k + 1k", "200 || 200", "(10k || 15k) + 1k", "(1k + 1k) || 2k".
void AppendNetworkText(std::string& text, TTopology topology, const TNetworkLabels& parts);

// The smallest series of the chosen family holding every part of a series network: the largest
// of the parts' own (within a family the series nest in the order of TSeries).
TSeries NetworkSeries(TTopology topology, const TNetworkLabels& parts);

}  // namespace kelvaro
