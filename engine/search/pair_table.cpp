#include "search/pair_table.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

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
  std::vector<TPartIndex> usable;
  for (TPartIndex k = 0; k < count; ++k) {
    if (uses[k] > 0) usable.push_back(k);
  }
  const auto forEachPair = [&](const auto& visit) {
    for (std::size_t outer = 0; outer < usable.size(); ++outer) {
      const TPartIndex part = usable[outer];
      if (join == TJoin::Series) {
        for (std::size_t low = 0; low < outer; ++low) visit(usable[low], part);
        if (uses[part] >= 2) visit(part, part);
      } else {
        if (uses[part] >= 2) visit(part, part);
        for (std::size_t high = outer + 1; high < usable.size(); ++high) visit(part, usable[high]);
      }
    }
  };
  std::size_t size = 0;
  for (const TPartIndex part : usable) size += uses[part] >= 2 ? 1 : 0;
  size += usable.size() * (usable.size() - (usable.empty() ? 0 : 1)) / 2;
  EndsUpTo.assign(count, 0);
  if (size == 0) return;
  // Bounds of every pair's key: those of the least and the greatest part taken twice (a pair's
  // term lies between, since each addition rounds monotonically).
  const std::uint64_t twiceFirst = orderKey(usable.front(), usable.front());
  const std::uint64_t twiceLast = orderKey(usable.back(), usable.back());
  const std::uint64_t least = std::min(twiceFirst, twiceLast);
  const std::uint64_t greatest = std::max(twiceFirst, twiceLast);

  // Buckets of equal width in the order key, about one per four pairs.
  const std::size_t buckets = std::bit_ceil(std::max<std::size_t>(size / 4, 1));
  int shift = 0;
  while (((greatest - least) >> shift) >= buckets) ++shift;
  LeastKey = least;
  GreatestKey = greatest;
  KeyShift = shift;
  const auto bucketOf = [&](std::uint64_t key) {
    return static_cast<std::size_t>((key - least) >> shift);
  };
  std::vector<std::uint32_t>& starts = Directory;
  starts.assign(buckets + 1, 0);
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

std::pair<std::size_t, std::size_t> TPairTable::Bracket(double term) const {
  // Positive finite terms order as their bits (complemented in parallel); any other stands before
  // every pair (series: no term is below it; parallel: every term is above it) or after.
  using TPlaces = std::pair<std::size_t, std::size_t>;
  const bool series = PairJoin == TJoin::Series;
  const TPlaces start{0, 0};
  const TPlaces end{Size(), Size()};
  if (Pairs.empty() || !(term > 0.0)) return series ? start : end;
  if (!(term < std::numeric_limits<double>::infinity())) return series ? end : start;
  const auto bits = std::bit_cast<std::uint64_t>(term);
  const std::uint64_t key = series ? bits : ~bits;
  if (key < LeastKey) return start;
  if (key > GreatestKey) return end;
  const auto bucket = static_cast<std::size_t>((key - LeastKey) >> KeyShift);
  return {Directory[bucket], Directory[bucket + 1]};
}

}  // namespace kelvaro
