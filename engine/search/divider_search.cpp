#include "search/divider_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <queue>
#include <utility>

#include "search/error_bound.h"

namespace kelvaro {

namespace {

using TIndex = std::uint32_t;

// A leg as 32 bits: its topology (Single, Series2 or Parallel2, whose values 0, 1, 2 are their
// rank) above two 15-bit part indices in evaluation order (0 for a single part's second). Ids
// order as the ranking compares legs: topology, then parts ascending.
using TLegId = std::uint32_t;
constexpr int LegIndexBits = 15;
static_assert(MaxDividerPartValues == std::size_t{1} << LegIndexBits);

TLegId LegId(TTopology topology, TIndex p1, TIndex p2) {
  return TLegId{static_cast<std::uint8_t>(topology)} << (2 * LegIndexBits) | p1 << LegIndexBits |
         p2;
}
TTopology LegTopology(TLegId id) { return static_cast<TTopology>(id >> (2 * LegIndexBits)); }
TIndex LegPart(TLegId id, int position) {
  return (id >> ((1 - position) * LegIndexBits)) & ((TIndex{1} << LegIndexBits) - 1);
}
int LegPartCount(TLegId id) { return PartCount(LegTopology(id)); }

// The sweep runs on approximate leg totals, evaluated in double arithmetic from double
// reciprocals: each within a relative 2^-50 of the stored total. The ratio of two stored totals
// lies within a relative 2^-52 of the true quotient r2 / (r1 + r2), and the bounds on r1 below
// are computed in double within a few 2^-53 of their true values. The margins exceed all of these
// together, so an r1 beyond them certainly gives a ratio (or an impedance) outside what is
// admitted.
constexpr double RelativeMargin = 0x1p-40;
constexpr double ComplementMargin = 0x1p-48;

// r1 = r2 (1 - ratio) / ratio is the upper leg that gives the ratio with r2. The ratio falls as r1
// grows, with a slope relative to the ratio of (1 - ratio) times that of r1, hence the margin
// growing as the ratio nears 1.
double UpperLegFactorBelow(double highestRatio) {
  if (!(highestRatio < 1.0)) return 0.0;
  const double complement = 1.0 - highestRatio;
  const double margin = RelativeMargin + ComplementMargin / complement;
  return margin >= 1.0 ? 0.0 : complement / highestRatio * (1.0 - margin);
}
double UpperLegFactorAbove(double lowestRatio) {
  if (!(lowestRatio > 0.0)) return std::numeric_limits<double>::infinity();
  // A ratio that rounds to 1 needs r1 below about 2^-53 r2.
  if (!(lowestRatio < 1.0)) return ComplementMargin;
  const double complement = 1.0 - lowestRatio;
  return complement / lowestRatio * (1.0 + RelativeMargin + ComplementMargin / complement);
}

// Every leg the parts' own uses permit, as its coarse key above its id, in ascending order. The
// coarse key is the upper 32 bits of the leg's approximate total (positive doubles order as their
// bits, so the key never decreases as the total grows): a leg's approximate total lies in
// [KeyFloor(key), KeyFloor(key + 1)), a relative width of 2^-20. Sorting is by counting into
// buckets of the key's upper bits, then a radix sort of each bucket; the 8 bytes of each leg and
// a bucket's worth of scratch are held.
class TLegTable {
 public:
  TLegTable(std::span<const TPart> parts, int legParts) : LegParts(legParts) {
    for (const TPart& part : parts) {
      Values.push_back(part.Value);
      Reciprocals.push_back(1.0 / part.Value);
      Extended.push_back(TExtendedPart::Of(part.Value));
      MaxUses.push_back(part.MaxUses);
    }
    if (!Values.empty()) SortLegs();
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
    const TIndex p1 = LegPart(id, 0);
    const TIndex p2 = LegPart(id, 1);
    switch (LegTopology(id)) {
      case TTopology::Series2:
        return Values[p1] + Values[p2];
      case TTopology::Parallel2:
        return 1.0 / (Reciprocals[p1] + Reciprocals[p2]);
      default:
        return Values[p1];
    }
  }

