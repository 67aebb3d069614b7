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
#include "search/divider_decisions.h"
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
      : Parts(parts, false, newValues), LegParts(legParts) {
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

// What the sweep offers: a pair of legs, and its ratio's distance |ratio - t| from the target's
// double and its impedance in the sweep's doubles.
struct TPairCandidate {
  double Lead;
  double Impedance;
  TLegId Upper;
  TLegId Lower;

  int Parts() const { return LegPartCount(Upper) + LegPartCount(Lower); }
};

// The ranking as the collector of the N best keeps it: entries lead by the sweep's double
// |ratio - t|, and where two leads' slacks meet (divider_decisions.h), by the real distances,
// each computed once an entry needs it and kept with it on 128 bits; equal distances then by
// fewer parts, by the impedance (its doubles where their slacks do not meet, else exactly) and
// by the legs' keys. Exact hits order before every other pair. 80 bytes an entry: a collector of
// the N best keeps few.
class TDividerRankOrder {
 public:
  struct TEntry : TPairCandidate {
    // |ratio - target| once computed.
    mutable TDistanceKnown Known = TDistanceKnown::Nothing;
    mutable TDividerDecisions::TSmallParts Distance{};
  };

  explicit TDividerRankOrder(const TDividerDecisions& decisions) : Decisions(&decisions) {}

  static TEntry Entry(const TPairCandidate& candidate) { return TEntry{candidate}; }
  bool Before(const TEntry& a, const TEntry& b) const {
    const TLeadSlack& slack = Decisions->DistanceSlack();
    if (a.Lead <= b.Lead ? !slack.MayMeet(a.Lead, b.Lead) : !slack.MayMeet(b.Lead, a.Lead))
      return a.Lead < b.Lead;
    std::strong_ordering order = CompareDistances(a, b);
    if (order != 0) return order < 0;
    if (a.Parts() != b.Parts()) return a.Parts() < b.Parts();
    const TLeadSlack& impedanceSlack = Decisions->ImpedanceSlack();
    const bool meet = a.Impedance <= b.Impedance ? impedanceSlack.MayMeet(a.Impedance, b.Impedance)
                                                 : impedanceSlack.MayMeet(b.Impedance, a.Impedance);
    if (!meet) return a.Impedance < b.Impedance;
    order = Decisions->CompareImpedances(TLegKey::Network(a.Upper), TLegKey::Network(a.Lower),
                                         TLegKey::Network(b.Upper), TLegKey::Network(b.Lower));
    if (order != 0) return order < 0;
    return std::pair(a.Upper, a.Lower) < std::pair(b.Upper, b.Lower);
  }
  static double Lead(const TEntry& entry) { return entry.Lead; }
  double Reach(const TEntry& entry) const {
    return entry.Lead + Decisions->DistanceSlack().At(entry.Lead);
  }

  // Entries sorted by lead into buckets, then by Before within each: the runs of neighbours
  // whose slacks meet sorted again by Before, which decides on real values.
  void Settle(std::span<TEntry> sorted) const {
    ForEachRun(sorted, Decisions->DistanceSlack(), &TEntry::Lead, [this](std::span<TEntry> run) {
      std::sort(run.begin(), run.end(),
                [this](const TEntry& a, const TEntry& b) { return Before(a, b); });
    });
  }

  // The runs of neighbours of sorted entries whose leads' slacks meet, of two entries or more.
  template <class TListEntry, class TSettle>
  static void ForEachRun(std::span<TListEntry> sorted, const TLeadSlack& slack,
                         double TPairCandidate::*lead, const TSettle& settle) {
    std::size_t first = 0;
    for (std::size_t i = 1; i <= sorted.size(); ++i) {
      if (i < sorted.size() && slack.MayMeet(sorted[i - 1].*lead, sorted[i].*lead)) continue;
      if (i - first > 1) settle(sorted.subspan(first, i - first));
      first = i;
    }
  }

 private:
  std::strong_ordering CompareDistances(const TEntry& a, const TEntry& b) const {
    const TDistanceKnown aKnown = Know(a);
    const TDistanceKnown bKnown = Know(b);
    if (aKnown == TDistanceKnown::Hit || bKnown == TDistanceKnown::Hit) {
      if (aKnown == bKnown) return std::strong_ordering::equal;
      return aKnown == TDistanceKnown::Hit ? std::strong_ordering::less
                                           : std::strong_ordering::greater;
    }
    std::strong_ordering order = std::strong_ordering::equal;
    if (aKnown == TDistanceKnown::Small && bKnown == TDistanceKnown::Small &&
        exact_parts::CompareParts(a.Distance, b.Distance, order))
      return order;
    return CompareErrors(RatioOf(a), RatioOf(b), Decisions->Target());
  }
  TExactFraction RatioOf(const TEntry& entry) const {
    return Decisions->Ratio(TLegKey::Network(entry.Upper), TLegKey::Network(entry.Lower));
  }
  TDistanceKnown Know(const TEntry& entry) const {
    if (entry.Known == TDistanceKnown::Nothing) {
      entry.Known = Decisions->SmallDistance(TLegKey::Network(entry.Upper),
                                             TLegKey::Network(entry.Lower), entry.Distance);
      if (entry.Known == TDistanceKnown::Large && RatioOf(entry) == Decisions->Target())
        entry.Known = TDistanceKnown::Hit;
    }
    return entry.Known;
  }

  const TDividerDecisions* Decisions;
};

// An order of a whole window's pairs: the ranking, or by impedance with equal impedances in
// ranking order. Entries lead by the sweep's doubles (|ratio - t| or the impedance) and sort by
// them, then parts, impedance and keys; Settle puts sorted entries in the real order where the
// leads' slacks meet. A collector keeps 24 bytes a pair.
class TDividerListOrder {
 public:
  using TEntry = TPairCandidate;

  TDividerListOrder(const TDividerDecisions& decisions, bool byImpedance)
      : Ranking(decisions), Decisions(&decisions), ByImpedance(byImpedance) {}

  static const TEntry& Entry(const TPairCandidate& candidate) { return candidate; }
  bool Before(const TEntry& a, const TEntry& b) const {
    if (ByImpedance && a.Impedance != b.Impedance) return a.Impedance < b.Impedance;
    return std::tuple(a.Lead, a.Parts(), a.Impedance, a.Upper, a.Lower) <
           std::tuple(b.Lead, b.Parts(), b.Impedance, b.Upper, b.Lower);
  }
  double Lead(const TEntry& entry) const { return ByImpedance ? entry.Impedance : entry.Lead; }

  // The runs whose leads' slacks meet sorted again on real values: by the ranking, or by the
  // impedance and then the ranking.
  void Settle(std::span<TEntry> sorted) const {
    const TLeadSlack& slack =
        ByImpedance ? Decisions->ImpedanceSlack() : Decisions->DistanceSlack();
    TDividerRankOrder::ForEachRun(
        sorted, slack, ByImpedance ? &TEntry::Impedance : &TEntry::Lead,
        [this](std::span<TEntry> run) {
          std::vector<TDividerRankOrder::TEntry> ranked;
          ranked.reserve(run.size());
          for (const TEntry& entry : run) ranked.push_back(TDividerRankOrder::Entry(entry));
          std::sort(ranked.begin(), ranked.end(), [this](const auto& a, const auto& b) {
            if (ByImpedance) {
              const std::strong_ordering order = Decisions->CompareImpedances(
                  TLegKey::Network(a.Upper), TLegKey::Network(a.Lower), TLegKey::Network(b.Upper),
                  TLegKey::Network(b.Lower));
              if (order != 0) return order < 0;
            }
            return Ranking.Before(a, b);
          });
          for (std::size_t i = 0; i < run.size(); ++i) run[i] = ranked[i];
        });
  }

 private:
  TDividerRankOrder Ranking;
  const TDividerDecisions* Decisions;
  bool ByImpedance;
};

// Every lower leg r2 in ascending order with the upper legs r1 that may give an admitted ratio
// (and impedance): r1 lies in a range proportional to r2, so its start moves through the sorted
// legs mostly forwards. The range is first taken over whole coarse keys (from the bounds of r2's
// key), then each leg in it is checked against the range from r2's approximate total, its ratio
// in doubles against the admission, and the pair offered when the decisions take it (exactly
// where the doubles cannot decide); the query's Keeps is asked last. Its steps are the lower
// legs.
template <class TCollector>
void SweepLegPairs(const TLegTable& legs, const TDividerDecisions& decisions,
                   const TDividerQuery& query, TCollector& collector, TSearchMonitor& monitor) {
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
    for (std::size_t upper = start; upper < count && legs.Key(upper) <= greatestKey; ++upper) {
      // One lower leg may try millions of upper legs while the admission is wide.
      monitor.Tick();
      const TLegId upperId = legs.Id(upper);
      const double r1 = legs.ApproximateTotal(upperId);
      if (r1 < least || r1 > greatest || !legs.UsesAllowed(upperId, lowerId)) continue;
      const double ratio = ApproximateRatio(r1, r2);
      if (!collector.Admission().Admits(ratio)) continue;
      const double total = r1 + r2;
      if (!decisions.Takes(ratio, total, [&] {
            return std::pair(TLegKey::Network(upperId), TLegKey::Network(lowerId));
          }))
        continue;
      if (query.Keeps && !query.Keeps(TLegKey::Network(upperId), TLegKey::Network(lowerId)))
        continue;
      collector.Offer(TPairCandidate{std::fabs(ratio - targetRatio), total, upperId, lowerId});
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
  if (query.ExactTarget && !(query.ExactTarget->NearestDouble() == query.TargetRatio))
    throw EQueryError("the exact ratio is not the target ratio's value");
  if (query.TolerancePercent && !query.Window)
    throw EQueryError("a tolerance's percentage needs its window");
  if (query.TolerancePercent && query.TolerancePercent->Sign() < 0)
    throw EQueryError("a tolerance's percentage is negative");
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
             counted.NewValues, monitor),
        Decisions(Query.Parts, Query.TargetRatio, Query.ExactTarget, ExactWindowOf(Query),
                  ExactImpedanceOf(Query)) {}

  // The pairs whose ratio's double lies within reach of the target plus its slack (twice over:
  // an entry's own slack is at most about the reach's), and where the window's pairs' doubles
  // lie.
  TRatioAdmission AdmissionFor(double reach) const {
    const double spread = reach + 2 * Decisions.DistanceSlack().At(reach);
    TToleranceWindow range{Query.TargetRatio - spread, Query.TargetRatio + spread};
    if (const auto& window = Decisions.SteeringWindow()) {
      range.Lower = std::max(range.Lower, window->Lower);
      range.Upper = std::min(range.Upper, window->Upper);
    }
    return TRatioAdmission(range);
  }
  TDividerRankOrder Ranking() const { return TDividerRankOrder(Decisions); }
  TDividerListOrder Listing() const {
    return TDividerListOrder(Decisions, Query.Order == TDividerOrder::Impedance);
  }
  bool ListsByRank() const { return Query.Order == TDividerOrder::Error; }
  // The real impedance (the error order lists by rank).
  TExactFraction ListingLead(const TDividerResult& result) const {
    return Decisions.Impedance(result.Upper, result.Lower);
  }

  TDividerResult Result(const TPairCandidate& entry) const {
    TDividerResult result;
    result.Upper = TLegKey::Network(entry.Upper);
    result.Lower = TLegKey::Network(entry.Lower);
    const TPairReport report = Decisions.Report(result.Upper, result.Lower);
    result.UpperTotal = report.UpperTotal;
    result.LowerTotal = report.LowerTotal;
    result.Ratio = report.Ratio;
    result.ErrorPercent = report.ErrorPercent;
    result.Impedance = report.Impedance;
    result.Exact = report.Exact;
    return result;
  }

  static int Passes() { return 1; }
  std::uint64_t Steps(int /*pass*/) const { return Legs.Count(); }

  template <class TCollector>
  void Sweep(int /*pass*/, TCollector& collector, TSearchMonitor& monitor) const {
    SweepLegPairs(Legs, Decisions, Query, collector, monitor);
  }

 private:
  // The window's exact bounds: its percentage of the target, or its bounds' shortest decimals.
  static std::optional<std::pair<TExactFraction, TExactFraction>> ExactWindowOf(
      const TDividerQuery& query) {
    if (!query.Window) return std::nullopt;
    if (query.TolerancePercent) {
      const TExactWindow window(
          query.ExactTarget ? *query.ExactTarget : ShortestDecimalOf(query.TargetRatio),
          *query.TolerancePercent);
      return std::pair(window.Lower(), window.Upper());
    }
    return std::pair(ShortestDecimalOf(query.Window->Lower),
                     ShortestDecimalOf(query.Window->Upper));
  }
  static std::optional<std::pair<TExactFraction, TExactFraction>> ExactImpedanceOf(
      const TDividerQuery& query) {
    if (!query.Impedance) return std::nullopt;
    return std::pair(ShortestDecimalOf(query.Impedance->Min),
                     ShortestDecimalOf(query.Impedance->Max));
  }

  const TDividerQuery& Query;
  TLegTable Legs;
  TDividerDecisions Decisions;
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

}  // namespace kelvaro
