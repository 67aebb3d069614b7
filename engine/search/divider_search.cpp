#include "search/divider_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <span>
#include <tuple>
#include <utility>

#include "search/admission.h"
#include "search/new_value_order.h"
#include "search/part_table.h"
#include "search/search_driver.h"
#include "search/topology_formula.h"

namespace kelvaro {

namespace {

static_assert(MaxDividerPartValues == TLegKey::MaxParts);
using TLegId = TLegKey::TWord;

// The topologies of a leg, whose ranks fit the key's two bits.
inline constexpr std::array<TTopology, 3> LegTopologies = {TTopology::Single, TTopology::Series2,
                                                           TTopology::Parallel2};
static_assert(std::ranges::all_of(LegTopologies, [](TTopology topology) {
  return static_cast<int>(topology) < 4 && PartCount(topology) <= 2;
}));

int LegPartCount(TLegId id) { return PartCount(TLegKey::Topology(id)); }

// The sweep runs on approximate leg totals (part_table.h), each within a relative 2^-50 of the
// stored total. The ratio of two stored totals lies within a relative 2^-52 of the true quotient
// r2 / (r1 + r2), and the bounds on r1 below are computed in double within a few 2^-53 of their
// true values. ApproximationMargin and ComplementMargin exceed all of these together, so an r1
// beyond them certainly gives a ratio (or an impedance) outside what is admitted.
constexpr double ComplementMargin = 0x1p-48;

// r1 = r2 (1 - ratio) / ratio is the upper leg that gives the ratio with r2. The ratio falls as r1
// grows, with a slope relative to the ratio of (1 - ratio) times that of r1, hence the margin
// growing as the ratio nears 1.
double UpperLegFactorBelow(double highestRatio) {
  if (!(highestRatio < 1.0)) return 0.0;
  const double complement = 1.0 - highestRatio;
  const double margin = ApproximationMargin + ComplementMargin / complement;
  return margin >= 1.0 ? 0.0 : complement / highestRatio * (1.0 - margin);
}
double UpperLegFactorAbove(double lowestRatio) {
  if (!(lowestRatio > 0.0)) return std::numeric_limits<double>::infinity();
  // A ratio that rounds to 1 needs r1 below about 2^-53 r2.
  if (!(lowestRatio < 1.0)) return ComplementMargin;
  const double complement = 1.0 - lowestRatio;
  return complement / lowestRatio * (1.0 + ApproximationMargin + ComplementMargin / complement);
}

// Every leg the parts' own uses permit, as its coarse key above its id, in ascending order. The
// coarse key is the upper 32 bits of the leg's approximate total (positive doubles order as their
// bits, so the key never decreases as the total grows): a leg's approximate total lies in
// [KeyFloor(key), KeyFloor(key + 1)), a relative width of 2^-20. Sorting is by counting into
// buckets of the key's upper bits, then a radix sort of each bucket; the 8 bytes of each leg and
// a bucket's worth of scratch are held. The monitor follows the building as a phase whose steps
// are the parts, twice (the legs are enumerated to be counted, then to be placed), and the
// buckets.
class TLegTable {
 public:
  TLegTable(std::span<const TPart> parts, int legParts, TNewValues newValues,
            TSearchMonitor& monitor)
      : Parts(parts, true, newValues), LegParts(legParts) {
    if (Parts.Size() > 0) {
      SortLegs(monitor);
    } else {
      monitor.BeginPhase(TSearchPhase::BuildingLegs, 0);
    }
  }

  std::size_t Count() const { return LegCount; }
  std::uint32_t Key(std::size_t index) const {
    return static_cast<std::uint32_t>(Legs[index] >> 32);
  }
  TLegId Id(std::size_t index) const { return static_cast<TLegId>(Legs[index]); }

  // The first index from `from` on whose key is at least `key` (the keys ascend). A leg is below
  // the key exactly when its 64 bits are below the key's shifted up, so four legs at a time are
  // compared without branching: the sweep moves mostly a step or two for each lower leg, a
  // number a branch per leg would mispredict.
  std::size_t FirstKeyAtLeast(std::size_t from, std::uint32_t key) const {
    const std::uint64_t bound = std::uint64_t{key} << 32;
    while (from + 4 <= LegCount) {
      const auto below =
          static_cast<std::size_t>(int{Legs[from] < bound} + int{Legs[from + 1] < bound} +
                                   int{Legs[from + 2] < bound} + int{Legs[from + 3] < bound});
      from += below;
      if (below < 4) return from;
    }
    while (from < LegCount && Legs[from] < bound) ++from;
    return from;
  }

