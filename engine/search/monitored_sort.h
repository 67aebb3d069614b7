#pragma once

// A sort that a search can stop: the range is sorted in runs of RunLength entries, then the runs
// are merged pairwise, level by level, and the monitor (search_monitor.h) is told the progress
// after every run and every RunLength entries merged, so a stop is noticed within a few hundred
// microseconds however large the range (a whole window of equal leads is one range). The steps
// reported go from firstStep to firstStep + the range's size. A range of up to RunLength entries
// is one std::sort. The order is `before`'s, strict and total over the range's entries, so the
// result is the one std::sort gives. A larger range holds a scratch copy while it is merged.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "search/search_monitor.h"

namespace kelvaro {

inline constexpr std::size_t MonitoredSortRunLength = 4096;

template <class TEntry, class TBefore>
void MonitoredSort(std::span<TEntry> range, const TBefore& before, TSearchMonitor& monitor,
                   std::uint64_t firstStep) {
  constexpr std::size_t run = MonitoredSortRunLength;
  const std::size_t size = range.size();
  if (size <= run) {
    std::sort(range.begin(), range.end(), before);
    monitor.At(firstStep + size);
    return;
  }
  std::size_t levels = 0;
  for (std::size_t width = run; width < size; width *= 2) ++levels;
  // Work in entries handled: one sort of each run, one merge of every entry per level, and a copy
  // back when the last level lands in the scratch; the steps reported are that work scaled onto
  // the range's size.
  const std::uint64_t work = std::uint64_t{size} * (levels + 1 + levels % 2);
  std::uint64_t worked = 0;
  const auto advance = [&](std::size_t entries) {
    worked += entries;
    monitor.At(firstStep +
               static_cast<std::uint64_t>(static_cast<double>(worked) / static_cast<double>(work) *
                                          static_cast<double>(size)));
  };
  for (std::size_t from = 0; from < size; from += run) {
    const std::size_t to = std::min(from + run, size);
    std::sort(range.begin() + static_cast<std::ptrdiff_t>(from),
              range.begin() + static_cast<std::ptrdiff_t>(to), before);
    advance(to - from);
  }
  std::vector<TEntry> scratch(size);
  TEntry* source = range.data();
  TEntry* target = scratch.data();
  for (std::size_t width = run; width < size; width *= 2) {
    for (std::size_t from = 0; from < size; from += 2 * width) {
      const TEntry* a = source + from;
      const TEntry* aEnd = source + std::min(from + width, size);
      const TEntry* b = aEnd;
      const TEntry* bEnd = source + std::min(from + 2 * width, size);
      TEntry* out = target + from;
      while (a != aEnd || b != bEnd) {
        const TEntry* const outStart = out;
        for (std::size_t budget = run; budget > 0 && a != aEnd && b != bEnd; --budget) {
          *out++ = before(*b, *a) ? *b++ : *a++;
        }
        if (a == aEnd || b == bEnd) {
          // One side is done: the rest of the other follows, a run at a time.
          const TEntry*& rest = a != aEnd ? a : b;
          const TEntry* const restEnd = a != aEnd ? aEnd : bEnd;
          const std::size_t count =
              std::min<std::size_t>(run - static_cast<std::size_t>(out - outStart),
                                    static_cast<std::size_t>(restEnd - rest));
          out = std::copy(rest, rest + count, out);
          rest += count;
        }
        advance(static_cast<std::size_t>(out - outStart));
      }
    }
    std::swap(source, target);
  }
  if (source != range.data()) {
    for (std::size_t from = 0; from < size; from += run) {
      const std::size_t count = std::min(run, size - from);
      std::copy(source + from, source + from + count, range.data() + from);
      advance(count);
    }
  }
}

}  // namespace kelvaro
