#pragma once

// Which networks a search leaves out as dominated: a network is dominated when a network that the
// same query lists is built from a proper sub-multiset of its parts (smaller_networks.h) and is
// at least as near the target. Fewer parts then do as well, so the larger network tells a reader
// nothing: find 4k7 lists 4.7k, not 1 + 4.7k behind it.
//
//   at least as near   |value - target| no larger, exactly (network_decisions.h), whatever the
//                      listing's order; ranked by the worst case, the exact worst percent of
//                      the guaranteed range no larger (network_bounds.h)
//   listed             a topology the query allows, inside its window (edges inside, exactly),
//                      its error finite, and with a worst-case window its whole range inside it
//
// A smaller network's parts are among the network's, so they keep every use count and the count
// of new values the network keeps: those need no check. Dominance is transitive, so a dominated
// network is always dominated by one that is listed itself.
//
// Cost: at most 15 smaller networks a network of four parts (of three: 9), each a double
// evaluation; only those the doubles cannot put certainly farther are decided exactly (with the
// worst case: every one that is listed, two exact evaluations each). The searches ask only about
// networks that would otherwise be kept.

#include <array>
#include <cmath>
#include <optional>

#include "search/exact_decision.h"
#include "search/network.h"
#include "search/network_bounds.h"
#include "search/network_decisions.h"
#include "search/part_table.h"
#include "search/smaller_networks.h"
#include "search/topology.h"

namespace kelvaro {

// What a query lists besides its window, as the dominance rule reads it.
struct TListedNetworks {
  std::array<bool, Topologies.size()>
      Allowed{};                          // each topology, by rank: whether the query allows it
  const TPartCorners* Corners = nullptr;  // with ByWorst or WorstCaseWindow
  const TExactWindow* WorstCaseWindow = nullptr;  // when the query has one
  bool ByWorst = false;                           // nearness by the worst percent
};

class TNetworkDominance {
 public:
  // The tables are the search's; not owned.
  TNetworkDominance(const TPartTable& parts, const TNetworkDecisions& decisions, double target,
                    const TListedNetworks& listed)
      : Parts(parts), Decisions(decisions), Target(target), Listed(listed) {}

  // Whether the network (approximate: its double in the sweep's arithmetic) is dominated.
  bool Dominated(const TNetwork& network, double approximate) const {
    if (PartCount(network.Topology) == 1) return false;
    const double lead = std::fabs(approximate - Target);
    const TLeadSlack& slack = Decisions.DistanceSlack();
    std::optional<TExactFraction> value;  // the network's, once needed
    std::optional<TExactFraction> worst;
    return ForEachSmallerNetwork(network, [&]<TTopology Topology>(const auto& parts) {
      if (!Listed.Allowed[static_cast<std::size_t>(Topology)]) return false;
      const double smaller = Parts.ApproximateTotal<Topology>(parts);
      const double smallerLead = std::fabs(smaller - Target);
      if (!Listed.ByWorst && lead < smallerLead && !slack.MayMeet(lead, smallerLead)) return false;
      if (!Decisions.Takes<Topology>(smaller, parts)) return false;
      const TNetwork candidate{Topology, parts};
      if (Listed.WorstCaseWindow &&
          !Listed.Corners->RangeWithin(candidate, *Listed.WorstCaseWindow))
        return false;
      if (Listed.ByWorst) {
        if (!worst) worst = Listed.Corners->WorstPercent(network);
        return Listed.Corners->WorstPercent(candidate) <= *worst;
      }
      if (smallerLead < lead && !slack.MayMeet(smallerLead, lead)) return true;
      if (!value) value = Decisions.Value(network);
      return CompareErrors(Decisions.Value<Topology>(parts), *value, Decisions.Target()) <= 0;
    });
  }

 private:
  const TPartTable& Parts;
  const TNetworkDecisions& Decisions;
  double Target;
  TListedNetworks Listed;
};

}  // namespace kelvaro
