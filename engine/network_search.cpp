#include "network_search.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <queue>
#include <stdexcept>
#include <utility>

namespace kelvaro {

namespace {

using TIndex = std::uint32_t;
constexpr int IndexBits = 20;
constexpr std::uint64_t IndexMask = (std::uint64_t{1} << IndexBits) - 1;
static_assert(MaxPartValues == std::size_t{1} << IndexBits);

// A listed network in 64 bits: its topology's rank above its three part indices (evaluation
// order, 0 past the part count). Keys order as the ranking's tie-break: fewer parts, topology,
// parts ascending (the parts are ascending, so their indices order as their values).
std::uint64_t NetworkKey(TTopology topology, TIndex p1, TIndex p2, TIndex p3) {
  return std::uint64_t{static_cast<std::uint8_t>(topology)} << (3 * IndexBits) |
         std::uint64_t{p1} << (2 * IndexBits) | std::uint64_t{p2} << IndexBits | p3;
}

TTopology KeyTopology(std::uint64_t key) { return static_cast<TTopology>(key >> (3 * IndexBits)); }
TIndex KeyPart(std::uint64_t key, int position) {
  return static_cast<TIndex>((key >> ((2 - position) * IndexBits)) & IndexMask);
}

// The bits of a non-negative double order as the double does.
std::uint64_t OrderBits(double nonNegative) { return std::bit_cast<std::uint64_t>(nonNegative); }

class TPartTable {
 public:
  explicit TPartTable(std::span<const TPart> parts) {
    Values.reserve(parts.size());
    Extended.reserve(parts.size());
    MaxUses.reserve(parts.size());
    for (const TPart& part : parts) {
      Values.push_back(part.Value);
      Extended.push_back(TExtendedPart::Of(part.Value));
      MaxUses.push_back(part.MaxUses);
    }
  }

  TIndex Size() const { return static_cast<TIndex>(Values.size()); }
  double Value(TIndex index) const { return Values[index]; }

  double Total(TTopology topology, TIndex p1, TIndex p2, TIndex p3) const {
    return NetworkTotal(topology, Extended[p1], Extended[p2], Extended[p3]);
  }

  bool UsesAllowed(TTopology topology, TIndex p1, TIndex p2, TIndex p3) const {
    switch (PartCount(topology)) {
      case 1:
        return MaxUses[p1] >= 1;
      case 2:
        return p1 == p2 ? MaxUses[p1] >= 2 : MaxUses[p1] >= 1 && MaxUses[p2] >= 1;
      default: {
        const auto usesOf = [&](TIndex index) {
          return std::uint32_t{p1 == index} + std::uint32_t{p2 == index} +
                 std::uint32_t{p3 == index};
        };
        return MaxUses[p1] >= usesOf(p1) && MaxUses[p2] >= usesOf(p2) && MaxUses[p3] >= usesOf(p3);
      }
    }
  }

  TNetworkResult Result(std::uint64_t key, double target) const {
    const TTopology topology = KeyTopology(key);
    TNetworkResult result;
    result.Network.Topology = topology;
    const int count = PartCount(topology);
    for (int position = 0; position < count; ++position) {
      result.Network.Parts[static_cast<std::size_t>(position)] = Values[KeyPart(key, position)];
    }
    result.Total = Total(topology, KeyPart(key, 0), KeyPart(key, 1), KeyPart(key, 2));
    result.ErrorPercent = ErrorPercent(result.Total, target);
    result.Exact = result.Total == target;
    return result;
  }

