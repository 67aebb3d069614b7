#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "extended.h"
#include "standard_values.h"

namespace kelvaro {

// Phase labels, in the order a calculation reports them.
inline constexpr std::string_view PhaseE6 = "E6 generating...";
inline constexpr std::string_view PhaseE12 = "E12 generating...";
inline constexpr std::string_view PhaseE24 = "E24 generating...";
inline constexpr std::string_view PhaseTolerance = "tolerance extracting...";
inline constexpr std::string_view PhaseDuplicate = "duplicate extracting...";
inline constexpr std::string_view PhaseTrash = "trash extracting...";
inline constexpr std::string_view PhaseSorting = "sorting...";

// Every calculation generates exactly this many candidates, in either range.
inline constexpr int CandidateCount = 97104;

using TPhaseEvent = std::function<void(std::string_view label)>;
using TCountEvent = std::function<void(int resultCount)>;

// The combination engine and the storage of one calculation. The lists are reserved at full
// capacity when the engine is made (about 25 MB of address space, so make it on the heap, once;
// only the part a calculation touches becomes resident) and a calculation allocates nothing; each
// calculation starts afresh and keeps nothing from the one before.
//
// The results are those of the plain algorithm (generation, selection, a mirror pass over every
// ordered pair, compaction, an exchange sort on strictly greater totals), obtained in linear time:
// - a mirror pair (A, B), (B, A) always has bit-equal totals, so both are selected or neither, and
//   the survivor is the one generated first: the record whose ValueA comes first in generation
//   order. Generation notes that for every record.
// - the exchange sort keeps equal totals in candidate order, which is what any stable sort by
//   Total does; a radix sort on the totals' bits is one.
class TCombinationEngine {
 public:
  // Leaves the lists' storage untouched: it is written before it is read, and an untouched page
  // costs neither time nor resident memory.
  TCombinationEngine();
  TCombinationEngine(const TCombinationEngine&) = delete;
  TCombinationEngine& operator=(const TCombinationEngine&) = delete;

  // Runs one calculation: target value in ohms, tolerance as a fraction, the range. Reports each
  // phase label through OnPhase and the number of results through OnCount, and returns that
  // number. Raises EOverflow when a bound of the tolerance window exceeds the double range; the
  // results are then empty.
  int FindCombinations(double value, double tolerance, bool LowRange, const TPhaseEvent& OnPhase,
                       const TCountEvent& OnCount);

  // The ordered results of the last calculation.
  std::span<const TCombination> Results() const { return ResultList.Used(); }
  const TCombinationList& Candidates() const { return CandidateList; }
  const TValueTable& DecadeValues() const { return ValueTable; }

 private:
  struct TSortKey {
    std::uint64_t TotalBits;  // the bits of a positive double order as the double does
    std::int32_t Candidate;   // index into Candidates, from 1
  };

  void ComputePairTotals();
  void GenerateSeries(const TSeries& series);
  void SelectInTolerance(double value, double tolerance);
  void MarkMirrorDuplicates();
  void RemoveMarked();
  void SortByTotal();

  TValueTable ValueTable;
  // Series and parallel totals of every pair of table entries, by entry (decade x 24 + row). The
  // totals of (A, B) and (B, A) are bit-equal (addition is commutative), so each unordered pair
  // is computed once, and E6 and E12 take the totals of their pairs from the same table.
  struct TPairTotals {
    double Series;
    double Parallel;
  };
  static constexpr int EntryCount = StandardValueCount * DecadeCount;
  std::array<std::array<TPairTotals, EntryCount>, EntryCount> PairTotals;
  TCombinationList CandidateList;
  TCombinationList ResultList;
  // Per candidate (from index 1 at [0]): its mirror image was generated before it.
  std::array<bool, MaxCombinations> MirrorGeneratedEarlier;
  // Per result (from index 1 at [0]): the candidate it was selected from.
  std::array<std::int32_t, MaxCombinations> ResultSource;
  std::array<TSortKey, MaxCombinations> SortKeys;
  std::array<TSortKey, MaxCombinations> SortScratch;
  std::array<std::uint32_t, std::size_t{1} << 8> RadixCounts;
};

}  // namespace kelvaro
