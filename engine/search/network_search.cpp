#include "search/network_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <compare>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "search/admission.h"
#include "search/exact_decision.h"
#include "search/four_part_sweep.h"
#include "search/network_decisions.h"
#include "search/network_dominance.h"
#include "search/new_value_order.h"
#include "search/part_table.h"
#include "search/pass_listing.h"
#include "search/search_driver.h"
#include "search/topology_formula.h"

namespace kelvaro {

namespace {

using TKey = TNetworkKey::TWord;
static_assert(std::is_same_v<TKey, TFourPartNetworkKey::TWord> &&
              MaxFourPartValues <= TFourPartNetworkKey::MaxParts);
using TPositions = std::array<TPartIndex, MaxNetworkParts>;

// What the sweep offers: a network, and the double its formula gives in the sweep's arithmetic.
struct TCandidate {
  TKey Key;
  double Total;
};

// An order of networks: by |value - target| (the ranking) or by value, equal values by key
// (which orders as the ranking's tie-break: fewer parts, topology, parts in evaluation order).
// Entries lead by the sweep's doubles, |a - t| or a, within a slack of the real lead
// (network_decisions.h); Settle puts sorted entries in the real order where those slacks meet. A
// collector keeps 16 bytes a network.
template <class TKeyLayout>
class TKeyOrder {
 public:
  struct TEntry {
    double Lead;
    TKey Key;
  };

  TKeyOrder(const TNetworkDecisions& decisions, double target, bool byTotal)
      : Decisions(&decisions),
        Target(target),
        ByTotal(byTotal),
        Slack(byTotal ? TNetworkDecisions::TotalSlack() : decisions.DistanceSlack()) {}

  TEntry Entry(const TCandidate& candidate) const {
    return {ByTotal ? candidate.Total : std::fabs(candidate.Total - Target), candidate.Key};
  }
  // Non-negative doubles order as their bits: two integer comparisons.
  static bool Before(const TEntry& a, const TEntry& b) {
    return std::pair(std::bit_cast<std::uint64_t>(a.Lead), a.Key) <
           std::pair(std::bit_cast<std::uint64_t>(b.Lead), b.Key);
  }
  static double Lead(const TEntry& entry) { return entry.Lead; }

  // The listing's exact order: by real lead where the leads' slacks meet, then by key (what
  // Settle makes of entries sorted by Before).
  bool ExactBefore(const TEntry& a, const TEntry& b) const {
    if (a.Lead <= b.Lead ? !Slack.MayMeet(a.Lead, b.Lead) : !Slack.MayMeet(b.Lead, a.Lead))
      return a.Lead < b.Lead;
    const std::strong_ordering order = CompareRealLeads(a, b);
    return order < 0 || (order == 0 && a.Key < b.Key);
  }
  // The least lead of an entry the exact order may put after one of this lead, and the greatest
  // of one it may put before: beyond them the slacks cannot meet (the slack grows by a factor far
  // below 1 of the lead, so four slacks reach past the two that meet).
  double Floor(double lead) const { return std::max(0.0, lead - 4 * Slack.At(lead)); }
  double Ceiling(double lead) const { return lead + 4 * Slack.At(lead); }
  // Whether an entry of this lead is before every entry whose lead is above `later`.
  bool CertainlyBefore(double lead, double later) const { return !Slack.MayMeet(lead, later); }

  // The slacks grow more slowly than the leads, so among entries sorted by lead only neighbours'
  // ranges need be looked at: the runs whose ranges meet are sorted again by their real leads.
  void Settle(std::span<TEntry> sorted) const {
    std::size_t first = 0;
    for (std::size_t i = 1; i <= sorted.size(); ++i) {
      if (i < sorted.size() && Slack.MayMeet(sorted[i - 1].Lead, sorted[i].Lead)) continue;
      if (i - first > 1) SettleRun(sorted.subspan(first, i - first));
      first = i;
    }
  }

 private:
  void SettleRun(std::span<TEntry> run) const {
    if (!SettleSmallRun(run)) SettleLargeRun(run);
  }

  // The run sorted by its real leads on 128 bits: false, the run untouched, where they do not fit.
  bool SettleSmallRun(std::span<TEntry> run) const {
    struct TReal {
      TNetworkDecisions::TSmallParts Lead;
      TEntry Entry;
    };
    std::vector<TReal> reals(run.size());
    for (std::size_t i = 0; i < run.size(); ++i) {
      reals[i].Entry = run[i];
      if (!Decisions->SmallLead(TKeyLayout::Network(run[i].Key), ByTotal, reals[i].Lead))
        return false;
    }
    bool fits = true;
    std::sort(reals.begin(), reals.end(), [&fits](const TReal& a, const TReal& b) {
      std::strong_ordering order = std::strong_ordering::equal;
      if (!exact_parts::CompareParts(a.Lead, b.Lead, order)) fits = false;
      return order < 0 || (order == 0 && a.Entry.Key < b.Entry.Key);
    });
    if (!fits) return false;
    for (std::size_t i = 0; i < run.size(); ++i) run[i] = reals[i].Entry;
    return true;
  }

