#pragma once

// Every entry a sweep offers inside a fixed admission (that of the query's window), then all of
// them in an order: the search's Listing() (search_driver.h), with Entry(candidate), what is kept
// of a candidate; Before(a, b), strict and total; and Lead(entry), the order's first key, a
// non-negative double that never decreases along the order.
//
// The entries are kept in blocks of 4096 (64 KiB of 16-byte entries), so that a growing window
// is never copied and each entry is written once. The sort counts them into about one bucket per
// eight by their lead scaled onto the buckets (a scaling that never decreases as the lead grows),
// places them, and sorts bucket by bucket (monitored_sort.h, so that a bucket of many equal leads
// can be stopped too): it holds the entries twice while it sorts, and once after. Counts are
// TCount, 64 bits unless a test makes them small: a window of more entries than TCount counts
// raises std::length_error rather than miscounting.
//
// The monitor (search_monitor.h) is asked whether to stop every 4096 offers, and follows the
// sort as a phase of four steps an entry: the bounds of the leads, the count, the placing, and
// the sort of the buckets.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "search/monitored_sort.h"
#include "search/search_monitor.h"

namespace kelvaro {

template <class TOrder, class TAdmission, class TCount = std::uint64_t>
class TWindowCollector {
 public:
  using TEntry = typename TOrder::TEntry;

  TWindowCollector(TOrder order, TAdmission admission, TSearchMonitor& monitor)
      : Order(order), Current(admission), Monitor(monitor) {}

  const TAdmission& Admission() const { return Current; }

  template <class TCandidate>
  void Offer(const TCandidate& candidate) {
    if (Filled == BlockSize) {
      Monitor.Ask();
      Blocks.push_back(std::make_unique_for_overwrite<TEntry[]>(BlockSize));
      Filled = 0;
    }
    Blocks.back()[Filled++] = Order.Entry(candidate);
  }

  // The entries in the listing's order; the collector holds none after.
  std::vector<TEntry> Sorted() {
    const std::size_t count = Blocks.empty() ? 0 : (Blocks.size() - 1) * BlockSize + Filled;
    if (count > std::numeric_limits<TCount>::max()) {
      throw std::length_error("a window of more entries than its sort counts");
    }
    Monitor.BeginPhase(TSearchPhase::Sorting, std::uint64_t{4} * count);
    std::uint64_t done = 0;
    const auto forEachEntry = [&](const auto& visit) {
      for (std::size_t block = 0; block < Blocks.size(); ++block) {
        const std::size_t size = block + 1 < Blocks.size() ? BlockSize : Filled;
        for (std::size_t i = 0; i < size; ++i) visit(Blocks[block][i]);
        Monitor.At(done += size);
      }
    };
    double least = std::numeric_limits<double>::infinity();
    double greatest = 0.0;
    forEachEntry([&](const TEntry& entry) {
      least = std::min(least, Order.Lead(entry));
      greatest = std::max(greatest, Order.Lead(entry));
    });
    const std::size_t buckets = std::max<std::size_t>(count / 8, 1);
    double scale = static_cast<double>(buckets) / (greatest - least);
    if (!(greatest > least) || !std::isfinite(scale)) scale = 0.0;
    const auto bucketOf = [&](const TEntry& entry) {
      return std::min(static_cast<std::size_t>((Order.Lead(entry) - least) * scale), buckets - 1);
    };
    std::vector<TCount> starts(buckets + 1, 0);
    forEachEntry([&](const TEntry& entry) { ++starts[bucketOf(entry) + 1]; });
    for (std::size_t bucket = 1; bucket <= buckets; ++bucket) {
      starts[bucket] = static_cast<TCount>(starts[bucket] + starts[bucket - 1]);
    }
    std::vector<TEntry> sorted(count);
    std::vector<TCount> next(starts.begin(), starts.end() - 1);
    forEachEntry([&](const TEntry& entry) { sorted[next[bucketOf(entry)]++] = entry; });
    Blocks.clear();
    Filled = BlockSize;
    const auto before = [this](const TEntry& a, const TEntry& b) { return Order.Before(a, b); };
    for (std::size_t bucket = 0; bucket < buckets; ++bucket) {
      const std::span<TEntry> entries(sorted.data() + starts[bucket],
                                      sorted.data() + starts[bucket + 1]);
      MonitoredSort(entries, before, Monitor, done + starts[bucket]);
    }
    return sorted;
  }

 private:
  static constexpr std::size_t BlockSize = 4096;

  TOrder Order;
  TAdmission Current;
  TSearchMonitor& Monitor;
  std::vector<std::unique_ptr<TEntry[]>> Blocks;
  std::size_t Filled = BlockSize;  // entries in the last block
};

}  // namespace kelvaro