  static std::uint32_t CoarseKey(double nonNegative) {
    return static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(nonNegative) >> 32);
  }
  static double KeyFloor(std::uint32_t key) {
    return std::bit_cast<double>(std::uint64_t{key} << 32);
  }

  double ApproximateTotal(TLegId id) const {
    return WithTopology<LegTopologies>(TLegKey::Topology(id), [&]<TTopology Topology>() {
      return Parts.ApproximateTotal<Topology>(PartsOf(id));
    });
  }

  double Total(TLegId id) const {
    return WithTopology<LegTopologies>(TLegKey::Topology(id), [&]<TTopology Topology>() {
      return Parts.Total<Topology>(PartsOf(id));
    });
  }

  // Whether the parts of both legs together stay within their uses.
  bool UsesAllowed(TLegId upper, TLegId lower) const {
    std::array<TPartIndex, 4> used{};
    std::size_t count = 0;
    for (const TLegId id : {upper, lower}) {
      for (int position = 0; position < LegPartCount(id); ++position) {
        used[count++] = TLegKey::Part(id, position);
      }
    }
    return Parts.UsesAllowed(std::span<const TPartIndex>(used.data(), count));
  }

  TDividerResult Result(TLegId upper, TLegId lower, double targetRatio) const {
    TDividerResult result;
    result.Upper = TLegKey::Network(upper);
    result.Lower = TLegKey::Network(lower);
    result.UpperTotal = Total(upper);
    result.LowerTotal = Total(lower);
    result.Ratio = DividerRatio(result.UpperTotal, result.LowerTotal);
    result.ErrorPercent = ErrorPercent(result.Ratio, targetRatio);
    result.Impedance = DividerImpedance(result.UpperTotal, result.LowerTotal);
    result.Exact = result.Ratio == targetRatio;
    return result;
  }

 private:
  static std::array<TPartIndex, 2> PartsOf(TLegId id) {
    return {TLegKey::Part(id, 0), TLegKey::Part(id, 1)};
  }

  // Visits every leg, telling the monitor of each first part from firstStep on.
  template <class TVisit>
  void ForEachLeg(TSearchMonitor& monitor, std::uint64_t firstStep, const TVisit& visit) const {
    const TPartIndex count = Parts.Size();
    for (TPartIndex p1 = 0; p1 < count; ++p1) {
      monitor.At(firstStep + p1);
      if (Parts.Uses(p1) == 0) continue;
      visit(TLegKey::Key(TTopology::Single, {p1, 0}));
      if (LegParts < 2) continue;
      for (TPartIndex p2 = p1; p2 < count; ++p2) {
        if (Parts.Uses(p2) == 0 || (p2 == p1 && Parts.Uses(p1) < 2)) continue;
        visit(TLegKey::Key(TTopology::Series2, {p1, p2}));
        visit(TLegKey::Key(TTopology::Parallel2, {p1, p2}));
      }
    }
  }