  void SettleLargeRun(std::span<TEntry> run) const {
    struct TReal {
      TExactFraction Lead;
      TEntry Entry;
    };
    std::vector<TReal> reals;
    reals.reserve(run.size());
    for (const TEntry& entry : run) reals.push_back({RealLead(entry), entry});
    std::sort(reals.begin(), reals.end(), [](const TReal& a, const TReal& b) {
      const std::strong_ordering order = a.Lead <=> b.Lead;
      return order < 0 || (order == 0 && a.Entry.Key < b.Entry.Key);
    });
    for (std::size_t i = 0; i < run.size(); ++i) run[i] = reals[i].Entry;
  }

  // The real leads of two entries compared: on 128 bits where both fit, else as fractions.
  std::strong_ordering CompareRealLeads(const TEntry& a, const TEntry& b) const {
    TNetworkDecisions::TSmallParts aLead;
    TNetworkDecisions::TSmallParts bLead;
    std::strong_ordering order = std::strong_ordering::equal;
    if (Decisions->SmallLead(TKeyLayout::Network(a.Key), ByTotal, aLead) &&
        Decisions->SmallLead(TKeyLayout::Network(b.Key), ByTotal, bLead) &&
        exact_parts::CompareParts(aLead, bLead, order)) {
      return order;
    }
    return RealLead(a) <=> RealLead(b);
  }
  TExactFraction RealLead(const TEntry& entry) const {
    const TExactFraction value = Decisions->Value(TKeyLayout::Network(entry.Key));
    return ByTotal ? value : Abs(value - Decisions->Target());
  }

  const TNetworkDecisions* Decisions;
  double Target;
  bool ByTotal;
  TLeadSlack Slack;
};

// The ranking as the collector of the N best keeps it: entries lead by the sweep's double |a - t|
// as in TKeyOrder, and where two leads' slacks meet, by the real distances, each computed once an
// entry needs it and kept with it on 128 bits (64 bytes an entry: a collector of the N best keeps
// few). Exact hits order by key, before every other network.
template <class TKeyLayout>
class TRankOrder {
 public:
  using TSmallParts = TNetworkDecisions::TSmallParts;
  enum class TKnown : std::uint8_t { Nothing, Hit, Distance, Large };
  struct TEntry {
    double Lead;
    TKey Key;
    // |value - target| once computed: Hit when 0, Large when it does not fit 128 bits.
    mutable TKnown Known;
    mutable TSmallParts Distance;
  };

  explicit TRankOrder(const TNetworkDecisions& decisions, double target)
      : Decisions(&decisions), Target(target), Slack(decisions.DistanceSlack()) {}

  TEntry Entry(const TCandidate& candidate) const {
    return {std::fabs(candidate.Total - Target), candidate.Key, TKnown::Nothing, {}};
  }
  bool Before(const TEntry& a, const TEntry& b) const {
    if (a.Lead <= b.Lead ? !Slack.MayMeet(a.Lead, b.Lead) : !Slack.MayMeet(b.Lead, a.Lead))
      return a.Lead < b.Lead;
    const TKnown aKnown = Know(a);
    const TKnown bKnown = Know(b);
    if (aKnown == TKnown::Hit || bKnown == TKnown::Hit)
      return aKnown == bKnown ? a.Key < b.Key : aKnown == TKnown::Hit;
    std::strong_ordering order = std::strong_ordering::equal;
    if (aKnown == TKnown::Large || bKnown == TKnown::Large ||
        !exact_parts::CompareParts(a.Distance, b.Distance, order)) {
      order = CompareErrors(ValueOf(a), ValueOf(b), Decisions->Target());
    }
    return order < 0 || (order == 0 && a.Key < b.Key);
  }
  static double Lead(const TEntry& entry) { return entry.Lead; }
  double Reach(const TEntry& entry) const { return entry.Lead + Slack.At(entry.Lead); }

  // Entries sorted by lead into buckets, then by Before within each: the runs of neighbours
  // whose slacks meet sorted again by Before, which decides on real values.
  void Settle(std::span<TEntry> sorted) const {
    std::size_t first = 0;
    for (std::size_t i = 1; i <= sorted.size(); ++i) {
      if (i < sorted.size() && Slack.MayMeet(sorted[i - 1].Lead, sorted[i].Lead)) continue;
      if (i - first > 1) {
        std::sort(sorted.begin() + static_cast<std::ptrdiff_t>(first),
                  sorted.begin() + static_cast<std::ptrdiff_t>(i),
                  [this](const TEntry& a, const TEntry& b) { return Before(a, b); });
      }
      first = i;
    }
  }

