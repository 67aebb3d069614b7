#pragma once

// The shape both searches share: "the N best" or "every one in the window", the sweeps that find
// them, the order they are handed over in, and the hooks that follow and stop it all
// (search_hooks.h).
//
// RunSearch<TSearch>(query, limit, hooks, onResult): limit N > 0 keeps the N best by the search's
// ranking (best_collector.h); limit 0 keeps every candidate the admission of the query's window
// takes (window_collector.h). The search's passes then sweep, each offering candidates to the
// collector, and the results are handed to onResult in the listing's order. That order is its
// lead (the search's ListingLead of a result: |error|, a total or an impedance), equal leads in
// ranking order, so the N best are put in it by a stable sort of the ranking on the lead.
//
// A search is a class with
//   TSearch(query, monitor)       the search of a query, prepared in PreparingPhases phases that
//                                 the monitor follows (0 when it prepares nothing slow)
//   TAdmission, TResult           what its collectors admit (admission.h); what it hands over
//   AdmissionFor(bound)           the admission of the values whose |error| <= bound
//   Ranking(), Listing()          its orders (best_collector.h, window_collector.h)
//   ListingLead(result)           the listing order's first key of a result
//   ListsByRank()                 whether the listing's order is the ranking's
//   Result(entry)                 the result an entry of either order stands for
//   static Passes(), Steps(pass)  how many passes it sweeps, and the steps of each (its
//                                 outermost loop's length), for the progress
//   Sweep(pass, collector, monitor)  one pass: offers collector.Offer(candidate) every candidate
//                                 whose exact value collector.Admission() admits, and calls
//                                 monitor.At(done) as its steps are done
//   Excludes(candidate)           optional: whether a candidate the admission takes is left out
//                                 all the same (best_collector.h), asked only of those kept
// Later passes may, for example, sweep again with an admission the first one narrowed; the
// interface stays.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "search/best_collector.h"
#include "search/monitored_sort.h"
#include "search/pass_listing.h"
#include "search/search_hooks.h"
#include "search/search_monitor.h"
#include "search/window_collector.h"

namespace kelvaro {

// How much wider than its estimate the admission of a search of many best starts.
inline constexpr double BoundMargin = 1.25;

// A collector that is offered only the candidates the search does not exclude.
template <class TSearch, class TCollector>
class TExcludingCollector {
 public:
  TExcludingCollector(const TSearch& search, TCollector& collector)
      : Search(search), Collector(collector) {}

  const auto& Admission() const { return Collector.Admission(); }
  template <class TCandidate>
  void Offer(const TCandidate& candidate) {
    if constexpr (ExcludesCandidates<TSearch, TCandidate>) {
      if (Search.Excludes(candidate)) return;
    }
    Collector.Offer(candidate);
  }

