#include "search/network_search.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <queue>
#include <string>
#include <utility>

#include "search/error_bound.h"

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

// The sweep is steered by totals evaluated in double arithmetic from double reciprocals, and only
// exact totals decide what is listed. For parts in [MinPartValue, MaxPartValue] nothing in such an
// approximation leaves the normal double range, and every formula adds positive terms only, so an
// approximate total lies within a relative 8 * 2^-53 of the exact stored total. Beyond a margin
// of 2^-40 the approximation therefore decides the exact comparison with certainty.
constexpr double ApproximationMargin = 0x1p-40;

class TPartTable {
 public:
  explicit TPartTable(std::span<const TPart> parts) {
    Values.reserve(parts.size());
    Reciprocals.reserve(parts.size());
    Extended.reserve(parts.size());
    MaxUses.reserve(parts.size());
    for (const TPart& part : parts) {
      Values.push_back(part.Value);
      Reciprocals.push_back(1.0 / part.Value);
      Extended.push_back(TExtendedPart::Of(part.Value));
      MaxUses.push_back(part.MaxUses);
    }
  }

  TIndex Size() const { return static_cast<TIndex>(Values.size()); }
  double Value(TIndex index) const { return Values[index]; }
  double Reciprocal(TIndex index) const { return Reciprocals[index]; }
  const double* FirstValue() const { return Values.data(); }

  double Total(TTopology topology, TIndex p1, TIndex p2, TIndex p3) const {
    return NetworkTotal(topology, Extended[p1], Extended[p2], Extended[p3]);
  }

  double ApproximateTotal(TTopology topology, TIndex p1, TIndex p2, TIndex p3) const {
    switch (topology) {
      case TTopology::Single:
        return Values[p1];
      case TTopology::Series2:
        return Values[p1] + Values[p2];
      case TTopology::Parallel2:
        return 1.0 / (Reciprocals[p1] + Reciprocals[p2]);
      case TTopology::Series3:
        return (Values[p1] + Values[p2]) + Values[p3];
      case TTopology::Parallel3:
        return 1.0 / ((Reciprocals[p1] + Reciprocals[p2]) + Reciprocals[p3]);
      case TTopology::ParallelThenSeries:
        return 1.0 / (Reciprocals[p1] + Reciprocals[p2]) + Values[p3];
      case TTopology::SeriesThenParallel:
        return 1.0 / (1.0 / (Values[p1] + Values[p2]) + Reciprocals[p3]);
    }
    return Values[p1];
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
  std::vector<double> Reciprocals;
  std::vector<TExtendedPart> Extended;
  std::vector<std::uint32_t> MaxUses;
};

// The totals a collector still takes, Low <= total <= High, and the approximate totals beyond
// which an exact total certainly lies outside.
class TAdmission {
 public:
  TAdmission(double low, double high)
      : Low(low),
        High(high),
        LowCut(low * (1.0 - ApproximationMargin)),
        HighCut(high * (1.0 + ApproximationMargin)) {}

  bool Admits(double total) const { return Low <= total && total <= High; }
  bool CertainlyBelow(double approximateTotal) const { return approximateTotal < LowCut; }
  bool CertainlyAbove(double approximateTotal) const { return approximateTotal > HighCut; }

  double Low;
  double High;