 private:
  TExactFraction ValueOf(const TEntry& entry) const {
    return Decisions->Value(TKeyLayout::Network(entry.Key));
  }
  TKnown Know(const TEntry& entry) const {
    if (entry.Known == TKnown::Nothing) {
      if (Decisions->SmallLead(TKeyLayout::Network(entry.Key), false, entry.Distance)) {
        entry.Known = entry.Distance.Numerator == 0 ? TKnown::Hit : TKnown::Distance;
      } else {
        entry.Known = ValueOf(entry) == Decisions->Target() ? TKnown::Hit : TKnown::Large;
      }
    }
    return entry.Known;
  }

  const TNetworkDecisions* Decisions;
  double Target;
  TLeadSlack Slack;
};

// Offers the network of these parts (in evaluation order) when their uses permit it and the
// decisions take it (in the window, listable), kept as a key of the layout with its double.
template <TTopology Topology, class TKeyLayout, class TCollector>
void OfferNetwork(const TPartTable& parts, const TNetworkDecisions& decisions,
                  const TPositions& positions, double total, TCollector& collector) {
  constexpr int count = PartCount(Topology);
  // Beyond the admission's range a network's double puts it out of the window or beyond any
  // network the collector may keep.
  if (!collector.Admission().Admits(total)) return;
  if (!parts.UsesAllowed(std::span<const TPartIndex, count>(positions.data(), count))) return;
  if (decisions.Takes<Topology>(total, positions)) {
    collector.Offer(TCandidate{TKeyLayout::Key(Topology, positions), total});
  }
}

// The order of --sort worst: by the worst percent of a network's guaranteed range (its lead as
// network_bounds.h gives it: never below the exact value, non-decreasing in it), then by |error|,
// then by key as TKeyOrder. The lead is never below the network's |error| (the range holds the
// total), so the admission a collector narrows to a kept network's lead keeps every network that
// could rank before it. An entry is 24 bytes.
template <class TKeyLayout>
class TWorstOrder {
 public:
  struct TEntry {
    double Worst;
    double Error;
    TKey Key;
  };

  TWorstOrder(const TNetworkDecisions& decisions, double target, const TPartCorners& corners)
      : Decisions(&decisions),
        Target(target),
        Least(corners.LeastTolerance()),
        LeastLead(std::nextafter(100.0 * Least, std::numeric_limits<double>::infinity())),
        Corners(&corners) {}

  // Without the exact evaluation: a network's worst percent is at least 100 t for the least
  // tolerance t (the farther corner is at least t of the target away: above it when the total
  // is, else below), and at least the approximate worst percent of its total with corners t
  // away, less a margin far beyond its rounding. A candidate whose lead is thus certainly above
  // the kept one's, or that ties it at the least lead possible and loses on error and key, cannot
  // rank before it.
  bool CannotRankBefore(const TCandidate& candidate, const TEntry& kept) const {
    const double total = candidate.Total;
    const double approximate =
        std::max(Target - total * (1.0 - Least), total * (1.0 + Least) - Target) / Target * 100.0;
    if (approximate * (1.0 - ApproximationMargin) - AbsoluteMargin > kept.Worst) return true;
    if (kept.Worst > LeastLead) return false;
    const double error = ErrorOf(candidate.Key);
    return std::pair(std::bit_cast<std::uint64_t>(error), candidate.Key) >
           std::pair(std::bit_cast<std::uint64_t>(kept.Error), kept.Key);
  }

  TEntry Entry(const TCandidate& candidate) const {
    return {Corners->WorstPercentLead(TKeyLayout::Network(candidate.Key)), ErrorOf(candidate.Key),
            candidate.Key};
  }
  static bool Before(const TEntry& a, const TEntry& b) {
    return std::tuple(std::bit_cast<std::uint64_t>(a.Worst), std::bit_cast<std::uint64_t>(a.Error),
                      a.Key) < std::tuple(std::bit_cast<std::uint64_t>(b.Worst),
                                          std::bit_cast<std::uint64_t>(b.Error), b.Key);
  }
  static double Lead(const TEntry& entry) { return entry.Worst; }
  // The leads are the order's own: Before is exact, and a lead bounds what lies on either side.
  static bool ExactBefore(const TEntry& a, const TEntry& b) { return Before(a, b); }
  static double Floor(double lead) { return lead; }
  static double Ceiling(double lead) { return lead; }
  static bool CertainlyBefore(double lead, double later) { return lead <= later; }

 private:
  // Percent: far beyond the approximation's rounding (about 1e-13 % for totals stored to 2^-53).
  static constexpr double AbsoluteMargin = 1e-10;

