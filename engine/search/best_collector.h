#pragma once

// The N best of what a sweep offers, by its search's ranking. Up to HeapLimit of them are kept in
// a heap whose top is the worst kept: once N are kept, only values whose |error| is no larger
// than the worst's are admitted (an equal error may still rank better), so the sweep's admission
// narrows with every offer. More than that are gathered unordered, 2N at most: when 2N are held,
// the N best of them are selected (std::nth_element), the rest dropped, and the admission
// narrowed to the worst of those N. An offer then costs an append rather than a heap's walk
// through megabytes (36 times the listing of a window of as many at a million), for a few more
// offers between narrowings. Either way every one of the N best overall ranks before the worst
// kept at any moment, so its error is always admitted: what is kept at the end is the N best,
// whatever the order in which the sweep offered them. Held: 2N entries at most.
//
// The search (search_driver.h) gives AdmissionFor(bound) and its Ranking(): an order with
// Entry(candidate), what is kept of a candidate; Before(a, b), strict and total over the entries
// of distinct candidates; and Lead(entry), the entry's |error|, the ranking's first key. An order
// whose leads only approximate the real ones (its Before deciding on real values where they
// cannot) also gives Reach(entry), the largest real lead the entry may stand for, which the
// admission then takes. A search may leave out candidates it would otherwise keep
// (ExcludesCandidates): they take no place and do not narrow the admission.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "search/admission.h"
#include "search/bucket_sort.h"
#include "search/monitored_sort.h"

namespace kelvaro {

// An order whose leads only approximate the real ones (see above).
template <class TOrder>
concept ReachesPastLead = requires(const TOrder& order, const typename TOrder::TEntry& entry) {
  { order.Reach(entry) } -> std::same_as<double>;
};

template <class TSearch>
class TBestCollector {
 public:
  using TOrder = decltype(std::declval<const TSearch&>().Ranking());
  using TEntry = typename TOrder::TEntry;
  using TAdmission = typename TSearch::TAdmission;

  // Admits only |error| <= bound from the start: what is kept is then the N best of those.
  TBestCollector(const TSearch& search, std::size_t limit,
                 double bound = std::numeric_limits<double>::max())
      : Search(search),
        Order(search.Ranking()),
        Limit(limit),
        Current(search.AdmissionFor(bound)) {}

  // The most results kept in a heap; beyond, they are gathered and selected.
  static constexpr std::size_t HeapLimit = 4096;

  const TAdmission& Admission() const { return Current; }
  std::size_t Kept() const { return std::min(Heap.size(), Limit); }
  // The |error| of the worst kept, once Limit are kept in the heap.
  double WorstLead() const { return Order.Lead(Heap.front()); }

  template <class TCandidate>
  void Offer(const TCandidate& candidate) {
    // An order whose entries cost more than the candidate (a worst case evaluated exactly) may
    // tell first, cheaply, a candidate that cannot rank before the worst kept.
    if constexpr (requires { Order.CannotRankBefore(candidate, Heap.front()); }) {
      if (Limit > HeapLimit
              ? Selected && Order.CannotRankBefore(candidate, Heap[Limit - 1])
              : Heap.size() == Limit && Order.CannotRankBefore(candidate, Heap.front()))
        return;
    }
    const TEntry entry = Order.Entry(candidate);
    if (Limit > HeapLimit) {
      if (Selected && !Order.Before(entry, Heap[Limit - 1])) return;
      if (Excluded(candidate)) return;
      Heap.push_back(entry);
      if (Heap.size() == 2 * Limit) SelectBest();
      return;
    }
    const TWorstOnTop worstOnTop{Order};
    if (Heap.size() < Limit) {
      if (Excluded(candidate)) return;
      Heap.push_back(entry);
      std::push_heap(Heap.begin(), Heap.end(), worstOnTop);
      if (Heap.size() < Limit) return;
    } else if (Order.Before(entry, Heap.front())) {
      if (Excluded(candidate)) return;
      std::pop_heap(Heap.begin(), Heap.end(), worstOnTop);
      Heap.back() = entry;
      std::push_heap(Heap.begin(), Heap.end(), worstOnTop);
    } else {
      return;
    }
    Current = Search.AdmissionFor(ReachOf(Heap.front()));
  }

  // The kept entries, best first, sorted as a step each of the monitor's phase from firstStep
  // (many of them by their lead into buckets first: four steps each).
  std::vector<TEntry> TakeRanked(TSearchMonitor& monitor, std::uint64_t firstStep) {
    std::vector<TEntry> ranked = std::move(Heap);
    Heap.clear();
    if (Limit <= HeapLimit) {
      MonitoredSort(std::span<TEntry>(ranked), TWorstOnTop{Order}, monitor, firstStep);
      return ranked;
    }
    if (ranked.size() > Limit) {
      Heap = std::move(ranked);
      SelectBest();
      ranked = std::move(Heap);
      Heap.clear();
    }
    auto sorted = BucketSorted<std::uint64_t>(
        Order, ranked.size(), EntriesOf(std::span<const TEntry>(ranked)), monitor, firstStep);
    if constexpr (SettlesTies<TOrder>) Order.Settle(std::span<TEntry>(sorted));
    return sorted;
  }

 private:
  // Keeps the Limit best of what is gathered, the worst of them last, and narrows the admission
  // to it.
  void SelectBest() {
    const auto limit = static_cast<std::ptrdiff_t>(Limit);
    std::nth_element(Heap.begin(), Heap.begin() + limit - 1, Heap.end(), TWorstOnTop{Order});
    Heap.resize(Limit);
    Selected = true;
    Current = Search.AdmissionFor(ReachOf(Heap.back()));
  }

  // Whether the search leaves out a candidate that would be kept (ExcludesCandidates,
  // admission.h).
  template <class TCandidate>
  bool Excluded(const TCandidate& candidate) const {
    if constexpr (ExcludesCandidates<TSearch, TCandidate>) {
      return Search.Excludes(candidate);
    } else {
      return false;
    }
  }

  // The largest lead the entry's real value may have.
  double ReachOf(const TEntry& entry) const {
    if constexpr (ReachesPastLead<TOrder>) {
      return Order.Reach(entry);
    } else {
      return Order.Lead(entry);
    }
  }

  struct TWorstOnTop {
    TOrder Order;
    bool operator()(const TEntry& a, const TEntry& b) const { return Order.Before(a, b); }
  };

  const TSearch& Search;
  TOrder Order;
  std::size_t Limit;
  TAdmission Current;
  // A heap whose front is the worst kept; or, beyond HeapLimit, what is gathered, its first Limit
  // the best so far with the worst of them at Limit - 1 once a selection was made.
  std::vector<TEntry> Heap;
  bool Selected = false;
};

}  // namespace kelvaro
