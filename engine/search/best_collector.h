#pragma once

// The N best of what a sweep offers, by its search's ranking, in a heap whose top is the worst
// kept. Once N are kept, only values whose |error| is no larger than the worst's are admitted (an
// equal error may still rank better), so the sweep's admission narrows as it goes. Every one of
// the N best overall ranks before the worst kept at any moment, so its error is always admitted:
// what is kept at the end is the N best, whatever the order in which the sweep offered them.
//
// The search (search_driver.h) gives AdmissionFor(bound) and its Ranking(): an order with
// Entry(candidate), what is kept of a candidate; Before(a, b), strict and total over the entries
// of distinct candidates; and Lead(entry), the entry's |error|, the ranking's first key.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "search/monitored_sort.h"

namespace kelvaro {

template <class TSearch>
class TBestCollector {
 public:
  using TOrder = decltype(std::declval<const TSearch&>().Ranking());
  using TEntry = typename TOrder::TEntry;
  using TAdmission = typename TSearch::TAdmission;

  TBestCollector(const TSearch& search, std::size_t limit)
      : Search(search),
        Order(search.Ranking()),
        Limit(limit),
        Current(search.AdmissionFor(std::numeric_limits<double>::max())) {}

  const TAdmission& Admission() const { return Current; }
  std::size_t Kept() const { return Heap.size(); }

  template <class TCandidate>
  void Offer(const TCandidate& candidate) {
    // An order whose entries cost more than the candidate (a worst case evaluated exactly) may
    // tell first, cheaply, a candidate that cannot rank before the worst kept.
    if constexpr (requires { Order.CannotRankBefore(candidate, Heap.front()); }) {
      if (Heap.size() == Limit && Order.CannotRankBefore(candidate, Heap.front())) return;
    }
    const TEntry entry = Order.Entry(candidate);
    const TWorstOnTop worstOnTop{Order};
    if (Heap.size() < Limit) {
      Heap.push_back(entry);
      std::push_heap(Heap.begin(), Heap.end(), worstOnTop);
      if (Heap.size() < Limit) return;
    } else if (Order.Before(entry, Heap.front())) {
      std::pop_heap(Heap.begin(), Heap.end(), worstOnTop);
      Heap.back() = entry;
      std::push_heap(Heap.begin(), Heap.end(), worstOnTop);
    } else {
      return;
    }
    Current = Search.AdmissionFor(Order.Lead(Heap.front()));
  }

  // The kept entries, best first, sorted as a step each of the monitor's phase from firstStep.
  std::vector<TEntry> TakeRanked(TSearchMonitor& monitor, std::uint64_t firstStep) {
    std::vector<TEntry> ranked = std::move(Heap);
    Heap.clear();
    MonitoredSort(std::span<TEntry>(ranked), TWorstOnTop{Order}, monitor, firstStep);
    return ranked;
  }

 private:
  struct TWorstOnTop {
    TOrder Order;
    bool operator()(const TEntry& a, const TEntry& b) const { return Order.Before(a, b); }
  };

  const TSearch& Search;
  TOrder Order;
  std::size_t Limit;
  TAdmission Current;
  std::vector<TEntry> Heap;  // a heap whose front is the worst kept
};

}  // namespace kelvaro
