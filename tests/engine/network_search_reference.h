#pragma once

// The network search by brute force, as the oracle of FindNetworks: every ordered choice of parts
// in every topology, brought into evaluation order and kept once, each total evaluated from the
// formulas written out again here; then filtered, ranked, cut and ordered by plain sorting. Parts
// are named by their index into the ascending list, as the search names them.

#include <vector>

#include "search/network_search.h"

namespace kelvaro {

struct TReferenceNetwork {
  TNetwork Network;
  double Total;
};

// Every network of at most maxResistors parts in the allowed connections that the parts' uses
// permit, whatever its total.
std::vector<TReferenceNetwork> ReferenceNetworkList(std::span<const TPart> parts, int maxResistors,
                                                    TConnections connections);

// Every listable network of the list with its error for the target, in ranking order.
std::vector<TNetworkResult> ReferenceRanking(const std::vector<TReferenceNetwork>& networks,
                                             double target);

// The results of a query from the ranking of its parts, resistors, connections and target.
std::vector<TNetworkResult> ReferenceSelection(const std::vector<TNetworkResult>& ranking,
                                               const TNetworkQuery& query);

// All three steps.
std::vector<TNetworkResult> ReferenceNetworks(const TNetworkQuery& query);

}  // namespace kelvaro
