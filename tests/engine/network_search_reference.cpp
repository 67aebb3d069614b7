#include "network_search_reference.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace kelvaro {

namespace {

TExtended X(double value) { return TExtended::FromDouble(value); }

double ReferenceTotal(const TNetwork& network, std::span<const TPart> parts) {
  const TExtended one = X(1.0);
  std::array<TExtended, 4> p{};
  for (int i = 0; i < PartCount(network.Topology); ++i) {
    p[static_cast<std::size_t>(i)] = X(parts[network.Parts[static_cast<std::size_t>(i)]].Value);
  }
  const auto parallel = [&](TExtended a, TExtended b) { return one / (a + b); };
  const auto g = [&](std::size_t i) { return one / p[i]; };
  TExtended total = p[0];
  switch (network.Topology) {
    case TTopology::Single:
      total = p[0];
      break;
    case TTopology::Series2:
      total = p[0] + p[1];
      break;
    case TTopology::Parallel2:
      total = parallel(g(0), g(1));
      break;
    case TTopology::Series3:
      total = (p[0] + p[1]) + p[2];
      break;
    case TTopology::Parallel3:
      total = one / ((g(0) + g(1)) + g(2));
      break;
    case TTopology::ParallelThenSeries:
      total = parallel(g(0), g(1)) + p[2];
      break;
    case TTopology::SeriesThenParallel:
      total = parallel(one / (p[0] + p[1]), g(2));
      break;
    case TTopology::Series4:
      total = ((p[0] + p[1]) + p[2]) + p[3];
      break;
    case TTopology::Parallel4:
      total = one / (((g(0) + g(1)) + g(2)) + g(3));
      break;
    case TTopology::ParallelPairThenSeries:
      total = (parallel(g(0), g(1)) + p[2]) + p[3];
      break;
    case TTopology::SeriesPairThenParallel:
      total = one / ((one / (p[0] + p[1]) + g(2)) + g(3));
      break;
    case TTopology::Parallel3ThenSeries:
      total = one / ((g(0) + g(1)) + g(2)) + p[3];
      break;
    case TTopology::Series3ThenParallel:
      total = parallel(one / ((p[0] + p[1]) + p[2]), g(3));
      break;
    case TTopology::ParallelPairsInSeries:
      total = parallel(g(0), g(1)) + parallel(g(2), g(3));
      break;
    case TTopology::SeriesPairsInParallel:
      total = parallel(one / (p[0] + p[1]), one / (p[2] + p[3]));
      break;
    case TTopology::SeriesThenParallelThenSeries:
      total = parallel(one / (p[0] + p[1]), g(2)) + p[3];
      break;
    case TTopology::ParallelThenSeriesThenParallel:
      total = parallel(one / (parallel(g(0), g(1)) + p[2]), g(3));
      break;
  }
  return total.RoundToDouble();
}

// The one way of writing a network of these parts (indices into ascending values, as many as
// the topology takes), chosen in this order.
TNetwork InEvaluationOrder(TTopology topology, const std::array<TPartIndex, 4>& chosen) {
  TNetwork network{topology, {}};
  auto& parts = network.Parts;
  const int count = PartCount(topology);
  std::copy(chosen.begin(), chosen.begin() + count, parts.begin());
  // Ascending parts from..to - 1, by exchanges (at most four parts).
  const auto sort = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      for (std::size_t j = i + 1; j < to; ++j) {
        if (parts[j] < parts[i]) std::swap(parts[i], parts[j]);
      }
    }
  };
  switch (topology) {
    case TTopology::Single:
      break;
    case TTopology::Series2:
    case TTopology::Parallel2:
    case TTopology::Series3:
    case TTopology::Parallel3:
    case TTopology::Series4:
    case TTopology::Parallel4:
      sort(0, static_cast<std::size_t>(count));
      break;
    case TTopology::ParallelThenSeries:
    case TTopology::SeriesThenParallel:
    case TTopology::SeriesThenParallelThenSeries:
    case TTopology::ParallelThenSeriesThenParallel:
      sort(0, 2);
      break;
    case TTopology::ParallelPairThenSeries:
    case TTopology::SeriesPairThenParallel:
      sort(0, 2);
      sort(2, 4);
      break;
    case TTopology::Parallel3ThenSeries:
    case TTopology::Series3ThenParallel:
      sort(0, 3);
      break;
    case TTopology::ParallelPairsInSeries:
    case TTopology::SeriesPairsInParallel:
      sort(0, 2);
      sort(2, 4);
      if (std::pair(parts[2], parts[3]) < std::pair(parts[0], parts[1])) {
        std::swap(parts[0], parts[2]);
        std::swap(parts[1], parts[3]);
      }
      break;
  }
  return network;
}

bool UsesPermit(const TNetwork& network, std::span<const TPart> parts) {
  std::map<TPartIndex, std::uint32_t> used;
  for (int i = 0; i < PartCount(network.Topology); ++i)
    ++used[network.Parts[static_cast<std::size_t>(i)]];
  return std::all_of(used.begin(), used.end(),
                     [&](const auto& entry) { return entry.second <= parts[entry.first].MaxUses; });
}

auto RankKey(const TNetworkResult& result) {
  return std::tuple(std::fabs(result.ErrorPercent), result.Network.Topology, result.Network.Parts);
}

}  // namespace

std::vector<TReferenceNetwork> ReferenceNetworkList(std::span<const TPart> parts, int maxResistors,
                                                    TConnections connections) {
  const auto count = static_cast<TPartIndex>(parts.size());
  std::set<std::pair<TTopology, std::array<TPartIndex, MaxNetworkParts>>> seen;
  std::vector<TReferenceNetwork> networks;
  for (const TTopology topology : Topologies) {
    if (!TopologyAllowed(topology, maxResistors, connections)) continue;
    const int partCount = PartCount(topology);
    // Every ordered choice of partCount parts, as the digits of a number in base count.
    std::size_t choices = 1;
    for (int i = 0; i < partCount; ++i) choices *= count;
    for (std::size_t choice = 0; choice < choices; ++choice) {
      std::array<TPartIndex, 4> chosen{};
      std::size_t rest = choice;
      for (int i = 0; i < partCount; ++i) {
        chosen[static_cast<std::size_t>(i)] = static_cast<TPartIndex>(rest % count);
        rest /= count;
      }
      const TNetwork network = InEvaluationOrder(topology, chosen);
      if (!UsesPermit(network, parts)) continue;
      if (!seen.insert({network.Topology, network.Parts}).second) continue;
      networks.push_back({network, ReferenceTotal(network, parts)});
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
    if (query.Limit > 0 && results.size() == query.Limit) break;
    if (query.Window &&
        !(query.Window->Lower <= result.Total && result.Total <= query.Window->Upper)) {
      continue;
    }
    results.push_back(result);
  }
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