 private:
  double LowCut;
  double HighCut;  // +infinity when High is the largest double
};

// How one topology's networks are swept: indices x (outermost), y, z (innermost), each over a
// range of part indices. y's range is [0 or x, x or last], z's is [0 or o, o or last] where o is
// y (three parts) or x (two parts). Every total is non-decreasing in each part (exactly and
// approximately: each double operation rounds monotonically too), and the range bounds are
// non-decreasing in the index they follow, so for given x and y the least total is at z's first
// index and the greatest at its last, both non-decreasing in y; the least total for x is
// non-decreasing in x. Evaluation maps the swept indices onto the parts in evaluation order.
struct TSweepPlan {
  int Levels;  // 1: z only; 2: x and z; 3: x, y and z
  bool YFromOuter;
  bool YToOuter;
  bool ZFromOuter;
  bool ZToOuter;
  std::array<int, 3> Evaluation;  // part k is swept index Evaluation[k]: 0 x, 1 y, 2 z
};

// The outermost part is the one the target confines most, the innermost is found by searching
// the sorted values, and the middle one then spans about a factor of two: R+R+R sweeps its
// largest part outermost (between a third of the target and the target), R||R||R its smallest
// (between the target and three times it), the mixed ones their lone part, then the pair's
// larger (R+R: the pair's sum s puts p2 in [s/2, s]) or smaller part (R||R: the pair's value q
// puts p1 in [q, 2q]).
constexpr TSweepPlan PlanOf(TTopology topology) {
  switch (topology) {
    case TTopology::Single:
      return {1, false, false, false, false, {2, 0, 0}};
    case TTopology::Series2:
      return {2, false, false, false, true, {2, 0, 0}};
    case TTopology::Parallel2:
      return {2, false, false, true, false, {0, 2, 0}};
    case TTopology::Series3:
      return {3, false, true, false, true, {2, 1, 0}};
    case TTopology::Parallel3:
      return {3, true, false, true, false, {0, 1, 2}};
    case TTopology::ParallelThenSeries:
      return {3, false, false, true, false, {1, 2, 0}};
    case TTopology::SeriesThenParallel:
      return {3, false, false, false, true, {2, 1, 0}};
  }
  return {1, false, false, false, false, {2, 0, 0}};
}

double PositiveReciprocal(double value) {
  return value > 0.0 ? 1.0 / value : std::numeric_limits<double>::infinity();
}

// About the value the innermost part needs for the total to meet the anchor, from the outer parts
// x and y: only where the search of the sorted values starts, never what it finds.
template <TTopology Topology>
double NeededInnerValue(const TPartTable& parts, TIndex x, TIndex y, double anchor) {
  switch (Topology) {
    case TTopology::Single:
      return anchor;
    case TTopology::Series2:
      return anchor - parts.Value(x);
    case TTopology::Parallel2:
      return PositiveReciprocal(1.0 / anchor - parts.Reciprocal(x));
    case TTopology::Series3:
      return anchor - parts.Value(x) - parts.Value(y);
    case TTopology::Parallel3:
      return PositiveReciprocal(1.0 / anchor - parts.Reciprocal(x) - parts.Reciprocal(y));
    case TTopology::ParallelThenSeries: {
      const double pair = anchor - parts.Value(x);
      return pair > 0.0 ? PositiveReciprocal(1.0 / pair - parts.Reciprocal(y)) : 0.0;
    }
    case TTopology::SeriesThenParallel:
      return PositiveReciprocal(1.0 / anchor - parts.Reciprocal(x)) - parts.Value(y);
  }
  return anchor;
}

// Sweeps the networks of one topology around an anchor (a total the collector takes, or the
// nearest bound of what it takes), offering each network whose exact total the collector admits
// to collector.Offer(topology, p1, p2, p3, total). The admission only narrows as networks are
// offered; a range of networks is skipped only where approximate totals put it beyond the
// admission with certainty, so every admitted network is offered.
template <TTopology Topology, class TCollector>
void Sweep(const TPartTable& parts, double anchor, TCollector& collector) {
  constexpr TSweepPlan plan = PlanOf(Topology);
  constexpr int count = PartCount(Topology);
  const TIndex last = parts.Size() - 1;
  const auto inEvaluationOrder = [&](TIndex x, TIndex y, TIndex z) {
    const std::array<TIndex, 3> swept = {x, y, z};
    return std::array<TIndex, 3>{swept[plan.Evaluation[0]],
                                 count >= 2 ? swept[plan.Evaluation[1]] : 0,
                                 count >= 3 ? swept[plan.Evaluation[2]] : 0};
  };
  const auto approximate = [&](TIndex x, TIndex y, TIndex z) {
    const auto p = inEvaluationOrder(x, y, z);
    return parts.ApproximateTotal(Topology, p[0], p[1], p[2]);
  };
  const auto visit = [&](TIndex x, TIndex y, TIndex z) {
    const auto p = inEvaluationOrder(x, y, z);
    if (!parts.UsesAllowed(Topology, p[0], p[1], p[2])) return;
    const double total = parts.Total(Topology, p[0], p[1], p[2]);
    if (collector.Admission().Admits(total)) collector.Offer(Topology, p[0], p[1], p[2], total);
  };
  // z over [first, lastZ] with x and y fixed: outwards from about where the totals meet the
  // anchor, each way until the totals are certainly beyond the admission.
  const auto sweepInner = [&](TIndex x, TIndex y, TIndex first, TIndex lastZ) {
    const double* values = parts.FirstValue();
    const double needed = NeededInnerValue<Topology>(parts, x, y, anchor);
    const auto start =
        static_cast<TIndex>(std::lower_bound(values + first, values + lastZ + 1, needed) - values);
    for (TIndex z = start; z <= lastZ; ++z) {
      if (collector.Admission().CertainlyAbove(approximate(x, y, z))) break;
      visit(x, y, z);
    }
    for (TIndex z = start; z-- > first;) {
      if (collector.Admission().CertainlyBelow(approximate(x, y, z))) break;
      visit(x, y, z);
    }
  };
  const auto zRange = [&](TIndex outer) {
    return std::pair<TIndex, TIndex>{plan.ZFromOuter ? outer : 0, plan.ZToOuter ? outer : last};
  };

  if constexpr (plan.Levels == 1) {
    sweepInner(0, 0, 0, last);
  } else if constexpr (plan.Levels == 2) {
    for (TIndex x = 0; x <= last; ++x) {
      const auto [zFirst, zLast] = zRange(x);
      if (collector.Admission().CertainlyAbove(approximate(x, 0, zFirst))) break;
      if (collector.Admission().CertainlyBelow(approximate(x, 0, zLast))) continue;
      sweepInner(x, 0, zFirst, zLast);
    }
  } else {
    for (TIndex x = 0; x <= last; ++x) {
      const TIndex yFirst = plan.YFromOuter ? x : 0;
      const TIndex yLast = plan.YToOuter ? x : last;
      const auto least = [&](TIndex y) { return approximate(x, y, zRange(y).first); };
      const auto greatest = [&](TIndex y) { return approximate(x, y, zRange(y).second); };
      if (collector.Admission().CertainlyAbove(least(yFirst))) break;
      if (collector.Admission().CertainlyBelow(greatest(yLast))) continue;
      // The first y whose greatest total is not certainly below the admission.
      TIndex low = yFirst;
      TIndex high = yLast + 1;
      while (low < high) {
        const TIndex middle = low + (high - low) / 2;
        if (collector.Admission().CertainlyBelow(greatest(middle))) {
          low = middle + 1;
        } else {
          high = middle;
        }
      }
      for (TIndex y = low; y <= yLast; ++y) {
        if (collector.Admission().CertainlyAbove(least(y))) break;
        const auto [zFirst, zLast] = zRange(y);
        sweepInner(x, y, zFirst, zLast);
      }
    }
  }
}

// The admission of a window intersected with that of every total whose error is finite.
TAdmission AdmissionWithin(double target, std::optional<TToleranceWindow> window, double bound) {
  TToleranceWindow range = ValuesWithinError(target, bound);
  if (window) {
    range.Lower = std::max(range.Lower, window->Lower);
    range.Upper = std::min(range.Upper, window->Upper);
  }
  return TAdmission(range.Lower, range.Upper);
}

// The N best networks by the ranking, in a heap whose top is the worst kept. Once N are kept, a
// total is admitted only while its error is no larger than the worst's (an equal error may still
// rank better).
class TBestCollector {
 public:
  TBestCollector(double target, std::optional<TToleranceWindow> window, std::size_t limit)
      : Target(target),
        Window(window),
        Limit(limit),
        Current(AdmissionWithin(target, window, std::numeric_limits<double>::max())) {}

