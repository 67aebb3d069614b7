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
#include <limits>
#include <queue>
#include <utility>
#include <vector>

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
        Current(search.AdmissionFor(std::numeric_limits<double>::max())),
        Kept(TWorstOnTop{Order}) {}

  const TAdmission& Admission() const { return Current; }

  template <class TCandidate>
  void Offer(const TCandidate& candidate) {
    const TEntry entry = Order.Entry(candidate);
    if (Kept.size() < Limit) {
      Kept.push(entry);
      if (Kept.size() < Limit) return;
    } else if (Order.Before(entry, Kept.top())) {
      Kept.pop();
      Kept.push(entry);
    } else {
      return;
    }
    Current = Search.AdmissionFor(Order.Lead(Kept.top()));
  }

  // The kept entries, best first.
  std::vector<TEntry> TakeRanked() {
    std::vector<TEntry> ranked;
    ranked.reserve(Kept.size());
    for (; !Kept.empty(); Kept.pop()) ranked.push_back(Kept.top());
    std::sort(ranked.begin(), ranked.end(), TWorstOnTop{Order});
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
  std::priority_queue<TEntry, std::vector<TEntry>, TWorstOnTop> Kept;
};

}  // namespace kelvaro
