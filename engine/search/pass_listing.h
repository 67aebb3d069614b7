#pragma once

// A whole window listed in passes, each holding at most a budget of entries, so that the memory a
// listing takes is bounded whatever the window holds.
//
// The listing's order is exact: by the real lead (the distance to the target, a value or a worst
// percent), then the order's tie-break. A pass takes the entries that follow the last one handed
// over (the cursor) in that order, up to an upper bound on their leads, and hands over what it may:
//   - it gathers what the sweep offers beyond the cursor; once the budget is full, it keeps the
//     better half (std::nth_element by the exact order) and admits only what ranks before the
//     worst of them from then on. What it holds at the end is then exactly the next entries of
//     the listing, handed over whole.
//   - otherwise it holds every entry beyond the cursor with a lead up to the bound; those whose
//     lead cannot meet one beyond the bound are handed over, the rest are taken again by the next
//     pass. Without a bound (or once the bound takes in the whole window) it is the last pass.
// The next pass's bound is guessed from the density of the last so that it fills about half the
// budget. Each pass skips what lies below the cursor: a listing by distance sweeps its two
// intervals of totals (below the target and above it) apart, with no hole between.
//
// Equal and nearly equal leads are ordered exactly by the order (its ExactBefore), so a pass may
// end inside a run of ties and the next goes on from there: a tie larger than the budget takes
// several passes. The listing equals the one the whole window sorted at once gives, byte for
// byte; only the cost differs.
//
// Memory: the budget of entries, and as many again while a pass sorts them (bucket_sort.h).
//
// A search lists in passes (ListsInPasses) when it gives, beside search_driver.h's interface:
//   BandSides(lo)             how many sweeps a pass over leads from lo makes: 1 (its side is
//                             EverySide), or 2 for a distance from a lo above 0 (side 0 the
//                             totals below the target, side 1 those from it up)
//   BandAdmission(lo, hi, side)  the admission of the totals that may have a lead in [lo, hi]
//                             on that side (hi may be +infinity)
//   OnSide(candidate, side)   whether the candidate belongs to that side's sweep (each candidate
//                             to one side only; every one to EverySide)
//   SweepWithin(collector, monitor)  a sweep of every candidate the collector's admission takes,
//                             around the nearest total it takes to the target
// and its Listing() gives ExactBefore(a, b) (the exact order), Floor(lead) and Ceiling(lead) (the
// least and the greatest lead of an entry the exact order may put after or before one of that
// lead), and CertainlyBefore(lead, later): an entry of that lead is before every entry whose lead
// is greater than `later`.

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "search/admission.h"
#include "search/bucket_sort.h"
#include "search/search_hooks.h"
#include "search/search_monitor.h"

namespace kelvaro {

// The side of a pass that sweeps once, over every total its admission takes.
inline constexpr int EverySide = -1;

// The most entries a pass holds unless a query asks otherwise: 64 MiB of 16-byte entries, and as
// many again while they are sorted.
inline constexpr std::size_t DefaultPassEntries = std::size_t{1} << 22;

template <class TSearch>
concept ListsInPasses = requires(const TSearch& search, double lead) {
  { search.BandSides(lead) } -> std::same_as<int>;
  search.BandAdmission(lead, lead, 0);
  { search.Listing().Floor(lead) } -> std::same_as<double>;
  { search.Listing().Ceiling(lead) } -> std::same_as<double>;
  { search.Listing().CertainlyBefore(lead, lead) } -> std::same_as<bool>;
};

// The entries of one pass: beyond the cursor, with leads in [Lo, Hi], at most `budget` held.
template <class TSearch>
class TPassCollector {
 public:
  using TOrder = decltype(std::declval<const TSearch&>().Listing());
  using TEntry = typename TOrder::TEntry;
  using TAdmission = typename TSearch::TAdmission;

  TPassCollector(const TSearch& search, std::size_t budget, std::optional<TEntry> cursor, double lo,
                 double hi, TSearchMonitor& monitor)
      : Search(search),
        Order(search.Listing()),
        Budget(std::max<std::size_t>(budget, 2)),
        Cursor(cursor),
        Lo(lo),
        Hi(hi),
        Current(search.BandAdmission(lo, hi, EverySide)),
        Monitor(monitor) {
    Entries.reserve(Budget);
  }

  // Sweeps from now on are of this side.
  void BeginSide(int side) {
    Side = side;
    Current = Search.BandAdmission(Lo, Hi, Side);
  }

  const TAdmission& Admission() const { return Current; }
  // Whether the budget filled: what is held is then the next entries of the listing, whole.
  bool Filled() const { return Selected; }

  template <class TCandidate>
  void Offer(const TCandidate& candidate) {
    const TEntry entry = Order.Entry(candidate);
    const double lead = Order.Lead(entry);
    if (!Search.OnSide(candidate, Side)) return;
    if (lead < Lo || lead > Hi) return;
    if (Cursor && !Order.ExactBefore(*Cursor, entry)) return;
    if (Selected && !Order.ExactBefore(entry, Entries[Keep - 1])) return;
    if constexpr (ExcludesCandidates<TSearch, TCandidate>) {
      if (Search.Excludes(candidate)) return;
    }
    if ((++Offers & (TSearchMonitor::MaxStride - 1)) == 0) Monitor.Ask();
    Entries.push_back(entry);
    if (Entries.size() == Budget) KeepBetterHalf();
  }