  void SortLegs(TSearchMonitor& monitor) {
    // Every leg lies between half the least part (two in parallel) and twice the greatest (two in
    // series); the margin covers the approximation.
    const std::uint32_t least = CoarseKey(Parts.Value(0) * 0.5 * (1.0 - ApproximationMargin));
    const std::uint32_t greatest =
        CoarseKey(Parts.Value(Parts.Size() - 1) * 2.0 * (1.0 + ApproximationMargin));
    const int keyBits = static_cast<int>(std::bit_width(greatest - least));
    const auto relativeKey = [least](std::uint64_t leg) {
      return static_cast<std::uint32_t>(leg >> 32) - least;
    };
    // First by the upper bits of the key into buckets of about 64 legs, at most 1,024 of them so
    // that placing the legs writes only a few streams: the legs are enumerated twice, counted and
    // then placed.
    const std::size_t values = Parts.Size();
    const std::size_t estimate = LegParts == 2 ? values * values : values;
    const int bucketBits = std::min(static_cast<int>(std::bit_width(estimate / 64)), 10);
    const int bucketShift = std::max(keyBits - bucketBits, 0);
    const std::size_t buckets = std::size_t{1} << bucketBits;
    monitor.BeginPhase(TSearchPhase::BuildingLegs, 2 * values + buckets);
    std::vector<std::uint32_t> starts(buckets + 1, 0);
    std::size_t count = 0;
    ForEachLeg(monitor, 0, [&](TLegId id) {
      ++starts[((CoarseKey(ApproximateTotal(id)) - least) >> bucketShift) + 1];
      ++count;
    });
    for (std::size_t bucket = 1; bucket < starts.size(); ++bucket) {
      starts[bucket] += starts[bucket - 1];
    }
    // Written before it is read: left uninitialised, each page costs only when first written.
    Legs = std::make_unique_for_overwrite<std::uint64_t[]>(count);
    LegCount = count;
    std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
    ForEachLeg(monitor, values, [&](TLegId id) {
      const std::uint64_t leg = std::uint64_t{CoarseKey(ApproximateTotal(id))} << 32 | id;
      Legs[next[relativeKey(leg) >> bucketShift]++] = leg;
    });
    // Then each bucket, small enough to stay in cache, by the lower bits of the key with
    // least-significant-digit passes of at most 8 bits.
    const int passes = (bucketShift + 7) / 8;
    std::uint32_t largest = 0;
    for (std::size_t bucket = 0; bucket + 1 < starts.size(); ++bucket) {
      largest = std::max(largest, starts[bucket + 1] - starts[bucket]);
    }
    std::vector<std::uint64_t> scratch(largest);
    std::array<std::uint32_t, 256> counts{};
    for (std::size_t bucket = 0; bucket + 1 < starts.size(); ++bucket) {
      monitor.At(2 * values + bucket);
      std::uint64_t* from = Legs.get() + starts[bucket];
      const std::size_t size = starts[bucket + 1] - starts[bucket];
      if (size <= 16) {
        std::sort(from, from + size);
        continue;
      }
      std::uint64_t* to = scratch.data();
      for (int pass = 0; pass < passes; ++pass) {
        const int digitBits = (bucketShift + passes - 1) / passes;
        const int shift = pass * digitBits;
        const std::uint32_t mask = (std::uint32_t{1} << digitBits) - 1;
        const auto digit = [&](std::uint64_t leg) { return (relativeKey(leg) >> shift) & mask; };
        counts.fill(0);
        for (std::size_t i = 0; i < size; ++i) ++counts[digit(from[i])];
        std::uint32_t start = 0;
        for (auto& slot : counts) start += std::exchange(slot, start);
        for (std::size_t i = 0; i < size; ++i) to[counts[digit(from[i])]++] = from[i];
        std::swap(from, to);
      }
      if (from != Legs.get() + starts[bucket])
        std::copy(from, from + size, Legs.get() + starts[bucket]);
    }
  }

  TPartTable Parts;
  int LegParts;
  std::unique_ptr<std::uint64_t[]> Legs;
  std::size_t LegCount = 0;
};

// The ratios a collector still takes, and the factors that turn a lower leg into the range of
// upper legs that may give them.
class TRatioAdmission : public TAdmission {
 public:
  explicit TRatioAdmission(TToleranceWindow admitted)
      : TAdmission(admitted),
        FactorBelow(UpperLegFactorBelow(admitted.Upper)),
        FactorAbove(UpperLegFactorAbove(admitted.Lower)) {}

  // Upper legs below this give a ratio above the admitted ones, for a lower leg of total r2.
  double LeastUpperLeg(double r2) const { return r2 * FactorBelow; }
  // Upper legs above this give a ratio below the admitted ones.
  double GreatestUpperLeg(double r2) const { return r2 * FactorAbove; }

 private:
  double FactorBelow;
  double FactorAbove;
};

// A divider as its collectors keep it: 24 bytes.
struct TRankedDivider {
  double AbsError;
  double Impedance;
  TLegId Upper;
  TLegId Lower;

  int Parts() const { return LegPartCount(Upper) + LegPartCount(Lower); }
};

bool RanksBefore(const TRankedDivider& a, const TRankedDivider& b) {
  return std::tuple(a.AbsError, a.Parts(), a.Impedance, a.Upper, a.Lower) <
         std::tuple(b.AbsError, b.Parts(), b.Impedance, b.Upper, b.Lower);
}

// An order of dividers: the ranking, or by impedance with equal impedances in ranking order.
class TDividerListOrder {
 public:
  using TEntry = TRankedDivider;

  explicit TDividerListOrder(bool byImpedance) : ByImpedance(byImpedance) {}

  static const TEntry& Entry(const TRankedDivider& candidate) { return candidate; }
  bool Before(const TEntry& a, const TEntry& b) const {
    if (ByImpedance && a.Impedance != b.Impedance) return a.Impedance < b.Impedance;
    return RanksBefore(a, b);
  }
  double Lead(const TEntry& entry) const { return ByImpedance ? entry.Impedance : entry.AbsError; }