  const TAdmission& Admission() const { return Current; }

  void Offer(TTopology topology, TIndex p1, TIndex p2, TIndex p3, double total) {
    const TRanked candidate{std::fabs(ErrorPercent(total, Target)),
                            NetworkKey(topology, p1, p2, p3), total};
    if (Kept.size() < Limit) {
      Kept.push(candidate);
      if (Kept.size() < Limit) return;
    } else if (Ranks(candidate, Kept.top())) {
      Kept.pop();
      Kept.push(candidate);
    } else {
      return;
    }
    Current = AdmissionWithin(Target, Window, Kept.top().AbsError);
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
  TAdmission Current;
  std::priority_queue<TRanked, std::vector<TRanked>, decltype(&Ranks)> Kept{&Ranks};
};

// Every network in the window, as a 16-byte sort key each.
class TWindowCollector {
 public:
  using TKey = std::pair<std::uint64_t, std::uint64_t>;  // (order value's bits, network key)

  TWindowCollector(double target, TToleranceWindow window, TNetworkOrder order)
      : Target(target),
        Order(order),
        Current(AdmissionWithin(target, window, std::numeric_limits<double>::max())) {}

  const TAdmission& Admission() const { return Current; }

  void Offer(TTopology topology, TIndex p1, TIndex p2, TIndex p3, double total) {
    const double primary =
        Order == TNetworkOrder::Error ? std::fabs(ErrorPercent(total, Target)) : total;
    Keys.push_back({OrderBits(primary), NetworkKey(topology, p1, p2, p3)});
  }

