#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "arithmetic/tolerance_window.h"
#include "grid/compact_result.h"
#include "grid/standard_values.h"

namespace kelvaro {

// Phase labels, in the order a calculation reports them.
inline constexpr std::string_view PhaseE6 = "E6 generating...";
inline constexpr std::string_view PhaseE12 = "E12 generating...";
inline constexpr std::string_view PhaseE24 = "E24 generating...";
inline constexpr std::string_view PhaseTolerance = "tolerance extracting...";
inline constexpr std::string_view PhaseDuplicate = "duplicate extracting...";
inline constexpr std::string_view PhaseTrash = "trash extracting...";
inline constexpr std::string_view PhaseSorting = "sorting...";

using TPhaseEvent = std::function<void(std::string_view label)>;
using TCountEvent = std::function<void(int resultCount)>;

// The combination engine and the storage of one calculation. The storage is reserved at full
// capacity when the engine is made (about 5 MB of address space, so make it on the heap, once;
// only the part a calculation touches becomes resident) and a calculation allocates nothing; each
// calculation starts afresh and keeps nothing from the one before.
//
// The results are those of the plain algorithm over the candidate sequence (GenerateCandidates):
// selection, a mirror pass over every ordered pair, compaction, an exchange sort on strictly
// greater totals. The engine reaches them in one pass over the pairs of each series and a linear
// sort, without listing the candidates:
// - a mirror pair (A, B), (B, A) always has bit-equal totals, so both are selected or neither, and
//   the survivor is the one generated first: the one whose A has the lower entry. So only the
//   pairs with entry A <= entry B are generated at all.
// - selection needs the window, so the three generating phases are reported first, then the
//   window is formed, and generation keeps only what lies inside it, as compact results in
//   candidate order.
// - the exchange sort keeps equal totals in candidate order, which is what any stable sort by
//   Total does; a least-significant-digit radix sort on the totals' bits is one.
// The results stay compact (12 bytes, not the 40 of a record); a record is made when asked for.
class TCombinationEngine {
 public:
  // Leaves the storage untouched: it is written before it is read, and an untouched page costs
  // neither time nor resident memory. Keep this constructor user-provided: with "= default",
  // make_unique<TCombinationEngine>() value-initialises the engine, which zeroes all of its
  // storage at every start.
  TCombinationEngine();
  TCombinationEngine(const TCombinationEngine&) = delete;
  TCombinationEngine& operator=(const TCombinationEngine&) = delete;

  // Runs one calculation: target value in ohms, tolerance as a fraction, the range. Reports each
  // phase label through OnPhase and the number of results through OnCount, and returns that
  // number. Raises EOverflow when a bound of the tolerance window exceeds the double range; the
  // results are then empty, and their storage is left as the last calculation wrote it: the
  // window is the one step that can fail, and nothing is written before it is formed.
  int FindCombinations(double value, double tolerance, bool LowRange, const TPhaseEvent& OnPhase,
                       const TCountEvent& OnCount);

  // The ordered results of the last calculation.
  int ResultCount() const { return KeyCount; }
  std::span<const TCompactResult> CompactResults() const {
    return {SortedKeys, static_cast<std::size_t>(KeyCount)};
  }
  // Result `index`, from 1, as a whole record.
  TCombination Result(int index) const {
    return SortedKeys[static_cast<std::size_t>(index - 1)].Record(ValueTable);
  }
  const TValueTable& DecadeValues() const { return ValueTable; }

 private:
  // Digits of the radix sort: 11 bits, so that the 63 bits of a positive total take six passes
  // over the keys and a histogram of every digit (2,048 counts each) stays in the cache.
  static constexpr int RadixDigitBits = 11;
  static constexpr int RadixDigitCount = (64 + RadixDigitBits - 1) / RadixDigitBits;
  static constexpr std::size_t RadixBuckets = std::size_t{1} << RadixDigitBits;

  void GenerateSelected(const TToleranceWindow& window);
  void SortByTotal();

  TValueTable ValueTable;
  int KeyCount = 0;
  // The selected records, then the results: SortKeys and SortScratch take turns in the sort.
  std::array<TCompactResult, MaxCombinations> SortKeys;
  std::array<TCompactResult, MaxCombinations> SortScratch;
  const TCompactResult* SortedKeys = SortKeys.data();  // whichever the sort ended in
  std::array<std::array<std::uint32_t, RadixBuckets>, RadixDigitCount> DigitCounts;
};

}  // namespace kelvaro