  // |error| of the network's real value, rounded once.
  double ErrorOf(TKey key) const {
    return std::fabs(Decisions->Report(TKeyLayout::Network(key)).ErrorPercent);
  }

  const TNetworkDecisions* Decisions;
  double Target;
  double Least;      // the least part tolerance as a fraction, rounded down
  double LeastLead;  // at or below the lead of any network: the double above 100 * Least
  const TPartCorners* Corners;
};

// A collector that is offered only the networks whose whole range lies inside the exact window
// (--worst-case); the admission is the collector's own.
template <class TKeyLayout, class TCollector>
class TRangeFilter {
 public:
  TRangeFilter(TCollector& collector, const TPartCorners& corners, const TExactWindow& window)
      : Collector(collector), Corners(corners), Window(window) {}

  const auto& Admission() const { return Collector.Admission(); }
  void Offer(const TCandidate& candidate) {
    if (Corners.RangeWithin(TKeyLayout::Network(candidate.Key), Window)) Collector.Offer(candidate);
  }

 private:
  TCollector& Collector;
  const TPartCorners& Corners;
  const TExactWindow& Window;
};

// Sweeps the networks of one topology around an anchor (a total the collector takes, or the
// nearest bound of what it takes), offering each network the decisions take. The admission only
// narrows as networks are offered; a range of networks is skipped only where approximate totals
// put it beyond the admission with certainty, so every network the collector may keep is
// offered. Its steps are the values of x, from firstStep on.
template <TTopology Topology, class TKeyLayout, class TCollector>
void SweepTopology(const TPartTable& parts, const TNetworkDecisions& decisions, double anchor,
                   TCollector& collector, TSearchMonitor& monitor, std::uint64_t firstStep) {
  constexpr TSweepPlan plan = EntryOf(Topology).Plan;
  constexpr int count = PartCount(Topology);
  const TPartIndex last = parts.Size() - 1;
  const auto inEvaluationOrder = [&](TPartIndex x, TPartIndex y, TPartIndex z) {
    const std::array<TPartIndex, 3> swept = {x, y, z};
    TPositions positions{};
    for (int position = 0; position < count; ++position) {
      const auto at = static_cast<std::size_t>(position);
      positions[at] = swept[static_cast<std::size_t>(plan.Evaluation[at])];
    }
    return positions;
  };
  const auto approximate = [&](TPartIndex x, TPartIndex y, TPartIndex z) {
    return parts.ApproximateTotal<Topology>(inEvaluationOrder(x, y, z));
  };
  const auto visit = [&](TPartIndex x, TPartIndex y, TPartIndex z, double total) {
    OfferNetwork<Topology, TKeyLayout>(parts, decisions, inEvaluationOrder(x, y, z), total,
                                       collector);
  };
  // z over [first, lastZ] with x and y fixed: outwards from about where the totals meet the
  // anchor, each way until the totals are certainly beyond the admission. Most of these sweeps
  // visit a network or none, so the break is the likely way: the hint keeps the exact
  // evaluation's set-up out of the loops' entry (measured: about a tenth of a search of the N
  // best).
  const auto sweepInner = [&](TPartIndex x, TPartIndex y, TPartIndex first, TPartIndex lastZ) {
    const double* values = parts.FirstValue();
    const double needed = parts.InnerValueNeeded<Topology>(inEvaluationOrder(x, y, 0), anchor);
    const auto start = static_cast<TPartIndex>(
        std::lower_bound(values + first, values + lastZ + 1, needed) - values);
    for (TPartIndex z = start; z <= lastZ; ++z) {
      const double total = approximate(x, y, z);
      if (collector.Admission().CertainlyAbove(total)) [[likely]]
        break;
      visit(x, y, z, total);
    }
    for (TPartIndex z = start; z-- > first;) {
      const double total = approximate(x, y, z);
      if (collector.Admission().CertainlyBelow(total)) [[likely]]
        break;
      visit(x, y, z, total);
    }
  };
  const auto zRange = [&](TPartIndex outer) {
    return std::pair<TPartIndex, TPartIndex>{plan.ZFromOuter ? outer : 0,
                                             plan.ZToOuter ? outer : last};
  };

  if constexpr (count == 1) {
    monitor.At(firstStep);
    sweepInner(0, 0, 0, last);
  } else if constexpr (count == 2) {
    for (TPartIndex x = 0; x <= last; ++x) {
      monitor.At(firstStep + x);
      const auto [zFirst, zLast] = zRange(x);
      if (collector.Admission().CertainlyAbove(approximate(x, 0, zFirst))) break;
      if (collector.Admission().CertainlyBelow(approximate(x, 0, zLast))) continue;
      sweepInner(x, 0, zFirst, zLast);
    }
  } else {
    for (TPartIndex x = 0; x <= last; ++x) {
      monitor.At(firstStep + x);
      const TPartIndex yFirst = plan.YFromOuter ? x : 0;
      const TPartIndex yLast = plan.YToOuter ? x : last;
      const auto least = [&](TPartIndex y) { return approximate(x, y, zRange(y).first); };
      const auto greatest = [&](TPartIndex y) { return approximate(x, y, zRange(y).second); };
      if (collector.Admission().CertainlyAbove(least(yFirst))) break;
      if (collector.Admission().CertainlyBelow(greatest(yLast))) continue;
      // The first y whose greatest total is not certainly below the admission.
      TPartIndex low = yFirst;
      TPartIndex high = yLast + 1;
      while (low < high) {
        const TPartIndex middle = low + (high - low) / 2;
        if (collector.Admission().CertainlyBelow(greatest(middle))) {
          low = middle + 1;
        } else {
          high = middle;
        }
      }
      for (TPartIndex y = low; y <= yLast; ++y) {
        if (collector.Admission().CertainlyAbove(least(y))) break;
        const auto [zFirst, zLast] = zRange(y);
        sweepInner(x, y, zFirst, zLast);
      }
    }
  }
}

// The query, once it is seen to keep the rules (network_search.h).
const TNetworkQuery& CheckedQuery(const TNetworkQuery& query) {
  CheckParts(query.Parts, MaxPartValues);
  if (query.MaxResistors < 1 || query.MaxResistors > MaxNetworkParts)
    throw EQueryError("resistors must be 1, 2, 3 or 4");
  if (query.MaxResistors == MaxNetworkParts && query.Parts.size() > MaxFourPartValues) {
    throw EQueryError("networks of four parts draw from at most " +
                      std::to_string(MaxFourPartValues) + " values, not " +
                      std::to_string(query.Parts.size()) + ": narrow the range or the stock list");
  }
  if (!(std::isfinite(query.Target) && query.Target > 0.0)) {
    throw EQueryError("the target is not positive and finite");
  }
  if (query.Limit == 0 && !query.Window) throw EQueryError("listing every network needs a window");
  const bool allKnown = query.Corners != nullptr && query.Corners->AllKnown();
  if (query.Order == TNetworkOrder::Worst && !allKnown)
    throw EQueryError("ranking by the worst case needs every part's tolerance");
  if (query.WorstCaseWindow && !(query.Window && allKnown))
    throw EQueryError("the worst case inside a window needs the window and every part's tolerance");
  if (query.ExactTarget && !(query.ExactTarget->NearestDouble() == query.Target))
    throw EQueryError("the exact target is not the target's decimal");
  if (query.TolerancePercent && !query.Window)
    throw EQueryError("a tolerance's percentage needs its window");
  if (query.TolerancePercent && query.TolerancePercent->Sign() < 0)
    throw EQueryError("a tolerance's percentage is negative");
  return query;
}

// The network search as the driver (search_driver.h) runs it: one pass over every allowed
// topology in rank order, each a step per value of its outermost part (of four parts: per first
// pair, or per value of the last part). Its networks are kept as keys of the layout, which holds
// as many parts as the query's networks.
// A query, and the count of distinct new values its networks take: {0, MaxNew}, or for each run of
// --sort new one count (new_value_order.h).
struct TCountedQuery {
  const TNetworkQuery& Query;
  TNewValues NewValues;
};

template <class TKeyLayout>
class TNetworkSearch {
 public:
  using TAdmission = kelvaro::TAdmission;
  using TResult = TNetworkResult;
  static constexpr int PreparingPhases = 0;

