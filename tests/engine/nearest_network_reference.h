#pragma once

// The nearest networks of up to four parts by brute force over a part set too large for the list
// of network_search_reference.h: every network is enumerated once, directly in its one written
// order (nested loops over ascending indices, topology.h), its total evaluated from the formulas
// written out again, with the sums and pairs that many networks share evaluated once; those whose
// totals may be among the nearest are then ranked on their real values, reduced rationals of the
// parts' decimals (network_search_reference.h). Parts of unlimited uses only, every connection.

#include <span>
#include <vector>

#include "search/network_search.h"

namespace kelvaro {

// For each target (standing for its shortest decimal), its `count` best networks of at most four
// parts in ranking order (|value - target|, fewer parts, topology, parts in evaluation order).
std::vector<std::vector<TNetworkResult>> ReferenceNearestNetworks(std::span<const TPart> parts,
                                                                  std::span<const double> targets,
                                                                  std::size_t count);

}  // namespace kelvaro
