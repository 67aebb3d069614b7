#pragma once

// The shape both searches share: "the N best" or "every one in the window", the sweeps that find
// them, the order they are handed over in, and the hooks that follow and stop it all
// (search_hooks.h).
//
// RunSearch(search, limit, hooks, onResult): limit N > 0 keeps the N best by the search's ranking
// (best_collector.h); limit 0 keeps every candidate the admission of the query's window takes
// (window_collector.h). The search's passes then sweep, each offering candidates to the
// collector, and the results are handed to onResult in the listing's order. That order is its
// lead (the search's ListingLead of a result: |error|, a total or an impedance), equal leads in
// ranking order, so the N best are put in it by a stable sort of the ranking on the lead.
//
// A search is a class with
//   TAdmission, TResult           what its collectors admit (admission.h); what it hands over
//   AdmissionFor(bound)           the admission of the values whose |error| <= bound
//   Ranking(), Listing()          its orders (best_collector.h, window_collector.h)
//   ListingLead(result)           the listing order's first key of a result
//   Result(entry)                 the result an entry of either order stands for
//   Passes(), Steps(pass)         how many passes it sweeps, and the steps of each (its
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
#include <vector>

#include "search/best_collector.h"
#include "search/search_hooks.h"
#include "search/window_collector.h"

namespace kelvaro {

// Tells the hooks how far the sweeps are, and stops the search when they ask.
class TSearchMonitor {
 public:
  TSearchMonitor(const TSearchHooks& hooks, int passes) : Hooks(hooks), Passes(passes) {}

  void BeginPass(int pass, std::uint64_t steps) {
    Pass = pass;
    Steps = std::max<std::uint64_t>(steps, 1);
    Stride = std::clamp<std::uint64_t>(Steps / 256, 1, 4096);
    NextCall = Hooks.Progress || Hooks.StopRequested ? 0 : NoCall;
  }

  // `done` of the pass's steps are done, never fewer than the last call said. Inline and cheap:
  // the hooks are called about every 1/256 of the pass, at least every 4096 steps.
  void At(std::uint64_t done) {
    if (done >= NextCall) Call(done);
  }

  void FinishSweeps() {
    if (Hooks.Progress) Hooks.Progress(1.0);
  }

  // One more result is about to be handed over.
  void Handing() {
    if (Hooks.StopRequested && (++Handed & 4095) == 0 && Hooks.StopRequested()) {
      throw ESearchCancelled();
    }
  }

 private:
  static constexpr std::uint64_t NoCall = std::numeric_limits<std::uint64_t>::max();

  void Call(std::uint64_t done) {
    NextCall = done + Stride;
    if (Hooks.Progress) {
      const double share = static_cast<double>(std::min(done, Steps)) / static_cast<double>(Steps);
      Hooks.Progress((Pass + share) / Passes);
    }
    if (Hooks.StopRequested && Hooks.StopRequested()) throw ESearchCancelled();
  }

  const TSearchHooks& Hooks;
  int Passes;
  int Pass = 0;
  std::uint64_t Steps = 1;
  std::uint64_t Stride = 1;
  std::uint64_t NextCall = NoCall;
  std::uint64_t Handed = 0;
};

template <class TSearch, class TSink>
void RunSearch(const TSearch& search, std::size_t limit, const TSearchHooks& hooks,
               const TSink& onResult) {
  TSearchMonitor monitor(hooks, search.Passes());
  const auto sweep = [&](auto& collector) {
    for (int pass = 0; pass < search.Passes(); ++pass) {
      monitor.BeginPass(pass, search.Steps(pass));
      search.Sweep(pass, collector, monitor);
    }
    monitor.FinishSweeps();
  };
  if (limit == 0) {
    TWindowCollector collector(search.Listing(),
                               search.AdmissionFor(std::numeric_limits<double>::max()));
    sweep(collector);
    for (const auto& entry : collector.Sorted()) {
      monitor.Handing();
      onResult(search.Result(entry));
    }
    return;
  }
  TBestCollector<TSearch> collector(search, limit);
  sweep(collector);
  const auto ranked = collector.TakeRanked();
  std::vector<typename TSearch::TResult> results;
  results.reserve(ranked.size());
  for (const auto& entry : ranked) results.push_back(search.Result(entry));
  const auto leadsBefore = [&search](const auto& a, const auto& b) {
    return search.ListingLead(a) < search.ListingLead(b);
  };
  if (!std::is_sorted(results.begin(), results.end(), leadsBefore)) {
    std::stable_sort(results.begin(), results.end(), leadsBefore);
  }
  for (const auto& result : results) {
    monitor.Handing();
    onResult(result);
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