  TNetworkSearch(const TCountedQuery& counted, TSearchMonitor& /*monitor*/)
      : Query(CheckedQuery(counted.Query)),
        Parts(Query.Parts, false, counted.NewValues),
        Decisions(Query.Parts, Query.Target, ExactTargetOf(Query), ExactWindowOf(Query)),
        SweptWindow(Decisions.SteeringWindow()),
        Dominance(Parts, Decisions, Query.Target, ListedNetworksOf(Query)) {
    // A range inside [Lower, Upper] needs total * (1 - t) >= Lower and total * (1 + t) <= Upper
    // for the least tolerance t of the parts (each corner is at least that far from the total),
    // so only totals in [Lower / (1 - t), Upper / (1 + t)] can pass: the sweep takes no others.
    // The margin keeps every total the exact corners could pass.
    if (Query.WorstCaseWindow) {
      const double least = Query.Corners->LeastTolerance();
      SweptWindow->Lower = SweptWindow->Lower / (1.0 - least) * (1.0 - ApproximationMargin);
      SweptWindow->Upper = SweptWindow->Upper / (1.0 + least) * (1.0 + ApproximationMargin);
    }
    if (Query.MaxResistors == MaxNetworkParts && Sweeps()) {
      FourParts.emplace(Parts, Query.Connections != TConnections::Parallel,
                        Query.Connections != TConnections::Series);
    }
    // The sweep starts where totals meet the target, or the window's nearer bound when the window
    // does not hold the target.
    Anchor = Query.Target;
    if (Sweeps() && SweptWindow)
      Anchor = std::clamp(Anchor, SweptWindow->Lower, SweptWindow->Upper);
  }

