/*
 * Lists networks by trying every index triple in every topology, then ranks them for a target and
 * picks out what a query asks for. Each triple is put into one standard form, checked against the
 * parts' allowed uses and recorded in a set, so every network is evaluated once. The list does not
 * depend on the target and a ranking does not depend on window, limit or order, so a caller can
 * reuse both over many queries. ReferenceNetworks chains the three steps for a single query.
 */
#include "network_search_reference.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace kelvaro {

namespace {

TExtended X(double value) { return TExtended::FromDouble(value); }

// All arithmetic stays in extended precision and is rounded to double once, at the end. The
// brackets fix the order of the operations, which can decide the last bit. All three parts are
// read whatever the topology, so unused positions must hold a valid index.
double ReferenceTotal(const TNetwork& network, std::span<const TPart> parts) {
  const TExtended one = X(1.0);
  const TExtended p1 = X(parts[network.Parts[0]].Value);
  const TExtended p2 = X(parts[network.Parts[1]].Value);
  const TExtended p3 = X(parts[network.Parts[2]].Value);
  TExtended total = p1;
  switch (network.Topology) {
    case TTopology::Single:
      total = p1;
      break;
    case TTopology::Series2:
      total = p1 + p2;
      break;
    case TTopology::Parallel2:
      total = one / (one / p1 + one / p2);
      break;
    case TTopology::Series3:
      total = (p1 + p2) + p3;
      break;
    case TTopology::Parallel3:
      total = one / ((one / p1 + one / p2) + one / p3);
      break;
    case TTopology::ParallelThenSeries:
      total = one / (one / p1 + one / p2) + p3;
      break;
    case TTopology::SeriesThenParallel:
      total = one / (one / (p1 + p2) + one / p3);
      break;
  }
  return total.RoundToDouble();
}

// The one way of writing a network of these parts (indices into ascending values), chosen in this
// order.
TNetwork InEvaluationOrder(TTopology topology, TPartIndex a, TPartIndex b, TPartIndex c) {
  // Unused positions become 0, so the triples (2, 1, 3) and (2, 0, 0) give the same Single network
  // and the set can drop one.
  TNetwork network{topology, {a, b, c}};
  auto& parts = network.Parts;
  switch (PartCount(topology)) {
    case 1:
      parts[1] = parts[2] = 0;
      break;
    case 2:
      parts[2] = 0;
      std::sort(parts.begin(), parts.begin() + 2);
      break;
    default:
      // Parts of a pure series or parallel network can all swap places. In the mixed ones only the
      // first two can, since the third has a role of its own: (2, 0, 1) becomes (0, 1, 2) for
      // Series3 but (0, 2, 1) for ParallelThenSeries.
      if (topology == TTopology::Series3 || topology == TTopology::Parallel3) {
        std::sort(parts.begin(), parts.end());
      } else {
        std::sort(parts.begin(), parts.begin() + 2);
      }
  }
  return network;
}

// Counts only the positions the topology uses; the zeros filling the rest would otherwise count as
// uses of part 0.
bool UsesPermit(const TNetwork& network, std::span<const TPart> parts) {
  std::map<TPartIndex, std::uint32_t> used;
  for (int i = 0; i < PartCount(network.Topology); ++i)
    ++used[network.Parts[static_cast<std::size_t>(i)]];
  return std::all_of(used.begin(), used.end(),
                     [&](const auto& entry) { return entry.second <= parts[entry.first].MaxUses; });
}

// Compares the size of the error without its sign, so 100 and 200 tie for a target of 150.
// Topology and indices then settle every tie between different networks, which makes the order
// independent of how std::sort treats equals.
auto RankKey(const TNetworkResult& result) {
  return std::tuple(std::fabs(result.ErrorPercent), result.Network.Topology, result.Network.Parts);
}

}  // namespace

std::vector<TReferenceNetwork> ReferenceNetworkList(std::span<const TPart> parts, int maxResistors,
                                                    TConnections connections) {
  const auto count = static_cast<TPartIndex>(parts.size());
  std::set<std::pair<TTopology, std::array<TPartIndex, 3>>> seen;
  std::vector<TReferenceNetwork> networks;
  for (TPartIndex a = 0; a < count; ++a) {
    for (TPartIndex b = 0; b < count; ++b) {
      for (TPartIndex c = 0; c < count; ++c) {
        for (const TTopology topology : Topologies) {
          if (!TopologyAllowed(topology, maxResistors, connections)) continue;
          const TNetwork network = InEvaluationOrder(topology, a, b, c);
          if (!UsesPermit(network, parts)) continue;
          if (!seen.insert({network.Topology, network.Parts}).second) continue;
          networks.push_back({network, ReferenceTotal(network, parts)});
        }
      }
    }
  }
  return networks;
}

std::vector<TNetworkResult> ReferenceRanking(const std::vector<TReferenceNetwork>& networks,
                                             double target) {
  std::vector<TNetworkResult> ranking;
  const TExtended exactTarget = X(target);
  for (const TReferenceNetwork& network : networks) {
    const double error =
        ((X(network.Total) - exactTarget) / exactTarget * X(100.0)).RoundToDouble();
    // Besides dropping unlistable networks, this keeps NaN out of the sort key, where it would
    // break the ordering std::sort relies on.
    if (!std::isfinite(network.Total) || !std::isfinite(error)) continue;
    ranking.push_back({network.Network, network.Total, error, network.Total == target});
  }
  std::sort(ranking.begin(), ranking.end(), [](const TNetworkResult& a, const TNetworkResult& b) {
    return RankKey(a) < RankKey(b);
  });
  return ranking;
}

std::vector<TNetworkResult> ReferenceSelection(const std::vector<TNetworkResult>& ranking,
                                               const TNetworkQuery& query) {
  std::vector<TNetworkResult> results;
  for (const TNetworkResult& result : ranking) {
    // The ranking runs from the smallest error up, so stopping at the limit keeps the closest
    // networks inside the window. A limit of 0 means no cut.
    if (query.Limit > 0 && results.size() == query.Limit) break;
    if (query.Window &&
        !(query.Window->Lower <= result.Total && result.Total <= query.Window->Upper)) {
      continue;
    }
    results.push_back(result);
  }
  // Sorting by value comes after the cut: it changes how the kept networks are listed, not which
  // ones are kept.
  if (query.Order == TNetworkOrder::Value) {
    std::sort(results.begin(), results.end(), [](const TNetworkResult& a, const TNetworkResult& b) {
      return std::tuple(a.Total, a.Network.Topology, a.Network.Parts) <
             std::tuple(b.Total, b.Network.Topology, b.Network.Parts);
    });
  }
  return results;
}

std::vector<TNetworkResult> ReferenceNetworks(const TNetworkQuery& query) {
  return ReferenceSelection(
      ReferenceRanking(ReferenceNetworkList(query.Parts, query.MaxResistors, query.Connections),
                       query.Target),
      query);
}

}  // namespace kelvaro