  double Total(TLegId id) const {
    const TExtendedPart& p1 = Extended[LegPart(id, 0)];
    return NetworkTotal(LegTopology(id), p1, Extended[LegPart(id, 1)], p1);
  }

  // Whether the parts of both legs together stay within their uses.
  bool UsesAllowed(TLegId upper, TLegId lower) const {
    std::array<TIndex, 4> used{};
    int count = 0;
    for (const TLegId id : {upper, lower}) {
      for (int position = 0; position < LegPartCount(id); ++position) {
        used[static_cast<std::size_t>(count++)] = LegPart(id, position);
      }
    }
    for (int i = 0; i < count; ++i) {
      const TIndex part = used[static_cast<std::size_t>(i)];
      const auto uses =
          static_cast<std::uint32_t>(std::count(used.begin(), used.begin() + count, part));
      if (uses > MaxUses[part]) return false;
    }
    return true;
  }

  TNetwork Network(TLegId id) const {
    TNetwork network;
    network.Topology = LegTopology(id);
    for (int position = 0; position < LegPartCount(id); ++position) {
      network.Parts[static_cast<std::size_t>(position)] = Values[LegPart(id, position)];
    }
    return network;
  }

  TDividerResult Result(TLegId upper, TLegId lower, double targetRatio) const {
    TDividerResult result;
    result.Upper = Network(upper);
    result.Lower = Network(lower);
    result.UpperTotal = Total(upper);
    result.LowerTotal = Total(lower);
    result.Ratio = DividerRatio(result.UpperTotal, result.LowerTotal);
    result.ErrorPercent = ErrorPercent(result.Ratio, targetRatio);
    result.Impedance = DividerImpedance(result.UpperTotal, result.LowerTotal);
    result.Exact = result.Ratio == targetRatio;
    return result;
  }

 private:
  template <class TVisit>
  void ForEachLeg(const TVisit& visit) const {
    const auto count = static_cast<TIndex>(Values.size());
    for (TIndex p1 = 0; p1 < count; ++p1) {
      if (MaxUses[p1] == 0) continue;
      visit(LegId(TTopology::Single, p1, 0));
      if (LegParts < 2) continue;
      for (TIndex p2 = p1; p2 < count; ++p2) {
        if (MaxUses[p2] == 0 || (p2 == p1 && MaxUses[p1] < 2)) continue;
        visit(LegId(TTopology::Series2, p1, p2));
        visit(LegId(TTopology::Parallel2, p1, p2));
      }
    }
  }

