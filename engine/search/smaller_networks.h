#pragma once

// The networks built from a proper sub-multiset of a network's parts: every network of fewer
// parts that uses no value more often than the network does. The parts {a, a, b} hold {a}, {b},
// {a, a} and {a, b}, so a + a + b holds a, b, a + a, a || a, a + b and a || b.
//
// Each is visited in its one written order (topology.h): a sub-multiset has at most three parts,
// and a topology of up to three parts is written with the single-part terms of each join
// ascending (R+R+R: p1 <= p2 <= p3; (R||R)+R: p1 <= p2, p3 any). The choices are worked out when
// the program is compiled, as places among the network's parts in ascending order: for four
// parts, 4 single parts, 6 pairs in 2 topologies and 4 triples in 8 ways (48). Where the network
// repeats a value, some choices name the same network; it is then visited more than once.
//
// visit.template operator()<T>(parts) gets the topology T and the parts (the query's indices) in
// evaluation order, 0 past T's part count, and returns true to stop; ForEachSmallerNetwork
// returns whether a visit stopped it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "search/network.h"
#include "search/topology.h"
#include "search/topology_formula.h"

namespace kelvaro {

namespace smaller_networks {

// The topologies a smaller network may have: those of up to three parts, in rank order.
inline constexpr auto SmallTopologies = [] {
  std::array<TTopology, 7> small{};
  std::size_t size = 0;
  for (const TTopology topology : Topologies) {
    if (PartCount(topology) >= MaxNetworkParts) continue;
    if (size == small.size()) throw "more topologies of up to three parts than room for them";
    small[size++] = topology;
  }
  if (size != small.size()) throw "fewer topologies of up to three parts than room for them";
  return small;
}();

// Whether the single-part terms of each of the topology's joins ascend, for parts (here: places)
// in evaluation order.
constexpr bool InWrittenOrder(TTopology topology, const std::array<int, MaxSweptParts>& parts) {
  const TShape& shape = EntryOf(topology).Shape;
  for (const TShapeNode& node : shape.Nodes) {
    for (int k = 1; k < node.TermCount; ++k) {
      const TShapeNode& before = shape.Nodes[static_cast<std::size_t>(node.Terms[k - 1])];
      const TShapeNode& after = shape.Nodes[static_cast<std::size_t>(node.Terms[k])];
      if (before.Join == TJoin::Part && after.Join == TJoin::Part &&
          parts[static_cast<std::size_t>(before.Part)] >
              parts[static_cast<std::size_t>(after.Part)])
        return false;
    }
  }
  return true;
}

// One smaller network: its topology and, in evaluation order, the places of its parts among the
// network's parts ascending.
struct TChoice {
  TTopology Topology = TTopology::Single;
  std::array<int, MaxSweptParts> Places{};
};

// Every smaller network of a network of `count` parts.
struct TChoices {
  std::array<TChoice, 48> Entries{};
  std::size_t Size = 0;
};

constexpr TChoices ChoicesOf(int count) {
  TChoices choices;
  for (unsigned mask = 1; mask + 1 < (1u << count); ++mask) {
    std::array<int, MaxSweptParts> picked{};
    int size = 0;
    for (int place = 0; place < count; ++place) {
      if (((mask >> place) & 1u) != 0) picked[static_cast<std::size_t>(size++)] = place;
    }
    for (const TTopology topology : SmallTopologies) {
      if (PartCount(topology) != size) continue;
      std::array<int, MaxSweptParts> order = picked;
      do {
        if (!InWrittenOrder(topology, order)) continue;
        if (choices.Size == choices.Entries.size()) throw "more smaller networks than room";
        choices.Entries[choices.Size++] = {topology, order};
      } while (std::next_permutation(order.begin(), order.begin() + size));
    }
  }
  return choices;
}

inline constexpr std::array<TChoices, MaxNetworkParts + 1> Choices = {
    TChoices{}, ChoicesOf(1), ChoicesOf(2), ChoicesOf(3), ChoicesOf(4)};
static_assert(Choices[1].Size == 0 && Choices[2].Size == 2 && Choices[3].Size == 9 &&
              Choices[4].Size == 48);

}  // namespace smaller_networks

template <class TVisit>
bool ForEachSmallerNetwork(const TNetwork& network, const TVisit& visit) {
  const int count = PartCount(network.Topology);
  // The parts ascending (an insertion sort of at most four).
  std::array<TPartIndex, MaxNetworkParts> sorted = network.Parts;
  for (std::size_t k = 1; k < static_cast<std::size_t>(count); ++k) {
    for (std::size_t at = k; at > 0 && sorted[at - 1] > sorted[at]; --at)
      std::swap(sorted[at - 1], sorted[at]);
  }
  const smaller_networks::TChoices& choices =
      smaller_networks::Choices[static_cast<std::size_t>(count)];
  for (std::size_t i = 0; i < choices.Size; ++i) {
    const smaller_networks::TChoice& choice = choices.Entries[i];
    const bool stopped =
        WithTopology<smaller_networks::SmallTopologies>(choice.Topology, [&]<TTopology Topology>() {
          std::array<TPartIndex, MaxNetworkParts> parts{};
          for (int k = 0; k < PartCount(Topology); ++k) {
            const auto at = static_cast<std::size_t>(k);
            parts[at] = sorted[static_cast<std::size_t>(choice.Places[at])];
          }
          return visit.template operator()<Topology>(parts);
        });
    if (stopped) return true;
  }
  return false;
}

}  // namespace kelvaro