  // The networks whose sweep double lies within reach of the target plus its slack (twice over:
  // an entry's own slack is at most about the reach's), and where the window's networks' doubles
  // lie.
  TAdmission AdmissionFor(double reach) const {
    const double spread = reach + 2 * Decisions.DistanceSlack().At(reach);
    TToleranceWindow range{Query.Target - spread, Query.Target + spread};
    if (SweptWindow) {
      range.Lower = std::max(range.Lower, SweptWindow->Lower);
      range.Upper = std::min(range.Upper, SweptWindow->Upper);
    }
    return TAdmission(range);
  }
  TRankOrder<TKeyLayout> Ranking() const { return TRankOrder<TKeyLayout>(Decisions, Query.Target); }
  TKeyOrder<TKeyLayout> Listing() const {
    return {Decisions, Query.Target, Query.Order == TNetworkOrder::Value};
  }
  bool ListsByRank() const { return Query.Order == TNetworkOrder::Error; }
  // The real value (the error order lists by rank).
  TExactFraction ListingLead(const TNetworkResult& result) const {
    return Decisions.Value(result.Network);
  }

  TNetworkResult Result(const typename TRankOrder<TKeyLayout>::TEntry& entry) const {
    return ResultOf(entry.Key);
  }
  TNetworkResult Result(const typename TKeyOrder<TKeyLayout>::TEntry& entry) const {
    return ResultOf(entry.Key);
  }
  // The result of an entry of another order (TWorstOrder's).
  template <class TEntry>
  TNetworkResult Result(const TEntry& entry) const {
    return ResultOf(entry.Key);
  }

  // Whether a candidate a collector would keep is left out as dominated.
  bool Excludes(const TCandidate& candidate) const {
    return !Query.ListDominated &&
           Dominance.Dominated(TKeyLayout::Network(candidate.Key), candidate.Total);
  }

  static int Passes() { return 1; }
  std::uint64_t Steps(int /*pass*/) const {
    std::uint64_t steps = 0;
    if (Sweeps()) {
      ForEachTopology([&]<TTopology Topology>() { steps += StepsOf<Topology>(); });
    }
    return steps;
  }

  template <class TCollector>
  void Sweep(int /*pass*/, TCollector& collector, TSearchMonitor& monitor) const {
    if (Sweeps()) SweepFrom(Anchor, collector, monitor);
  }

  // A whole window in passes (pass_listing.h). By distance, a pass from a distance above 0
  // sweeps the totals below the target and those from it up apart, each from its end nearest the
  // target; by value, one interval of totals.
  int BandSides(double lo) const { return Query.Order == TNetworkOrder::Error && lo > 0 ? 2 : 1; }
  TAdmission BandAdmission(double lo, double hi, int side) const {
    const TToleranceWindow whole = AdmissionFor(std::numeric_limits<double>::max()).Range();
    TToleranceWindow range = whole;
    if (Query.Order == TNetworkOrder::Value) {
      // Beyond twice its slack a double total cannot be one with a lead in [lo, hi].
      const TLeadSlack slack = TNetworkDecisions::TotalSlack();
      range.Lower = std::max(range.Lower, lo - 2 * slack.At(lo));
      if (hi != std::numeric_limits<double>::infinity())
        range.Upper = std::min(range.Upper, hi + 2 * slack.At(hi));
      return TAdmission(range);
    }
    if (hi != std::numeric_limits<double>::infinity()) {
      const TToleranceWindow reach = AdmissionFor(hi).Range();
      range.Lower = std::max(range.Lower, reach.Lower);
      range.Upper = std::min(range.Upper, reach.Upper);
    }
    // The totals nearer the target than lo, less twice its slack, cannot have a lead from lo.
    const double inner = std::max(0.0, lo - 2 * Decisions.DistanceSlack().At(lo));
    if (side == 0) range.Upper = std::min(range.Upper, Query.Target - inner);
    if (side == 1) range.Lower = std::max(range.Lower, Query.Target + inner);
    return TAdmission(range);
  }
  bool OnSide(const TCandidate& candidate, int side) const {
    return side == EverySide || (side == 0) == (candidate.Total < Query.Target);
  }
  template <class TCollector>
  void SweepWithin(TCollector& collector, TSearchMonitor& monitor) const {
    const TToleranceWindow& range = collector.Admission().Range();
    if (!Sweeps() || !(range.Lower <= range.Upper)) return;
    SweepFrom(std::clamp(Query.Target, range.Lower, range.Upper), collector, monitor);
  }

