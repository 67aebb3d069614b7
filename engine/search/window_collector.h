#pragma once

// Every entry a sweep offers inside a fixed admission (that of the query's window), then all of
// them in an order: the search's Listing() (search_driver.h), with Entry(candidate), what is kept
// of a candidate; Before(a, b), strict and total; and Lead(entry), the order's first key, a
// non-negative double that never decreases along the order.
//
// An order whose leads only approximate the real ones (SettlesTies) also gives Settle(entries):
// entries sorted by Before put in the real order, which Before's order may break only where the
// leads' uncertainties meet; the collector calls it on the sorted entries.
//
// The entries are kept in blocks of 4096 (64 KiB of 16-byte entries), so that a growing window
// is never copied and each entry is written once. They are sorted by bucket_sort.h: held twice
// while they are placed, and once after. Counts are TCount, 64 bits unless a test makes them
// small: a window of more entries than TCount counts raises std::length_error rather than
// miscounting.
//
// The monitor (search_monitor.h) is asked whether to stop every 4096 offers, and follows the
// sort as a phase of its own.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "search/bucket_sort.h"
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
    Monitor.BeginPhase(TSearchPhase::Sorting, std::uint64_t{4} * count);
    const auto forEachEntry = [&](const auto& visit, const auto& afterBlock) {
      for (std::size_t block = 0; block < Blocks.size(); ++block) {
        const std::size_t size = block + 1 < Blocks.size() ? BlockSize : Filled;
        for (std::size_t i = 0; i < size; ++i) visit(Blocks[block][i]);
        afterBlock(size);
      }
    };
    // The blocks are let go of as soon as they are placed, before the buckets are sorted.
    std::size_t visits = 0;
    const auto placeThenRelease = [&](const auto& visit, const auto& afterBlock) {
      forEachEntry(visit, afterBlock);
      if (++visits == 3) {
        Blocks.clear();
        Filled = BlockSize;
      }
    };
    auto sorted = BucketSorted<TCount>(Order, count, placeThenRelease, Monitor, 0);
    if constexpr (SettlesTies<TOrder>) Order.Settle(std::span<TEntry>(sorted));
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
