#include "search/pair_table.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "arithmetic/errors.h"

namespace kelvaro {

TPairTable::TPairTable(std::span<const double> values, std::span<const double> reciprocals,
                       std::span<const std::uint32_t> uses, TJoin join)
    : Operands(join == TJoin::Series ? values.data() : reciprocals.data()), PairJoin(join) {
  if (values.size() > MaxParts || reciprocals.size() != values.size() ||
      uses.size() != values.size() || join == TJoin::Part) {
    throw Exception("a pair table pairs up to 2^16 parts, in series or in parallel");
  }
  const auto count = static_cast<TPartIndex>(values.size());
  // Positive doubles order as their bits: a series term's bits ascend with its value, a parallel
  // term's complement with the pair's value.
  const auto orderKey = [&](TPartIndex low, TPartIndex high) {
    const auto bits = std::bit_cast<std::uint64_t>(TermOf(low, high));
    return join == TJoin::Series ? bits : ~bits;
  };
  // Each pair the uses permit, its dominant part outermost (the larger in series, the smaller in
  // parallel), so that one outer part's pairs lie within a factor of two of one another and the
  // passes below touch a band of buckets at a time.
  const auto permits = [&](TPartIndex low, TPartIndex high) {
    return uses[low] > 0 && uses[high] > 0 && (low != high || uses[low] >= 2);
  };
  const auto forEachPair = [&](const auto& visit) {
    for (TPartIndex outer = 0; outer < count; ++outer) {
      if (uses[outer] == 0) continue;
      if (join == TJoin::Series) {
        for (TPartIndex low = 0; low <= outer; ++low) {
          if (permits(low, outer)) visit(low, outer);
        }
      } else {
        for (TPartIndex high = outer; high < count; ++high) {
          if (permits(outer, high)) visit(outer, high);
        }
      }
    }
  };
  std::size_t size = 0;
  std::uint64_t least = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t greatest = 0;
  forEachPair([&](TPartIndex low, TPartIndex high) {
    ++size;
    const std::uint64_t key = orderKey(low, high);
    least = std::min(least, key);
    greatest = std::max(greatest, key);
  });
  EndsUpTo.assign(count, 0);
  if (size == 0) return;

  // Buckets of equal width in the order key, about one per four pairs.
  const std::size_t buckets = std::bit_ceil(std::max<std::size_t>(size / 4, 1));
  int shift = 0;
  while (((greatest - least) >> shift) >= buckets) ++shift;
  const auto bucketOf = [&](std::uint64_t key) {
    return static_cast<std::size_t>((key - least) >> shift);
  };
  std::vector<std::uint32_t> starts(buckets + 1, 0);
  forEachPair(
      [&](TPartIndex low, TPartIndex high) { ++starts[bucketOf(orderKey(low, high)) + 1]; });
  for (std::size_t bucket = 1; bucket <= buckets; ++bucket) starts[bucket] += starts[bucket - 1];
  Pairs.resize(size);
  {
    std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
    forEachPair([&](TPartIndex low, TPartIndex high) {
      Pairs[next[bucketOf(orderKey(low, high))]++] = low << 16 | high;
    });
  }
  // Each bucket sorted by (key, pair).
  const auto keyAt = [&](std::uint32_t pair) { return orderKey(pair >> 16, pair & 0xFFFF); };
  const auto before = [&](std::uint32_t a, std::uint32_t b) {
    const std::uint64_t keyA = keyAt(a);
    const std::uint64_t keyB = keyAt(b);
    return keyA < keyB || (keyA == keyB && a < b);
  };
  // A bucket holds runs already in order (one outer part's pairs ascend with the inner part), so
  // an insertion sort is about linear; one that moves its pairs too often is sorted outright.
  for (std::size_t bucket = 0; bucket < buckets; ++bucket) {
    const auto first = Pairs.begin() + starts[bucket];
    const auto last = Pairs.begin() + starts[bucket + 1];
    std::size_t moves = 0;
    const std::size_t moveBound = 8 * static_cast<std::size_t>(last - first);
    for (auto at = first + 1; at < last && moves <= moveBound; ++at) {
      const std::uint32_t pair = *at;
      auto to = at;
      for (; to > first && before(pair, *(to - 1)); --to) *to = *(to - 1);
      moves += static_cast<std::size_t>(at - to);
      *to = pair;
    }
    if (moves > moveBound) std::sort(first, last, before);
  }
  for (TPartIndex high = 0; high < count; ++high) {
    const std::uint64_t key = orderKey(high, high);
    EndsUpTo[high] = static_cast<std::size_t>(
        std::partition_point(Pairs.begin(), Pairs.end(),
                             [&](std::uint32_t pair) { return keyAt(pair) <= key; }) -
        Pairs.begin());
  }
}

}  // namespace kelvaro
