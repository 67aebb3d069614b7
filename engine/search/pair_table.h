#pragma once

// Every pair of a query's parts joined one way, sorted by the pair's value: the table from which
// the four-part search (four_part_sweep.h) takes pairs.
//
// A pair is two part indices low <= high, held as low << 16 | high in 4 bytes (so at most 2^16
// part values); its term is the double the searches steer by in its join's own arithmetic, from
// the parts' doubles (part_table.h): in series the sum of the values v_low + v_high, in parallel
// the sum of the reciprocals r_low + r_high (the pair's conductance; its value is one over it).
// The pairs stand in ascending order of value: series terms ascending, parallel terms descending,
// equal terms by pair ascending (low, then high). So a pair (p1, p2) stands at or before every
// pair (p3, p4) with p2 <= p3, whose term it never passes, which the four-part search relies on.
// A pair is left out when its parts' uses do not permit it (a part of no use, or one used twice
// that allows one use).
//
// Built in two passes over the pairs (count them into about one bucket per four by their term's
// bits, which order as the terms do, then place them), then each bucket sorted: 4 bytes a pair
// and 4 a bucket, kept as a directory that finds a term's place in one step; about 4.6 MB for
// E192's 905,000 series pairs over 1..10M.

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "search/parts.h"
#include "search/topology.h"

namespace kelvaro {

class TPairTable {
 public:
  // The most part values a table pairs.
  static constexpr std::size_t MaxParts = std::size_t{1} << 16;

  // values and reciprocals are the parts' doubles (ascending values), uses their most uses; the
  // table keeps pointers to the terms' operands (values in series, reciprocals in parallel),
  // which must outlive it. join is Series or Parallel.
  TPairTable(std::span<const double> values, std::span<const double> reciprocals,
             std::span<const std::uint32_t> uses, TJoin join);

  std::size_t Size() const { return Pairs.size(); }
  TJoin Join() const { return PairJoin; }
  TPartIndex Low(std::size_t at) const { return Pairs[at] >> 16; }
  TPartIndex High(std::size_t at) const { return Pairs[at] & 0xFFFF; }
  // The term of the pair at `at` in its join's arithmetic.
  double Term(std::size_t at) const { return Operands[Low(at)] + Operands[High(at)]; }
  // The term of any two parts, in the table or not.
  double TermOf(TPartIndex low, TPartIndex high) const { return Operands[low] + Operands[high]; }

  // One past the last position of a pair (i, j) with j <= high: every such pair's value is at most
  // that of (high, high).
  std::size_t EndUpTo(TPartIndex high) const { return EndsUpTo[high]; }

  // Places [first, last] among which the first pair whose term is not before `term` stands (in
  // the table's order: a smaller term in series, a larger in parallel), from the buckets the
  // table was built in: one lookup, wherever the term falls.
  std::pair<std::size_t, std::size_t> Bracket(double term) const;

 private:
  const double* Operands;
  TJoin PairJoin;
  std::vector<std::uint32_t> Pairs;
  std::vector<std::size_t> EndsUpTo;
  // The first place of each bucket of equal width in the order key (the term's bits, complemented
  // in parallel), and one past the last.
  std::vector<std::uint32_t> Directory;
  std::uint64_t LeastKey = 0;
  std::uint64_t GreatestKey = 0;
  int KeyShift = 0;
};

}  // namespace kelvaro
