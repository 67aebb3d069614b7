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
//   Result(entry)                 the result an entry of either order stands for
//   static Passes(), Steps(pass)  how many passes it sweeps, and the steps of each (its
//                                 outermost loop's length), for the progress
//   Sweep(pass, collector, monitor)  one pass: offers collector.Offer(candidate) every candidate
//                                 whose exact value collector.Admission() admits, and calls
//                                 monitor.At(done) as its steps are done
// Later passes may, for example, sweep again with an admission the first one narrowed; the
// interface stays.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "search/best_collector.h"
#include "search/monitored_sort.h"
#include "search/search_hooks.h"
#include "search/search_monitor.h"
#include "search/window_collector.h"

namespace kelvaro {

// Runs the search TSearch(query, monitor) of the query: its phases, each followed by the monitor
// (search_monitor.h), are what it prepares on construction (PreparingPhases of them, such as a
// table of legs), its passes, and the sort of what its collector kept.
template <class TSearch, class TQuery, class TSink>
void RunSearch(const TQuery& query, std::size_t limit, const TSearchHooks& hooks,
               const TSink& onResult) {
  TSearchMonitor monitor(hooks, TSearch::PreparingPhases + TSearch::Passes() + 1);
  const TSearch search(query, monitor);
  const auto sweep = [&](auto& collector) {
    for (int pass = 0; pass < search.Passes(); ++pass) {
      monitor.BeginPhase(TSearchPhase::Sweeping, search.Steps(pass));
      search.Sweep(pass, collector, monitor);
    }
  };
  if (limit == 0) {
    TWindowCollector collector(search.Listing(),
                               search.AdmissionFor(std::numeric_limits<double>::max()), monitor);
    sweep(collector);
    const auto sorted = collector.Sorted();
    monitor.FinishPhases();
    for (const auto& entry : sorted) {
      monitor.Handing();
      onResult(search.Result(entry));
    }
    return;
  }
  TBestCollector<TSearch> collector(search, limit);
  sweep(collector);
  // Sorted in three steps a result: the ranking, the results made, their listing order.
  const std::uint64_t kept = collector.Kept();
  monitor.BeginPhase(TSearchPhase::Sorting, 3 * kept);
  const auto ranked = collector.TakeRanked(monitor, 0);
  std::vector<typename TSearch::TResult> results;
  results.reserve(ranked.size());
  for (const auto& entry : ranked) {
    results.push_back(search.Result(entry));
    monitor.At(kept + results.size());
  }
  // Equal leads stay in ranking order: the results are put in the listing's order by their lead,
  // then their rank.
  struct TPlace {
    double Lead;
    std::size_t Rank;
  };
  std::vector<TPlace> places(results.size());
  for (std::size_t rank = 0; rank < results.size(); ++rank) {
    places[rank] = {search.ListingLead(results[rank]), rank};
  }
  const auto placedBefore = [](const TPlace& a, const TPlace& b) {
    return a.Lead != b.Lead ? a.Lead < b.Lead : a.Rank < b.Rank;
  };
  if (!std::is_sorted(places.begin(), places.end(), placedBefore)) {
    MonitoredSort(std::span<TPlace>(places), placedBefore, monitor, 2 * kept);
  }
  monitor.At(3 * kept);
  monitor.FinishPhases();
  for (const TPlace& place : places) {
    monitor.Handing();
    onResult(results[place.Rank]);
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
