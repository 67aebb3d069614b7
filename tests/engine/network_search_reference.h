#pragma once

// The network search by brute force, as the oracle of FindNetworks: every ordered choice of parts
// in every topology, brought into evaluation order and kept once, each total evaluated from the
// formulas written out again here; then filtered, ranked, cut and ordered by plain sorting.

#include <vector>

#include "network_search.h"

namespace kelvaro {

struct TReferenceNetwork {
  TNetwork Network;
  double Total;
};

// Every network of at most maxResistors parts in the allowed connections that the parts' uses
// permit, whatever its total.
std::vector<TReferenceNetwork> ReferenceNetworkList(std::span<const TPart> parts, int maxResistors,
                                                    TConnections connections);

// The results of a query whose Parts, MaxResistors and Connections made the list.
std::vector<TNetworkResult> ReferenceSelection(const std::vector<TReferenceNetwork>& networks,
                                               const TNetworkQuery& query);

// Both steps.
std::vector<TNetworkResult> ReferenceNetworks(const TNetworkQuery& query);

}  // namespace kelvaro