 protected:
  const TNetworkQuery& Query;
  const TNetworkDecisions& Decided() const { return Decisions; }

 private:
  // Sweeps every allowed topology around the anchor (a total the collector's admission takes, or
  // its nearest bound), through the --worst-case filter when there is one.
  template <class TCollector>
  void SweepFrom(double anchor, TCollector& collector, TSearchMonitor& monitor) const {
    if (Query.WorstCaseWindow) {
      TRangeFilter<TKeyLayout, TCollector> filter(collector, *Query.Corners,
                                                  *Query.WorstCaseWindow);
      SweepAll(anchor, filter, monitor);
    } else {
      SweepAll(anchor, collector, monitor);
    }
  }

  template <class TCollector>
  void SweepAll(double anchor, TCollector& collector, TSearchMonitor& monitor) const {
    std::uint64_t firstStep = 0;
    ForEachTopology([&]<TTopology Topology>() {
      if constexpr (PartCount(Topology) <= TKeyLayout::Positions) {
        if (!TopologyAllowed(Topology, Query.MaxResistors, Query.Connections)) return;
        if constexpr (PartCount(Topology) <= MaxSweptParts) {
          SweepTopology<Topology, TKeyLayout>(Parts, Decisions, anchor, collector, monitor,
                                              firstStep);
        } else {
          const auto offer = [&](const TPositions& positions) {
            OfferNetwork<Topology, TKeyLayout>(Parts, Decisions, positions,
                                               Parts.ApproximateTotal<Topology>(positions),
                                               collector);
          };
          SweepFourPartTopology<Topology>(*FourParts, anchor, collector, offer, monitor, firstStep);
        }
        firstStep += StepsOf<Topology>();
      }
    });
  }

 private:
  TNetworkResult ResultOf(typename TKeyLayout::TWord key) const {
    TNetworkResult result;
    result.Network = TKeyLayout::Network(key);
    const TValueReport report = Decisions.Report(result.Network);
    result.Total = report.Value;
    result.ErrorPercent = report.ErrorPercent;
    result.Exact = report.Exact;
    return result;
  }

  static TListedNetworks ListedNetworksOf(const TNetworkQuery& query) {
    TListedNetworks listed;
    for (const TTopology topology : Topologies) {
      listed.Allowed[static_cast<std::size_t>(topology)] =
          TopologyAllowed(topology, query.MaxResistors, query.Connections);
    }
    listed.Corners = query.Corners;
    listed.WorstCaseWindow = query.WorstCaseWindow;
    listed.ByWorst = query.Order == TNetworkOrder::Worst;
    return listed;
  }
  static std::optional<TExactFraction> ExactTargetOf(const TNetworkQuery& query) {
    if (!query.ExactTarget) return std::nullopt;
    return TExactFraction(*query.ExactTarget);
  }
  // The window's exact bounds: its percentage of the target, or its bounds' shortest decimals.
  static std::optional<std::pair<TExactFraction, TExactFraction>> ExactWindowOf(
      const TNetworkQuery& query) {
    if (!query.Window) return std::nullopt;
    if (query.TolerancePercent) {
      const TExactFraction target =
          query.ExactTarget ? TExactFraction(*query.ExactTarget) : ShortestDecimalOf(query.Target);
      const TExactWindow window(target, *query.TolerancePercent);
      return std::pair(window.Lower(), window.Upper());
    }
    return std::pair(ShortestDecimalOf(query.Window->Lower),
                     ShortestDecimalOf(query.Window->Upper));
  }

  // Whether any network may be listed: some part, and a window that is not empty.
  bool Sweeps() const {
    return Parts.Size() > 0 && !(SweptWindow && !(SweptWindow->Lower <= SweptWindow->Upper));
  }
  template <TTopology Topology>
  std::uint64_t StepsOf() const {
    if (!TopologyAllowed(Topology, Query.MaxResistors, Query.Connections)) return 0;
    if (PartCount(Topology) > MaxSweptParts) return FourPartSteps(*FourParts, Topology);
    return PartCount(Topology) == 1 ? 1 : Parts.Size();
  }

