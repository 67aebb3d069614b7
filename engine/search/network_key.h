#pragma once

// A network packed into one unsigned word, as the searches keep what they have found: the
// topology's rank in the top TopologyBits, below it one part index per position, IndexBits
// each, position 0 highest (0 past the topology's part count). Words order as the ranking's
// tie-break: topology (fewer parts first), then the parts in evaluation order, since a query's
// parts ascend and so their indices order as their values.
//
// The width is a parameter of the layout: the network search keeps up to three parts in 64 bits
// (3 bits of topology, 20 bits of index each, so at most 2^20 part values), up to four in 64 bits
// too (5 bits of topology, 14 of index, at most 2^14 values), the divider a leg of up to two in
// 32 bits (2 and 15, at most 2^15). A layout of more positions holds fewer values.

#include <array>
#include <bit>
#include <cstddef>
#include <limits>

#include "search/network.h"

namespace kelvaro {

template <class TKeyWord, int PositionCount, int TopologyBits>
struct TNetworkKeyLayout {
  using TWord = TKeyWord;
  // The most parts a key holds.
  static constexpr int Positions = PositionCount;
  static constexpr int IndexBits = (std::numeric_limits<TWord>::digits - TopologyBits) / Positions;
  static constexpr int TopologyShift = Positions * IndexBits;
  // The most part values a query may hold.
  static constexpr std::size_t MaxParts = std::size_t{1} << IndexBits;
  static_assert(Positions <= MaxNetworkParts && IndexBits >= 1);

  static constexpr TWord Key(TTopology topology, const std::array<TPartIndex, Positions>& parts) {
    return Key<Positions>(topology, parts);
  }
  // From the first Positions of more parts (those past them are 0).
  template <std::size_t N>
  static constexpr TWord Key(TTopology topology, const std::array<TPartIndex, N>& parts) {
    static_assert(N >= Positions);
    TWord key = static_cast<TWord>(static_cast<TWord>(topology) << TopologyShift);
    for (int position = 0; position < Positions; ++position) {
      key |= static_cast<TWord>(TWord{parts[static_cast<std::size_t>(position)]}
                                << ((Positions - 1 - position) * IndexBits));
    }
    return key;
  }

  static constexpr TTopology Topology(TWord key) {
    return static_cast<TTopology>(key >> TopologyShift);
  }

  static constexpr TPartIndex Part(TWord key, int position) {
    constexpr TWord mask = (TWord{1} << IndexBits) - 1;
    return static_cast<TPartIndex>((key >> ((Positions - 1 - position) * IndexBits)) & mask);
  }

  static constexpr TNetwork Network(TWord key) {
    TNetwork network;
    network.Topology = Topology(key);
    for (int position = 0; position < Positions; ++position) {
      network.Parts[static_cast<std::size_t>(position)] = Part(key, position);
    }
    return network;
  }
};

// Enough bits for the rank of every topology of the table, and of every topology of up to three
// parts.
inline constexpr int TopologyRankBits = static_cast<int>(std::bit_width(Topologies.size() - 1));
inline constexpr int SweptTopologyRankBits = [] {
  std::size_t swept = 0;
  for (const TTopologyEntry& entry : TopologyTable) swept += entry.Shape.Parts <= MaxSweptParts;
  return static_cast<int>(std::bit_width(swept - 1));
}();

}  // namespace kelvaro