 private:
  const TSearch& Search;
  TCollector& Collector;
};

// Runs the search TSearch(query, monitor) of the query: its phases, each followed by the monitor
// (search_monitor.h), are what it prepares on construction (PreparingPhases of them, such as a
// table of legs), its passes, and the sort of what its collector kept.
// A search that lists in passes (pass_listing.h) lists a whole window that way, at most
// passEntries held at once.
template <class TSearch, class TQuery, class TSink>
void RunSearch(const TQuery& query, std::size_t limit, const TSearchHooks& hooks,
               const TSink& onResult, std::size_t passEntries = DefaultPassEntries) {
  // A search of many best sweeps twice, a pilot first (below).
  const bool piloted = limit > TBestCollector<TSearch>::HeapLimit;
  const int sweeps = piloted ? 2 : 1;
  TSearchMonitor monitor(hooks, TSearch::PreparingPhases + sweeps * TSearch::Passes() + 1);
  const TSearch search(query, monitor);
  const auto sweep = [&](auto& collector) {
    for (int pass = 0; pass < search.Passes(); ++pass) {
      monitor.BeginPhase(TSearchPhase::Sweeping, search.Steps(pass));
      search.Sweep(pass, collector, monitor);
    }
  };
  if constexpr (ListsInPasses<TSearch>) {
    if (limit == 0) {
      ListInPasses(search, passEntries, monitor, hooks, onResult);
      return;
    }
  }
  if (limit == 0) {
    TWindowCollector collector(search.Listing(),
                               search.AdmissionFor(std::numeric_limits<double>::max()), monitor);
    TExcludingCollector<TSearch, decltype(collector)> kept(search, collector);
    sweep(kept);
    const auto sorted = collector.Sorted();
    monitor.FinishPhases();
    if (hooks.Found) hooks.Found(sorted.size());
    for (const auto& entry : sorted) {
      monitor.Handing();
      onResult(search.Result(entry));
    }
    return;
  }
  using TCollector = TBestCollector<TSearch>;
  std::vector<typename TCollector::TEntry> ranked;
  std::uint64_t kept = 0;
  // Sorted in steps of the kept: the ranking (one, or four when there are many), the results
  // made, their listing order.
  std::uint64_t rankingSteps = 0;
  const auto takeRanked = [&](TCollector& collector) {
    kept = collector.Kept();
    rankingSteps = (limit <= TCollector::HeapLimit ? 1 : 4) * kept;
    monitor.BeginPhase(TSearchPhase::Sorting, rankingSteps + 2 * kept);
    ranked = collector.TakeRanked(monitor, 0);
  };
  if (!piloted) {
    TCollector collector(search, limit);
    sweep(collector);
    takeRanked(collector);
  } else {
    // Many: a pilot search of a few best first, whose worst |error| scaled by the share of the
    // N they are (the totals lie about evenly near the target) bounds the admission of the
    // search of the N from its start, so that it offers about what a window holding them would
    // rather than all that a narrowing admission lets through. Where that bound holds fewer than
    // N and narrowed the query's window, the search is made again without it.
    const std::size_t pilotLimit = std::clamp<std::size_t>(limit / 64, 1, TCollector::HeapLimit);
    TCollector pilot(search, pilotLimit);
    sweep(pilot);
    if (pilot.Kept() < pilotLimit) {
      takeRanked(pilot);  // every candidate there is
    } else {
      const double share = static_cast<double>(limit) / static_cast<double>(pilotLimit);
      const double bound =
          std::min(pilot.WorstLead() * share * BoundMargin, std::numeric_limits<double>::max());
      TCollector bounded(search, limit, bound);
      sweep(bounded);
      const auto unbounded = search.AdmissionFor(std::numeric_limits<double>::max()).Range();
      const auto admitted = search.AdmissionFor(bound).Range();
      const bool narrowed =
          !(admitted.Lower == unbounded.Lower && admitted.Upper == unbounded.Upper);
      bool again = bounded.Kept() < limit && narrowed;
      if (!again) {
        takeRanked(bounded);
        // Of an order of approximate leads, the worst kept's real lead lies past the bound only
        // where its lead does: a network nearer than it may then lie beyond the admission.
        if constexpr (ReachesPastLead<typename TCollector::TOrder>) {
          again = narrowed && !ranked.empty() && search.Ranking().Lead(ranked.back()) > bound;
        }
      }
      if (again) {
        TCollector collector(search, limit);
        monitor.PlanAnotherPhase();
        sweep(collector);
        takeRanked(collector);
      }
    }
  }
  if (search.ListsByRank()) {
    monitor.At(rankingSteps + 2 * kept);
    monitor.FinishPhases();
    if (hooks.Found) hooks.Found(ranked.size());
    for (const auto& entry : ranked) {
      monitor.Handing();
      onResult(search.Result(entry));
    }
    return;
  }
  // Equal leads stay in ranking order: the results are put in the listing's order by their lead,
  // then their rank, made once to find their lead and again as they are handed over (cheaper
  // than holding them all).
  // The lead is a double, or a search's exact value.
  using TLead = decltype(search.ListingLead(std::declval<const typename TSearch::TResult&>()));
  struct TPlace {
    TLead Lead;
    std::size_t Rank;
  };
  std::vector<TPlace> places(ranked.size());
  for (std::size_t rank = 0; rank < ranked.size(); ++rank) {
    places[rank] = {search.ListingLead(search.Result(ranked[rank])), rank};
    monitor.At(rankingSteps + rank);
  }
  const auto placedBefore = [](const TPlace& a, const TPlace& b) {
    return a.Lead != b.Lead ? a.Lead < b.Lead : a.Rank < b.Rank;
  };
  MonitoredSort(std::span<TPlace>(places), placedBefore, monitor, rankingSteps + kept);
  monitor.FinishPhases();
  if (hooks.Found) hooks.Found(places.size());
  for (const TPlace& place : places) {
    monitor.Handing();
    onResult(search.Result(ranked[place.Rank]));
  }
}

// What a search hands over, as a list: find(onResult) runs the search.
template <class TResult, class TFind>
std::vector<TResult> ListOf(const TFind& find) {
  std::vector<TResult> results;
  find([&results](const TResult& result) { results.push_back(result); });
  return results;
}

}  // namespace kelvaro