 private:
  bool ByImpedance;
};

// Every lower leg r2 in ascending order with the upper legs r1 that may give an admitted ratio
// (and impedance): r1 lies in a range proportional to r2, so its start moves through the sorted
// legs mostly forwards. The range is first taken over whole coarse keys (from the bounds of r2's
// key), then each leg in it is checked against the range from r2's approximate total, and only
// then evaluated exactly; the query's Keeps is asked last. Its steps are the lower legs.
template <class TCollector>
void SweepLegPairs(const TLegTable& legs, const TDividerQuery& query, TCollector& collector,
                   TSearchMonitor& monitor) {
  const double targetRatio = query.TargetRatio;
  const std::optional<TImpedanceBounds>& impedance = query.Impedance;
  const std::size_t count = legs.Count();
  const double leastImpedance = impedance ? impedance->Min * (1.0 - ApproximationMargin) : 0.0;
  const double greatestImpedance = impedance ? impedance->Max * (1.0 + ApproximationMargin)
                                             : std::numeric_limits<double>::infinity();
  const auto upperLegs = [&](double r2Low, double r2High) {
    return std::pair(
        std::max({collector.Admission().LeastUpperLeg(r2Low), leastImpedance - r2High, 0.0}),
        std::min(collector.Admission().GreatestUpperLeg(r2High), greatestImpedance - r2Low));
  };
  if (count == 0) return;
  const double beyondLegs = TLegTable::KeyFloor(legs.Key(count - 1) + 1);
  std::size_t start = 0;
  for (std::size_t lower = 0; lower < count; ++lower) {
    monitor.At(lower);
    const std::uint32_t lowerKey = legs.Key(lower);
    const double r2Low = TLegTable::KeyFloor(lowerKey);
    if (r2Low > greatestImpedance) break;  // r1 + r2 > r2 for every r1
    // The least upper leg the ratios allow only grows with r2 (and as the admission narrows).
    if (collector.Admission().LeastUpperLeg(r2Low) >= beyondLegs) break;
    const auto [leastOfKey, greatestOfKey] = upperLegs(r2Low, TLegTable::KeyFloor(lowerKey + 1));
    if (!(leastOfKey <= greatestOfKey)) continue;
    const std::uint32_t leastKey = TLegTable::CoarseKey(leastOfKey);
    std::uint32_t greatestKey = TLegTable::CoarseKey(greatestOfKey);
    start = legs.FirstKeyAtLeast(start, leastKey);
    while (start > 0 && legs.Key(start - 1) >= leastKey) --start;
    if (start == count || legs.Key(start) > greatestKey) continue;

    const TLegId lowerId = legs.Id(lower);
    const double r2 = legs.ApproximateTotal(lowerId);
    auto [least, greatest] = upperLegs(r2, r2);
    double lowerTotal = 0.0;  // evaluated with the first upper leg in range
    for (std::size_t upper = start; upper < count && legs.Key(upper) <= greatestKey; ++upper) {
      // One lower leg may try millions of upper legs while the admission is wide.
      monitor.Tick();
      const TLegId upperId = legs.Id(upper);
      const double r1 = legs.ApproximateTotal(upperId);
      if (r1 < least || r1 > greatest || !legs.UsesAllowed(upperId, lowerId)) continue;
      if (lowerTotal == 0.0) lowerTotal = legs.Total(lowerId);
      const double upperTotal = legs.Total(upperId);
      const double ratio = DividerRatio(upperTotal, lowerTotal);
      if (!collector.Admission().Admits(ratio)) continue;
      const double total = DividerImpedance(upperTotal, lowerTotal);
      if (impedance && !(impedance->Min <= total && total <= impedance->Max)) continue;
      if (query.Keeps && !query.Keeps(TLegKey::Network(upperId), TLegKey::Network(lowerId)))
        continue;
      collector.Offer(
          TRankedDivider{std::fabs(ErrorPercent(ratio, targetRatio)), total, upperId, lowerId});
      greatest = upperLegs(r2, r2).second;
      greatestKey = TLegTable::CoarseKey(greatest);
    }
  }
}

bool NothingAdmitted(const TDividerQuery& query) {
  return (query.Window && !(query.Window->Lower <= query.Window->Upper)) ||
         (query.Impedance && !(query.Impedance->Min <= query.Impedance->Max));
}

// The query, once it is seen to keep the rules (divider_search.h).
const TDividerQuery& CheckedQuery(const TDividerQuery& query) {
  CheckParts(query.Parts, MaxDividerPartValues);
  if (query.LegParts < 1 || query.LegParts > 2) throw EQueryError("legs must be 1 or 2");
  if (!(query.TargetRatio > 0.0 && query.TargetRatio < 1.0)) {
    throw EQueryError("the ratio is not between 0 and 1");
  }
  if (query.Limit == 0 && !query.Window) {
    throw EQueryError("listing every divider needs a window");
  }
  return query;
}

// The divider search as the driver (search_driver.h) runs it: the table of legs built as it is
// constructed, then one pass, a step per lower leg.
// A query, and the count of distinct new values its pairs take: {0, MaxNew}, or for each run of
// --sort new one count (new_value_order.h).
struct TCountedQuery {
  const TDividerQuery& Query;
  TNewValues NewValues;
};

class TDividerSearch {
 public:
  using TAdmission = TRatioAdmission;
  using TResult = TDividerResult;
  static constexpr int PreparingPhases = 1;

