#pragma once

// The networks built from a proper sub-multiset of a network's parts: every network of fewer
// parts that uses no value more often than the network does. The parts {a, a, b} hold {a}, {b},
// {a, a} and {a, b}, so a + a + b holds a, b, a + a, a || a, a + b and a || b.
//
// Each is visited once, in its one written order (topology.h): a sub-multiset has at most three
// parts, and a topology of up to three parts is written with the single-part terms of each join
// ascending (R+R+R: p1 <= p2 <= p3; (R||R)+R: p1 <= p2, p3 any), which a permutation of the parts
// keeps once.
//
// visit.template operator()<T>(parts) gets the topology T and the parts (the query's indices) in
// evaluation order, 0 past T's part count, and returns true to stop; ForEachSmallerNetwork
// returns whether a visit stopped it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "search/network.h"
#include "search/topology.h"
#include "search/topology_formula.h"

namespace kelvaro {

namespace smaller_networks {

using TParts = std::array<TPartIndex, MaxNetworkParts>;

// Whether the single-part terms of each of the topology's joins ascend.
template <TTopology Topology>
constexpr bool InWrittenOrder(const TParts& parts) {
  const TShape& shape = EntryOf(Topology).Shape;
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

}  // namespace smaller_networks

template <class TVisit>
bool ForEachSmallerNetwork(const TNetwork& network, const TVisit& visit) {
  using smaller_networks::TParts;
  const int count = PartCount(network.Topology);
  // The parts ascending (an insertion sort of at most four).
  TParts sorted = network.Parts;
  for (std::size_t k = 1; k < static_cast<std::size_t>(count); ++k) {
    for (std::size_t at = k; at > 0 && sorted[at - 1] > sorted[at]; --at)
      std::swap(sorted[at - 1], sorted[at]);
  }
  bool stopped = false;
  // Each mask picks a sub-multiset; of equal values it picks only a leading run, so that each
  // sub-multiset is picked once ({a, a, b}: the first a, never the second alone).
  for (unsigned mask = 1; mask + 1 < (1u << count) && !stopped; ++mask) {
    TParts picked{};
    int size = 0;
    bool leading = true;
    for (int k = 0; k < count; ++k) {
      const bool in = ((mask >> k) & 1u) != 0;
      if (in && k > 0 &&
          sorted[static_cast<std::size_t>(k)] == sorted[static_cast<std::size_t>(k - 1)] &&
          ((mask >> (k - 1)) & 1u) == 0)
        leading = false;
      if (in) picked[static_cast<std::size_t>(size++)] = sorted[static_cast<std::size_t>(k)];
    }
    if (!leading) continue;
    ForEachTopology([&]<TTopology Topology>() {
      if constexpr (PartCount(Topology) < MaxNetworkParts) {
        if (stopped || PartCount(Topology) != size) return;
        // Every distinct order of the picked parts, from ascending on; the written one visited.
        TParts order = picked;
        do {
          if (smaller_networks::InWrittenOrder<Topology>(order) &&
              visit.template operator()<Topology>(order)) {
            stopped = true;
            return;
          }
        } while (std::next_permutation(order.begin(), order.begin() + size));
      }
    });
  }
  return stopped;
}

}  // namespace kelvaro