  // The keys in order: counted into about one bucket per eight keys by their order value scaled
  // onto the buckets (a scaling that never decreases as the value grows), placed, and sorted
  // bucket by bucket. Holds the keys twice while it sorts.
  std::vector<TKey> SortedKeys() {
    const auto orderValue = [](const TKey& key) { return std::bit_cast<double>(key.first); };
    double least = std::numeric_limits<double>::infinity();
    double greatest = 0.0;
    for (const TKey& key : Keys) {
      least = std::min(least, orderValue(key));
      greatest = std::max(greatest, orderValue(key));
    }
    const std::size_t buckets = std::max<std::size_t>(Keys.size() / 8, 1);
    double scale = static_cast<double>(buckets) / (greatest - least);
    if (!(greatest > least) || !std::isfinite(scale)) scale = 0.0;
    const auto bucketOf = [&](const TKey& key) {
      return std::min(static_cast<std::size_t>((orderValue(key) - least) * scale), buckets - 1);
    };
    std::vector<std::uint32_t> starts(buckets + 1, 0);
    for (const TKey& key : Keys) ++starts[bucketOf(key) + 1];
    for (std::size_t bucket = 1; bucket <= buckets; ++bucket) starts[bucket] += starts[bucket - 1];
    std::vector<TKey> sorted(Keys.size());
    std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
    for (const TKey& key : Keys) sorted[next[bucketOf(key)]++] = key;
    Keys = {};
    for (std::size_t bucket = 0; bucket < buckets; ++bucket) {
      std::sort(sorted.begin() + starts[bucket], sorted.begin() + starts[bucket + 1]);
    }
    return sorted;
  }

 private:
  double Target;
  TNetworkOrder Order;
  TAdmission Current;
  std::vector<TKey> Keys;
};

void CheckQuery(const TNetworkQuery& query) {
  CheckParts(query.Parts, MaxPartValues);
  if (query.MaxResistors < 1 || query.MaxResistors > 3)
    throw EQueryError("resistors must be 1, 2 or 3");
  if (!(std::isfinite(query.Target) && query.Target > 0.0)) {
    throw EQueryError("the target is not positive and finite");
  }
  if (query.Limit == 0 && !query.Window) throw EQueryError("listing every network needs a window");
}

template <class TCollector>
void SweepAllowed(const TPartTable& parts, const TNetworkQuery& query, TCollector& collector) {
  if (parts.Size() == 0) return;
  // The sweep starts where totals meet the target, or the window's nearer bound when the window
  // does not hold the target.
  double anchor = query.Target;
  if (query.Window) {
    if (!(query.Window->Lower <= query.Window->Upper)) return;
    anchor = std::clamp(anchor, query.Window->Lower, query.Window->Upper);
  }
  const auto sweep = [&]<TTopology Topology>() {
    if (TopologyAllowed(Topology, query.MaxResistors, query.Connections)) {
      Sweep<Topology>(parts, anchor, collector);
    }
  };
  sweep.template operator()<TTopology::Single>();
  sweep.template operator()<TTopology::Series2>();
  sweep.template operator()<TTopology::Parallel2>();
  sweep.template operator()<TTopology::Series3>();
  sweep.template operator()<TTopology::Parallel3>();
  sweep.template operator()<TTopology::ParallelThenSeries>();
  sweep.template operator()<TTopology::SeriesThenParallel>();
}

}  // namespace

void CheckParts(std::span<const TPart> parts, std::size_t maxCount) {
  if (parts.size() > maxCount) {
    throw EQueryError("more than " + std::to_string(maxCount) + " part values");
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const double value = parts[i].Value;
    if (!(MinPartValue <= value && value <= MaxPartValue)) {
      throw EQueryError("a part value lies outside 1e-100..1e100 ohms");
    }
    if (i > 0 && !(parts[i - 1].Value < value)) {
      throw EQueryError("part values are not ascending and distinct");
    }
  }
}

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