  // No leg is formed when the window or the impedance bounds admit nothing.
  TDividerSearch(const TCountedQuery& counted, TSearchMonitor& monitor)
      : Query(CheckedQuery(counted.Query)),
        Legs(NothingAdmitted(Query) ? std::span<const TPart>() : Query.Parts, Query.LegParts,
             counted.NewValues, monitor) {}

  TRatioAdmission AdmissionFor(double bound) const {
    return TRatioAdmission(AdmittedRange(Query.TargetRatio, Query.Window, bound));
  }
  static TDividerListOrder Ranking() { return TDividerListOrder(false); }
  TDividerListOrder Listing() const {
    return TDividerListOrder(Query.Order == TDividerOrder::Impedance);
  }
  bool ListsByRank() const { return Query.Order == TDividerOrder::Error; }
  double ListingLead(const TDividerResult& result) const {
    return Query.Order == TDividerOrder::Impedance ? result.Impedance
                                                   : std::fabs(result.ErrorPercent);
  }

  TDividerResult Result(const TRankedDivider& entry) const {
    return Legs.Result(entry.Upper, entry.Lower, Query.TargetRatio);
  }

  static int Passes() { return 1; }
  std::uint64_t Steps(int /*pass*/) const { return Legs.Count(); }

  template <class TCollector>
  void Sweep(int /*pass*/, TCollector& collector, TSearchMonitor& monitor) const {
    SweepLegPairs(Legs, Query, collector, monitor);
  }

 private:
  const TDividerQuery& Query;
  TLegTable Legs;
};

}  // namespace

void FindDividers(const TDividerQuery& query, const TDividerSink& onResult,
                  const TSearchHooks& hooks) {
  if (query.Order != TDividerOrder::New) {
    RunSearch<TDividerSearch>(TCountedQuery{query, {0, query.MaxNew}}, query.Limit, hooks,
                              onResult);
    return;
  }
  TDividerQuery byError = query;
  byError.Order = TDividerOrder::Error;
  const auto newParts = static_cast<std::size_t>(
      std::ranges::count_if(query.Parts, [](const TPart& part) { return part.New; }));
  RunByNewValues<TDividerResult>(
      query.MaxNew, static_cast<std::uint32_t>(2 * query.LegParts), newParts, query.Limit, hooks,
      [&](TNewValues newValues, std::size_t limit, const TSearchHooks& runHooks, const auto& sink) {
        byError.Limit = limit;
        RunSearch<TDividerSearch>(TCountedQuery{byError, newValues}, limit, runHooks, sink);
      },
      onResult);
}

std::vector<TDividerResult> FindDividers(const TDividerQuery& query) {
  return ListOf<TDividerResult>([&query](const TDividerSink& sink) { FindDividers(query, sink); });
}

double DividerRatio(double upperTotal, double lowerTotal) {
  const TExtended lower = TExtended::FromDouble(lowerTotal);
  return (lower / (TExtended::FromDouble(upperTotal) + lower)).RoundToDouble();
}

double DividerImpedance(double upperTotal, double lowerTotal) {
  return (TExtended::FromDouble(upperTotal) + TExtended::FromDouble(lowerTotal)).RoundToDouble();
}

double VoltageQuotient(double numerator, double denominator) {
  return StoreDouble(TExtended::FromDouble(numerator) / TExtended::FromDouble(denominator));
}

double VoltageProduct(double voltage, double ratio) {
  return StoreDouble(TExtended::FromDouble(voltage) * TExtended::FromDouble(ratio));
}

}  // namespace kelvaro