  void SortLegs() {
    // Every leg lies between half the least part (two in parallel) and twice the greatest (two in
    // series); the margin covers the approximation.
    const std::uint32_t least = CoarseKey(Values.front() * 0.5 * (1.0 - RelativeMargin));
    const std::uint32_t greatest = CoarseKey(Values.back() * 2.0 * (1.0 + RelativeMargin));
    const int keyBits = static_cast<int>(std::bit_width(greatest - least));
    const auto relativeKey = [least](std::uint64_t leg) {
      return static_cast<std::uint32_t>(leg >> 32) - least;
    };
    // First by the upper bits of the key into buckets of about 64 legs, at most 1,024 of them so
    // that placing the legs writes only a few streams: the legs are enumerated twice, counted and
    // then placed.
    const std::size_t estimate = LegParts == 2 ? Values.size() * Values.size() : Values.size();
    const int bucketBits = std::min(static_cast<int>(std::bit_width(estimate / 64)), 10);
    const int bucketShift = std::max(keyBits - bucketBits, 0);
    std::vector<std::uint32_t> starts((std::size_t{1} << bucketBits) + 1, 0);
    std::size_t count = 0;
    ForEachLeg([&](TLegId id) {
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
    ForEachLeg([&](TLegId id) {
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

  int LegParts;
  std::vector<double> Values;
  std::vector<double> Reciprocals;
  std::vector<TExtendedPart> Extended;
  std::vector<std::uint32_t> MaxUses;
  std::unique_ptr<std::uint64_t[]> Legs;
  std::size_t LegCount = 0;
};

// The ratios a collector still takes, and the factors that turn a lower leg into the range of
// upper legs that may give them.
class TRatioAdmission {
 public:
  explicit TRatioAdmission(TToleranceWindow admitted)
      : Low(admitted.Lower),
        High(admitted.Upper),
        FactorBelow(UpperLegFactorBelow(admitted.Upper)),
        FactorAbove(UpperLegFactorAbove(admitted.Lower)) {}

  bool Admits(double ratio) const { return Low <= ratio && ratio <= High; }
  // Upper legs below this give a ratio above the admitted ones, for a lower leg of total r2.
  double LeastUpperLeg(double r2) const { return r2 * FactorBelow; }
  // Upper legs above this give a ratio below the admitted ones.
  double GreatestUpperLeg(double r2) const { return r2 * FactorAbove; }

 private:
  double Low;
  double High;
  double FactorBelow;
  double FactorAbove;
};

TRatioAdmission AdmissionWithin(double target, std::optional<TToleranceWindow> window,
                                double bound) {
  TToleranceWindow range = ValuesWithinError(target, bound);
  if (window) {
    range.Lower = std::max(range.Lower, window->Lower);
    range.Upper = std::min(range.Upper, window->Upper);
  }
  return TRatioAdmission(range);
}

// A divider as its collectors rank it.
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

bool ImpedanceBefore(const TRankedDivider& a, const TRankedDivider& b) {
  return a.Impedance < b.Impedance || (a.Impedance == b.Impedance && RanksBefore(a, b));
}

// Every lower leg r2 in ascending order with the upper legs r1 that may give an admitted ratio
// (and impedance): r1 lies in a range proportional to r2, so its start moves through the sorted
// legs mostly forwards. The range is first taken over whole coarse keys (from the bounds of r2's
// key), then each leg in it is checked against the range from r2's approximate total, and only
// then evaluated exactly.
template <class TCollector>
void SweepLegPairs(const TLegTable& legs, double targetRatio,
                   const std::optional<TImpedanceBounds>& impedance, TCollector& collector) {
  const std::size_t count = legs.Count();
  const double leastImpedance = impedance ? impedance->Min * (1.0 - RelativeMargin) : 0.0;
  const double greatestImpedance =
      impedance ? impedance->Max * (1.0 + RelativeMargin) : std::numeric_limits<double>::infinity();
  const auto upperLegs = [&](double r2Low, double r2High) {
    return std::pair(
        std::max({collector.Admission().LeastUpperLeg(r2Low), leastImpedance - r2High, 0.0}),
        std::min(collector.Admission().GreatestUpperLeg(r2High), greatestImpedance - r2Low));
  };
  if (count == 0) return;
  const double beyondLegs = TLegTable::KeyFloor(legs.Key(count - 1) + 1);
  std::size_t start = 0;
  for (std::size_t lower = 0; lower < count; ++lower) {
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
      const TLegId upperId = legs.Id(upper);
      const double r1 = legs.ApproximateTotal(upperId);
      if (r1 < least || r1 > greatest || !legs.UsesAllowed(upperId, lowerId)) continue;
      if (lowerTotal == 0.0) lowerTotal = legs.Total(lowerId);
      const double upperTotal = legs.Total(upperId);
      const double ratio = DividerRatio(upperTotal, lowerTotal);
      if (!collector.Admission().Admits(ratio)) continue;
      const double total = DividerImpedance(upperTotal, lowerTotal);
      if (impedance && !(impedance->Min <= total && total <= impedance->Max)) continue;
      collector.Offer({std::fabs(ErrorPercent(ratio, targetRatio)), total, upperId, lowerId});
      greatest = upperLegs(r2, r2).second;
      greatestKey = TLegTable::CoarseKey(greatest);
    }
  }
}

// The N best dividers by the ranking; once N are kept, only ratios whose error is no larger than
// the worst kept one's are admitted.
class TBestDividers {
 public:
  TBestDividers(double target, std::optional<TToleranceWindow> window, std::size_t limit)
      : Target(target),
        Window(window),
        Limit(limit),
        Current(AdmissionWithin(target, window, std::numeric_limits<double>::max())) {}

  const TRatioAdmission& Admission() const { return Current; }

  void Offer(const TRankedDivider& candidate) {
    if (Kept.size() < Limit) {
      Kept.push(candidate);
      if (Kept.size() < Limit) return;
    } else if (RanksBefore(candidate, Kept.top())) {
      Kept.pop();
      Kept.push(candidate);
    } else {
      return;
    }
    Current = AdmissionWithin(Target, Window, Kept.top().AbsError);
  }

  std::vector<TRankedDivider> Take(TDividerOrder order) {
    std::vector<TRankedDivider> kept;
    kept.reserve(Kept.size());
    for (; !Kept.empty(); Kept.pop()) kept.push_back(Kept.top());
    std::sort(kept.begin(), kept.end(),
              order == TDividerOrder::Error ? RanksBefore : ImpedanceBefore);
    return kept;
  }

 private:
  double Target;
  std::optional<TToleranceWindow> Window;
  std::size_t Limit;
  TRatioAdmission Current;
  std::priority_queue<TRankedDivider, std::vector<TRankedDivider>, decltype(&RanksBefore)> Kept{
      &RanksBefore};
};

// Every divider in the window, as a 24-byte key each.
class TWindowDividers {
 public:
  TWindowDividers(double target, TToleranceWindow window)
      : Current(AdmissionWithin(target, window, std::numeric_limits<double>::max())) {}

  const TRatioAdmission& Admission() const { return Current; }

  void Offer(const TRankedDivider& candidate) { Kept.push_back(candidate); }

  std::vector<TRankedDivider>& Sorted(TDividerOrder order) {
    std::sort(Kept.begin(), Kept.end(),
              order == TDividerOrder::Error ? RanksBefore : ImpedanceBefore);
    return Kept;
  }

 private:
  TRatioAdmission Current;
  std::vector<TRankedDivider> Kept;
};

void CheckQuery(const TDividerQuery& query) {
  CheckParts(query.Parts, MaxDividerPartValues);
  if (query.LegParts < 1 || query.LegParts > 2) throw EQueryError("legs must be 1 or 2");
  if (!(query.TargetRatio > 0.0 && query.TargetRatio < 1.0)) {
    throw EQueryError("the ratio is not between 0 and 1");
  }
  if (query.Limit == 0 && !query.Window) {
    throw EQueryError("listing every divider needs a window");
  }
}

bool NothingAdmitted(const TDividerQuery& query) {
  return (query.Window && !(query.Window->Lower <= query.Window->Upper)) ||
         (query.Impedance && !(query.Impedance->Min <= query.Impedance->Max));
}

}  // namespace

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

void FindDividers(const TDividerQuery& query, const TDividerSink& onResult) {
  CheckQuery(query);
  if (NothingAdmitted(query)) return;
  const TLegTable table(query.Parts, query.LegParts);
  if (query.Limit == 0) {
    TWindowDividers collector(query.TargetRatio, *query.Window);
    SweepLegPairs(table, query.TargetRatio, query.Impedance, collector);
    for (const TRankedDivider& divider : collector.Sorted(query.Order)) {
      onResult(table.Result(divider.Upper, divider.Lower, query.TargetRatio));
    }
    return;
  }
  TBestDividers collector(query.TargetRatio, query.Window, query.Limit);
  SweepLegPairs(table, query.TargetRatio, query.Impedance, collector);
  for (const TRankedDivider& divider : collector.Take(query.Order)) {
    onResult(table.Result(divider.Upper, divider.Lower, query.TargetRatio));
  }
}

std::vector<TDividerResult> FindDividers(const TDividerQuery& query) {
  std::vector<TDividerResult> results;
  FindDividers(query, [&results](const TDividerResult& result) { results.push_back(result); });
  return results;
}

}  // namespace kelvaro
