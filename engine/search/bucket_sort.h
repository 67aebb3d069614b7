#pragma once

// The sort of a whole window's entries (window_collector.h) or of many best (best_collector.h)
// into an order whose Lead(entry), a non-negative double, never decreases along it: the entries
// are counted into about one bucket per eight by their lead scaled onto the buckets (a scaling
// that never decreases as the lead grows), placed into a new list, and sorted bucket by bucket
// (monitored_sort.h, so that a bucket of many equal leads can be stopped too). The entries are
// read through forEachEntry(visit, afterBlock) three times (the bounds of the leads, the count,
// the placing), which calls afterBlock(entries visited) now and then, so the monitor follows the
// sort as four steps an entry from firstStep. Counts are TCount: a list of more entries than it
// counts raises std::length_error rather than miscounting.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <vector>

#include "search/monitored_sort.h"
#include "search/search_monitor.h"

namespace kelvaro {

// An order whose leads only approximate the real ones also gives Settle(entries): entries in
// Before's order by lead put in the real order, which the bucket sort may break only where the
// leads' uncertainties meet.
template <class TOrder>
concept SettlesTies = requires(const TOrder& order, std::span<typename TOrder::TEntry> entries) {
  order.Settle(entries);
};

template <class TCount, class TOrder, class TForEach>
std::vector<typename TOrder::TEntry> BucketSorted(const TOrder& order, std::size_t count,
                                                  const TForEach& forEachEntry,
                                                  TSearchMonitor& monitor,
                                                  std::uint64_t firstStep) {
  using TEntry = typename TOrder::TEntry;
  if (count > std::numeric_limits<TCount>::max()) {
    throw std::length_error("a list of more entries than its sort counts");
  }
  std::uint64_t done = firstStep;
  const auto afterBlock = [&](std::size_t entries) { monitor.At(done += entries); };
  double least = std::numeric_limits<double>::infinity();
  double greatest = 0.0;
  forEachEntry(
      [&](const TEntry& entry) {
        least = std::min(least, order.Lead(entry));
        greatest = std::max(greatest, order.Lead(entry));
      },
      afterBlock);
  const std::size_t buckets = std::max<std::size_t>(count / 8, 1);
  double scale = static_cast<double>(buckets) / (greatest - least);
  if (!(greatest > least) || !std::isfinite(scale)) scale = 0.0;
  const auto bucketOf = [&](const TEntry& entry) {
    return std::min(static_cast<std::size_t>((order.Lead(entry) - least) * scale), buckets - 1);
  };
  std::vector<TCount> starts(buckets + 1, 0);
  forEachEntry([&](const TEntry& entry) { ++starts[bucketOf(entry) + 1]; }, afterBlock);
  for (std::size_t bucket = 1; bucket <= buckets; ++bucket) {
    starts[bucket] = static_cast<TCount>(starts[bucket] + starts[bucket - 1]);
  }
  std::vector<TEntry> sorted(count);
  std::vector<TCount> next(starts.begin(), starts.end() - 1);
  forEachEntry([&](const TEntry& entry) { sorted[next[bucketOf(entry)]++] = entry; }, afterBlock);
  const auto before = [&order](const TEntry& a, const TEntry& b) { return order.Before(a, b); };
  for (std::size_t bucket = 0; bucket < buckets; ++bucket) {
    const std::span<TEntry> entries(sorted.data() + starts[bucket],
                                    sorted.data() + starts[bucket + 1]);
    MonitoredSort(entries, before, monitor, done + starts[bucket]);
  }
  return sorted;
}

// forEachEntry over a list, for BucketSorted: afterBlock every 4096 entries.
template <class TEntry>
auto EntriesOf(std::span<const TEntry> entries) {
  return [entries](const auto& visit, const auto& afterBlock) {
    constexpr std::size_t block = 4096;
    for (std::size_t from = 0; from < entries.size(); from += block) {
      const std::size_t to = std::min(from + block, entries.size());
      for (std::size_t i = from; i < to; ++i) visit(entries[i]);
      afterBlock(to - from);
    }
  };
}

}  // namespace kelvaro
