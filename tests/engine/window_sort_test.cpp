// The sorts a search can stop (monitored_sort.h) and the whole window's bucket sort
// (window_collector.h): the same order std::sort gives, over ranges that end on, just past and
// far past the runs' length, and with many equal leads; and a window of more entries than its
// count type holds is refused, not miscounted.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <stdexcept>
#include <vector>

#include "search/monitored_sort.h"
#include "search/search_monitor.h"
#include "search/window_collector.h"

namespace kelvaro {
namespace {

// An entry of a few distinct leads, told apart by its id: a strict total order with long ties.
struct TTiedEntry {
  double Lead;
  std::uint32_t Id;
  friend bool operator==(const TTiedEntry&, const TTiedEntry&) = default;
};

bool TiedBefore(const TTiedEntry& a, const TTiedEntry& b) {
  return a.Lead != b.Lead ? a.Lead < b.Lead : a.Id < b.Id;
}

std::vector<TTiedEntry> Shuffled(std::size_t size, int leads) {
  std::mt19937 random(static_cast<std::uint32_t>(size));
  std::vector<TTiedEntry> entries(size);
  for (std::size_t i = 0; i < size; ++i) {
    entries[i] = {static_cast<double>(random() % static_cast<std::uint32_t>(leads)) * 0.25,
                  static_cast<std::uint32_t>(i)};
  }
  std::shuffle(entries.begin(), entries.end(), random);
  return entries;
}

TEST(MonitoredSortTest, EqualsStdSortAndReportsEveryStep) {
  constexpr std::size_t run = MonitoredSortRunLength;
  for (const std::size_t size :
       {std::size_t{0}, std::size_t{1}, run - 1, run, run + 1, 3 * run + 5, 4 * run, 9 * run + 1}) {
    for (const int leads : {1, 3, 1000}) {
      std::vector<TTiedEntry> sorted = Shuffled(size, leads);
      std::vector<TTiedEntry> expected = sorted;
      std::sort(expected.begin(), expected.end(), TiedBefore);
      std::uint64_t lastDone = 0;
      TSearchHooks hooks;
      hooks.Phases = [&](const TSearchPhaseProgress& phase) { lastDone = phase.Done; };
      TSearchMonitor monitor(hooks, 1);
      monitor.BeginPhase(TSearchPhase::Sorting, 10 + size);
      MonitoredSort(std::span<TTiedEntry>(sorted), TiedBefore, monitor, 10);
      EXPECT_EQ(sorted, expected) << size << " entries, " << leads << " leads";
      if (size > 1) {
        EXPECT_GE(lastDone + TSearchMonitor::MaxStride, 10 + size) << size;
      }
    }
  }
}

struct TTiedOrder {
  using TEntry = TTiedEntry;
  static TEntry Entry(const TTiedEntry& candidate) { return candidate; }
  static bool Before(const TEntry& a, const TEntry& b) { return TiedBefore(a, b); }
  static double Lead(const TEntry& entry) { return entry.Lead; }
};

struct TNoAdmission {};

template <class TCount>
std::vector<TTiedEntry> WindowSorted(const std::vector<TTiedEntry>& entries) {
  const TSearchHooks hooks;
  TSearchMonitor monitor(hooks, 1);
  TWindowCollector<TTiedOrder, TNoAdmission, TCount> collector(TTiedOrder{}, TNoAdmission{},
                                                               monitor);
  for (const TTiedEntry& entry : entries) collector.Offer(entry);
  return collector.Sorted();
}

// The bucket counts in 8 bits: up to 255 entries sort as with 64 bits, in buckets of one lead or
// spread over many; 256 are refused.
TEST(WindowSortTest, CountsInTheirTypeOrRefuse) {
  for (const int leads : {1, 2, 200}) {
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{17}, std::size_t{255}}) {
      const std::vector<TTiedEntry> entries = Shuffled(size, leads);
      std::vector<TTiedEntry> expected = entries;
      std::sort(expected.begin(), expected.end(), TiedBefore);
      EXPECT_EQ(WindowSorted<std::uint8_t>(entries), expected) << size << ", " << leads;
    }
    EXPECT_THROW(WindowSorted<std::uint8_t>(Shuffled(256, leads)), std::length_error);
    const std::vector<TTiedEntry> many = Shuffled(40000, leads);
    std::vector<TTiedEntry> expected = many;
    std::sort(expected.begin(), expected.end(), TiedBefore);
    EXPECT_EQ(WindowSorted<std::uint64_t>(many), expected) << leads;
  }
}

}  // namespace
}  // namespace kelvaro
