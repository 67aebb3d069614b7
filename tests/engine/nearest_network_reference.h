#pragma once

// The nearest networks of up to four parts by brute force over a part set too large for the list
// of network_search_reference.h: every network is enumerated once, directly in its one written
// order (nested loops over ascending indices, topology.h), its total evaluated from the formulas
// written out again, with the sums and pairs that many networks share evaluated once. Parts of
// unlimited uses only, every connection.

#include <span>
#include <vector>

#include "search/network_search.h"

namespace kelvaro {

// For each target, its `count` best networks of at most four parts in ranking order (|error|,
// fewer parts, topology, parts in evaluation order).
std::vector<std::vector<TNetworkResult>> ReferenceNearestNetworks(std::span<const TPart> parts,
                                                                  std::span<const double> targets,
                                                                  std::size_t count);

}  // namespace kelvaro