  TPartTable Parts;
  TNetworkDecisions Decisions;
  std::optional<TToleranceWindow> SweptWindow;  // the window's doubles, narrowed for --worst-case
  std::optional<TFourPartTables> FourParts;     // for a query of four parts
  TNetworkDominance Dominance;
  double Anchor;
};

// The network search ranked by the worst case (--sort worst): the same sweeps, collected by
// TWorstOrder. A kept network's worst percent W bounds what may still rank before it: with the
// least tolerance t of the parts, a network's corners are at least t from its total, so its worst
// percent W' <= W needs a total within (W - t) / (1 - t) of the target (in fractions of it). The
// admission is that error bound, widened by a margin for the rounding of W, t and the errors.
template <class TKeyLayout>
class TWorstNetworkSearch : public TNetworkSearch<TKeyLayout> {
 public:
  using TBase = TNetworkSearch<TKeyLayout>;

  TWorstNetworkSearch(const TCountedQuery& counted, TSearchMonitor& monitor)
      : TBase(counted, monitor), Least(counted.Query.Corners->LeastTolerance()) {}

  TAdmission AdmissionFor(double worst) const {
    if (worst == std::numeric_limits<double>::max()) return TBase::AdmissionFor(worst);
    const double bound = std::max(0.0, (worst - 100.0 * Least) / (1.0 - Least));
    // The base admits by a distance in ohms.
    return TBase::AdmissionFor((bound * (1.0 + ErrorMargin) + ErrorMargin) / 100.0 *
                               this->Query.Target * (1.0 + ApproximationMargin));
  }
  TWorstOrder<TKeyLayout> Ranking() const {
    return {this->Decided(), this->Query.Target, *this->Query.Corners};
  }
  TWorstOrder<TKeyLayout> Listing() const { return Ranking(); }
  // A pass by worst percent sweeps every total that may reach its bound.
  static int BandSides(double /*lo*/) { return 1; }
  TAdmission BandAdmission(double /*lo*/, double hi, int /*side*/) const {
    return AdmissionFor(std::min(hi, std::numeric_limits<double>::max()));
  }
  double ListingLead(const TNetworkResult& result) const {
    return this->Query.Corners->WorstPercentLead(result.Network);
  }

 private:
  // Percent: far above the difference between the rounded errors and worst percents and the exact
  // ones (about 1e-14 % for totals stored to 2^-53), far below any difference a user would see.
  static constexpr double ErrorMargin = 1e-9;

  double Least;  // the least part tolerance as a fraction, rounded down
};

// The search of a query with the keys its part count needs, by the worst case or not.
void RunNetworkSearch(const TCountedQuery& counted, std::size_t limit, const TSearchHooks& hooks,
                      const TNetworkSink& onResult) {
  const bool threeParts = counted.Query.MaxResistors <= TNetworkKey::Positions;
  const std::size_t passEntries = counted.Query.PassEntries;
  if (counted.Query.Order == TNetworkOrder::Worst) {
    if (threeParts) {
      RunSearch<TWorstNetworkSearch<TNetworkKey>>(counted, limit, hooks, onResult, passEntries);
    } else {
      RunSearch<TWorstNetworkSearch<TFourPartNetworkKey>>(counted, limit, hooks, onResult,
                                                          passEntries);
    }
  } else if (threeParts) {
    RunSearch<TNetworkSearch<TNetworkKey>>(counted, limit, hooks, onResult, passEntries);
  } else {
    RunSearch<TNetworkSearch<TFourPartNetworkKey>>(counted, limit, hooks, onResult, passEntries);
  }
}

}  // namespace

bool TopologyAllowed(TTopology topology, int maxResistors, TConnections connections) {
  if (PartCount(topology) > maxResistors) return false;
  const TShape& shape = EntryOf(topology).Shape;
  switch (connections) {
    case TConnections::Any:
      return true;
    case TConnections::Series:
      return !shape.HasParallel;
    case TConnections::Parallel:
      return !shape.HasSeries;
  }
  return false;
}

void FindNetworks(const TNetworkQuery& query, const TNetworkSink& onResult,
                  const TSearchHooks& hooks) {
  if (query.Order != TNetworkOrder::New) {
    RunNetworkSearch({query, {0, query.MaxNew}}, query.Limit, hooks, onResult);
    return;
  }
  TNetworkQuery byError = query;
  byError.Order = TNetworkOrder::Error;
  const auto newParts = static_cast<std::size_t>(
      std::ranges::count_if(query.Parts, [](const TPart& part) { return part.New; }));
  RunByNewValues<TNetworkResult>(
      query.MaxNew, static_cast<std::uint32_t>(query.MaxResistors), newParts, query.Limit, hooks,
      [&](TNewValues newValues, std::size_t limit, const TSearchHooks& runHooks, const auto& sink) {
        byError.Limit = limit;
        RunNetworkSearch({byError, newValues}, limit, runHooks, sink);
      },
      onResult);
}

std::vector<TNetworkResult> FindNetworks(const TNetworkQuery& query) {
  return ListOf<TNetworkResult>([&query](const TNetworkSink& sink) { FindNetworks(query, sink); });
}

}  // namespace kelvaro