  // What the pass holds, in the listing's order.
  std::vector<TEntry> Sorted() {
    const std::size_t count = Entries.size();
    Monitor.BeginPhase(TSearchPhase::Sorting, std::uint64_t{4} * count);
    auto sorted = BucketSorted<std::uint64_t>(
        Order, count, EntriesOf(std::span<const TEntry>(Entries)), Monitor, 0);
    Entries = {};
    if constexpr (SettlesTies<TOrder>) Order.Settle(std::span<TEntry>(sorted));
    return sorted;
  }

 private:
  void KeepBetterHalf() {
    Keep = Budget / 2;
    const auto exactBefore = [this](const TEntry& a, const TEntry& b) {
      return Order.ExactBefore(a, b);
    };
    std::nth_element(Entries.begin(), Entries.begin() + static_cast<std::ptrdiff_t>(Keep - 1),
                     Entries.end(), exactBefore);
    Entries.resize(Keep);
    Selected = true;
    Hi = std::min(Hi, Order.Ceiling(Order.Lead(Entries[Keep - 1])));
    Current = Search.BandAdmission(Lo, Hi, Side);
  }

  const TSearch& Search;
  TOrder Order;
  std::size_t Budget;
  std::optional<TEntry> Cursor;  // the last entry handed over
  double Lo;
  double Hi;
  int Side = EverySide;
  TAdmission Current;
  TSearchMonitor& Monitor;
  std::vector<TEntry> Entries;
  bool Selected = false;
  std::size_t Keep = 0;  // once selected: the worst held before the selection is at Keep - 1
  std::uint64_t Offers = 0;
};

// Lists the whole window of the search in passes of at most `budget` entries (see above), each
// pass's count told to hooks.Found before its results are handed to onResult. The monitor's phases
// planned are one sweep and one sort; each further pass plans its own.
template <class TSearch, class TSink>
void ListInPasses(const TSearch& search, std::size_t budget, TSearchMonitor& monitor,
                  const TSearchHooks& hooks, const TSink& onResult) {
  using TCollector = TPassCollector<TSearch>;
  using TEntry = typename TCollector::TEntry;
  const auto order = search.Listing();
  constexpr double unbounded = std::numeric_limits<double>::infinity();
  // Whether the bound leaves out nothing the window holds beyond lo.
  const auto takesAll = [&](double lo, double hi) {
    const int sides = search.BandSides(lo);
    for (int at = 0; at < sides; ++at) {
      const int side = sides == 1 ? EverySide : at;
      const auto bounded = search.BandAdmission(lo, hi, side).Range();
      const auto whole = search.BandAdmission(lo, unbounded, side).Range();
      if (!(bounded.Lower == whole.Lower && bounded.Upper == whole.Upper)) return false;
    }
    return true;
  };
  std::optional<TEntry> cursor;
  double lo = 0.0;
  double hi = unbounded;
  for (bool first = true;; first = false) {
    if (hi != unbounded && takesAll(lo, hi)) hi = unbounded;
    const int sides = search.BandSides(lo);
    if (!first) {
      for (int phase = 0; phase < sides + 1; ++phase) monitor.PlanAnotherPhase();
    }
    TCollector collector(search, budget, cursor, lo, hi, monitor);
    for (int side = 0; side < sides; ++side) {
      collector.BeginSide(sides == 1 ? EverySide : side);
      monitor.BeginPhase(TSearchPhase::Sweeping, search.Steps(0));
      search.SweepWithin(collector, monitor);
    }
    const bool filled = collector.Filled();
    const std::vector<TEntry> sorted = collector.Sorted();
    const bool last = !filled && hi == unbounded;
    // Under a bound, what may meet a lead beyond it waits for the next pass.
    std::size_t handed = sorted.size();
    if (hi != unbounded) {
      handed = 0;
      while (handed < sorted.size() && order.CertainlyBefore(order.Lead(sorted[handed]), hi)) {
        ++handed;
      }
    }
    if (last) monitor.FinishPhases();
    if (hooks.Found) hooks.Found(handed);
    for (std::size_t i = 0; i < handed; ++i) {
      monitor.Handing();
      onResult(search.Result(sorted[i]));
    }
    if (last) return;
    // The next bound: about half the budget at the density of this pass.
    const double width = hi - lo;
    double next = lo;
    if (handed > 0) {
      cursor = sorted[handed - 1];
      next = order.Floor(order.Lead(*cursor));
    }
    const double held = static_cast<double>(std::max<std::size_t>(handed, 1));
    const double wanted = static_cast<double>(std::max<std::size_t>(budget, 2)) / 2;
    double grown = width * std::clamp(wanted / held, 0.125, 8.0);
    if (filled) {
      // The bound the budget reached: the pass's entries spread over it.
      const double reached = order.Lead(sorted.back()) - lo;
      grown = std::max(reached, 0.0) * std::clamp(wanted / held, 0.125, 8.0);
    }
    if (handed == 0) grown = std::max(width, 0.0) * 2;
    lo = std::max(next, 0.0);
    // Never so narrow that the leads' own uncertainty fills the band.
    grown = std::max({grown, 4 * (order.Ceiling(lo) - lo), lo * 0x1p-20});
    hi = lo + grown;
    if (!(hi > lo) || !std::isfinite(hi)) {
      hi = lo > 0.0 ? lo * 2 : unbounded;
    }
  }
}

}  // namespace kelvaro