 private:
  std::vector<double> Values;
  std::vector<TExtendedPart> Extended;
  std::vector<std::uint32_t> MaxUses;
};

// How one topology's networks are swept: indices x (outermost), y, z (innermost), each over a
// range of part indices. y's range is [0 or x, x or last], z's is [0 or o, o or last] where o is
// y (three parts) or x (two parts). Every total is non-decreasing in each part, and the range
// bounds are non-decreasing in the index they follow, so for given x and y the least total is at
// z's first index and the greatest at its last, and both are non-decreasing in y. Evaluation
// maps the swept indices onto the parts in evaluation order.
struct TSweepPlan {
  TTopology Topology;
  int Levels;  // 1: z only; 2: x and z; 3: x, y and z
  bool YFromOuter;
  bool YToOuter;
  bool ZFromOuter;
  bool ZToOuter;
  std::array<int, 3> Evaluation;  // part k is swept index Evaluation[k]: 0 x, 1 y, 2 z
};

// The outermost part is the one the target confines most, the innermost is found by binary
// search, and the middle one then spans about a factor of two: R+R+R sweeps its largest part
// outermost (between a third of the target and the target), R||R||R its smallest (between the
// target and three times it), the mixed ones their lone part, then the pair's larger (R+R: the
// pair's sum s makes p2 lie in [s/2, s]) or smaller part (R||R: the pair's value q makes p1 lie in
// [q, 2q]).
constexpr std::array<TSweepPlan, 7> SweepPlans = {{
    {TTopology::Single, 1, false, false, false, false, {2, 0, 0}},
    {TTopology::Series2, 2, false, false, false, true, {2, 0, 0}},
    {TTopology::Parallel2, 2, false, false, true, false, {0, 2, 0}},
    {TTopology::Series3, 3, false, true, false, true, {2, 1, 0}},
    {TTopology::Parallel3, 3, true, false, true, false, {0, 1, 2}},
    {TTopology::ParallelThenSeries, 3, false, false, true, false, {1, 2, 0}},
    {TTopology::SeriesThenParallel, 3, false, false, false, true, {2, 1, 0}},
}};

// Sweeps the networks of one plan around an anchor, handing each one the collector may take to
// collector.Offer(topology, p1, p2, p3, total). collector.Excluded(total) says that a total is
// beyond what the collector takes; it must be monotone on each side of the anchor (once true at
// some distance below or above it, true at every greater distance on that side), which lets a
// whole range of networks go unvisited once its nearest total is excluded.
template <class TCollector>
void Sweep(const TPartTable& parts, const TSweepPlan& plan, double anchor, TCollector& collector) {
  const TIndex last = parts.Size() - 1;
  const auto total = [&](TIndex x, TIndex y, TIndex z) {
    const std::array<TIndex, 3> swept = {x, y, z};
    return parts.Total(plan.Topology, swept[static_cast<std::size_t>(plan.Evaluation[0])],
                       swept[static_cast<std::size_t>(plan.Evaluation[1])],
                       swept[static_cast<std::size_t>(plan.Evaluation[2])]);
  };
  const auto excludedBelow = [&](double value) {
    return value < anchor && collector.Excluded(value);
  };
  const auto excludedAbove = [&](double value) {
    return value > anchor && collector.Excluded(value);
  };

  // z over [first, last] with x and y fixed: from the first total at or above the anchor outwards,
  // each way until a total is excluded.
  const auto sweepInner = [&](TIndex x, TIndex y, TIndex first, TIndex lastZ) {
    TIndex low = first;
    TIndex high = lastZ + 1;
    while (low < high) {
      const TIndex middle = low + (high - low) / 2;
      if (total(x, y, middle) < anchor) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    const auto offer = [&](TIndex z, double value) {
      const std::array<TIndex, 3> swept = {x, y, z};
      const TIndex p1 = swept[static_cast<std::size_t>(plan.Evaluation[0])];
      const int count = PartCount(plan.Topology);
      const TIndex p2 = count >= 2 ? swept[static_cast<std::size_t>(plan.Evaluation[1])] : 0;
      const TIndex p3 = count >= 3 ? swept[static_cast<std::size_t>(plan.Evaluation[2])] : 0;
      if (parts.UsesAllowed(plan.Topology, p1, p2, p3))
        collector.Offer(plan.Topology, p1, p2, p3, value);
    };
    for (TIndex z = low; z <= lastZ; ++z) {
      const double value = total(x, y, z);
      if (collector.Excluded(value)) break;
      offer(z, value);
    }
    for (TIndex z = low; z-- > first;) {
      const double value = total(x, y, z);
      if (collector.Excluded(value)) break;
      offer(z, value);
    }
  };
  const auto zRange = [&](TIndex outer) {
    return std::pair<TIndex, TIndex>{plan.ZFromOuter ? outer : 0, plan.ZToOuter ? outer : last};
  };

  if (plan.Levels == 1) {
    sweepInner(0, 0, 0, last);
    return;
  }
  for (TIndex x = 0; x <= last; ++x) {
    if (plan.Levels == 2) {
      const auto [zFirst, zLast] = zRange(x);
      if (excludedBelow(total(x, 0, zLast)) || excludedAbove(total(x, 0, zFirst))) continue;
      sweepInner(x, 0, zFirst, zLast);
      continue;
    }
    const TIndex yFirst = plan.YFromOuter ? x : 0;
    const TIndex yLast = plan.YToOuter ? x : last;
    const auto least = [&](TIndex y) { return total(x, y, zRange(y).first); };
    const auto greatest = [&](TIndex y) { return total(x, y, zRange(y).second); };
    if (excludedBelow(greatest(yLast)) || excludedAbove(least(yFirst))) continue;
    // The first y whose greatest total is not excluded below the anchor.
    TIndex low = yFirst;
    TIndex high = yLast + 1;
    while (low < high) {
      const TIndex middle = low + (high - low) / 2;
      if (excludedBelow(greatest(middle))) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    for (TIndex y = low; y <= yLast; ++y) {
      if (excludedAbove(least(y))) break;
      const auto [zFirst, zLast] = zRange(y);
      sweepInner(x, y, zFirst, zLast);
    }
  }
}

// The N best networks by the ranking, in a heap whose top is the worst kept.
class TBestCollector {
 public:
  TBestCollector(double target, std::optional<TToleranceWindow> window, std::size_t limit)
      : Target(target), Window(window), Limit(limit) {}

  bool Excluded(double total) const {
    if (Window && !Window->Contains(total)) return true;
    const double error = ErrorPercent(total, Target);
    if (!std::isfinite(error)) return true;
    return Kept.size() == Limit && std::fabs(error) > Kept.top().AbsError;
  }

  void Offer(TTopology topology, TIndex p1, TIndex p2, TIndex p3, double total) {
    const TRanked candidate{std::fabs(ErrorPercent(total, Target)),
                            NetworkKey(topology, p1, p2, p3), total};
    if (Kept.size() < Limit) {
      Kept.push(candidate);
    } else if (Ranks(candidate, Kept.top())) {
      Kept.pop();
      Kept.push(candidate);
    }
  }

  // The kept networks' keys, best first (Error) or by total (Value).
  std::vector<std::uint64_t> TakeKeys(TNetworkOrder order) {
    std::vector<TRanked> ranked;
    ranked.reserve(Kept.size());
    for (; !Kept.empty(); Kept.pop()) ranked.push_back(Kept.top());
    if (order == TNetworkOrder::Error) {
      std::sort(ranked.begin(), ranked.end(), Ranks);
    } else {
      std::sort(ranked.begin(), ranked.end(), [](const TRanked& a, const TRanked& b) {
        return std::pair(a.Total, a.Key) < std::pair(b.Total, b.Key);
      });
    }
    std::vector<std::uint64_t> keys;
    keys.reserve(ranked.size());
    for (const TRanked& entry : ranked) keys.push_back(entry.Key);
    return keys;
  }

 private:
  struct TRanked {
    double AbsError;
    std::uint64_t Key;
    double Total;
  };
  static bool Ranks(const TRanked& a, const TRanked& b) {
    return std::pair(a.AbsError, a.Key) < std::pair(b.AbsError, b.Key);
  }

  double Target;
  std::optional<TToleranceWindow> Window;
  std::size_t Limit;
  std::priority_queue<TRanked, std::vector<TRanked>, decltype(&Ranks)> Kept{&Ranks};
};

// Every network in the window, as a 16-byte sort key each.
class TWindowCollector {
 public:
  TWindowCollector(double target, TToleranceWindow window, TNetworkOrder order)
      : Target(target), Window(window), Order(order) {}

  bool Excluded(double total) const {
    return !Window.Contains(total) || !std::isfinite(ErrorPercent(total, Target));
  }

  void Offer(TTopology topology, TIndex p1, TIndex p2, TIndex p3, double total) {
    const double primary =
        Order == TNetworkOrder::Error ? std::fabs(ErrorPercent(total, Target)) : total;
    Keys.push_back({OrderBits(primary), NetworkKey(topology, p1, p2, p3)});
  }

  std::vector<std::pair<std::uint64_t, std::uint64_t>>& SortedKeys() {
    std::sort(Keys.begin(), Keys.end());
    return Keys;
  }

 private:
  double Target;
  TToleranceWindow Window;
  TNetworkOrder Order;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> Keys;  // (order bits, network key)
};

void CheckQuery(const TNetworkQuery& query) {
  if (query.Parts.size() > MaxPartValues)
    throw std::invalid_argument("more part values than a search can hold");
  for (std::size_t i = 0; i < query.Parts.size(); ++i) {
    const double value = query.Parts[i].Value;
    if (!(std::isfinite(value) && value > 0.0))
      throw std::invalid_argument("a part value is not positive and finite");
    if (i > 0 && !(query.Parts[i - 1].Value < value)) {
      throw std::invalid_argument("part values are not ascending and distinct");
    }
  }
  if (query.MaxResistors < 1 || query.MaxResistors > 3)
    throw std::invalid_argument("resistors must be 1, 2 or 3");
  if (!(std::isfinite(query.Target) && query.Target > 0.0)) {
    throw std::invalid_argument("the target is not positive and finite");
  }
  if (query.Limit == 0 && !query.Window)
    throw std::invalid_argument("listing every network needs a window");
}

template <class TCollector>
void SweepAllowed(const TPartTable& parts, const TNetworkQuery& query, TCollector& collector) {
  if (parts.Size() == 0) return;
  // Excluded grows with the distance from the target, or from the window's nearer bound when the
  // window does not hold the target: the sweep's anchor.
  double anchor = query.Target;
  if (query.Window) {
    if (!(query.Window->Lower <= query.Window->Upper)) return;
    anchor = std::clamp(anchor, query.Window->Lower, query.Window->Upper);
  }
  for (const TSweepPlan& plan : SweepPlans) {
    if (TopologyAllowed(plan.Topology, query.MaxResistors, query.Connections)) {
      Sweep(parts, plan, anchor, collector);
    }
  }
}

}  // namespace

bool TopologyAllowed(TTopology topology, int maxResistors, TConnections connections) {
  if (PartCount(topology) > maxResistors) return false;
  switch (connections) {
    case TConnections::Any:
      return true;
    case TConnections::Series:
      return topology == TTopology::Single || topology == TTopology::Series2 ||
             topology == TTopology::Series3;
    case TConnections::Parallel:
      return topology == TTopology::Single || topology == TTopology::Parallel2 ||
             topology == TTopology::Parallel3;
  }
  return false;
}

void FindNetworks(const TNetworkQuery& query, const TNetworkSink& onResult) {
  CheckQuery(query);
  const TPartTable parts(query.Parts);
  if (query.Limit == 0) {
    TWindowCollector collector(query.Target, *query.Window, query.Order);
    SweepAllowed(parts, query, collector);
    for (const auto& [orderBits, key] : collector.SortedKeys())
      onResult(parts.Result(key, query.Target));
    return;
  }
  TBestCollector collector(query.Target, query.Window, query.Limit);
  SweepAllowed(parts, query, collector);
  for (const std::uint64_t key : collector.TakeKeys(query.Order))
    onResult(parts.Result(key, query.Target));
}

std::vector<TNetworkResult> FindNetworks(const TNetworkQuery& query) {
  std::vector<TNetworkResult> results;
  FindNetworks(query, [&results](const TNetworkResult& result) { results.push_back(result); });
  return results;
}

}  // namespace kelvaro
