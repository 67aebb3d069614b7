#include "find_combinations.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace kelvaro {

TCombinationEngine::TCombinationEngine() {}  // NOLINT(modernize-use-equals-default): see header

int TCombinationEngine::FindCombinations(double value, double tolerance, bool LowRange,
                                         const TPhaseEvent& OnPhase, const TCountEvent& OnCount) {
  ValueTable = BuildValueTable(LowRange);
  ComputePairTotals();
  CandidateList.Count = 0;
  ResultList.Count = 0;

  const std::array<std::string_view, 3> generatingLabels = {PhaseE6, PhaseE12, PhaseE24};
  for (std::size_t i = 0; i < Series.size(); ++i) {
    OnPhase(generatingLabels[i]);
    GenerateSeries(Series[i]);
  }
  OnPhase(PhaseTolerance);
  SelectInTolerance(value, tolerance);
  OnPhase(PhaseDuplicate);
  MarkMirrorDuplicates();
  OnPhase(PhaseTrash);
  RemoveMarked();
  OnCount(ResultList.Count);
  OnPhase(PhaseSorting);
  SortByTotal();
  return ResultList.Count;
}

void TCombinationEngine::ComputePairTotals() {
  const auto entryValue = [this](std::size_t entry) {
    return ValueTable[entry % StandardValueCount][entry / StandardValueCount];
  };
  const TExtended one = TExtended::FromDouble(1.0);
  for (std::size_t entryA = 0; entryA < EntryCount; ++entryA) {
    const TExtended a = TExtended::FromDouble(entryValue(entryA));
    const TExtended reciprocalA = one / a;
    for (std::size_t entryB = entryA; entryB < EntryCount; ++entryB) {
      const TExtended b = TExtended::FromDouble(entryValue(entryB));
      // Series: A + B. Parallel: 1/A and 1/B and their sum stay extended; only the total is stored.
      const TPairTotals totals{StoreDouble(a + b), StoreDouble(one / (reciprocalA + one / b))};
      PairTotals[entryA][entryB] = totals;
      PairTotals[entryB][entryA] = totals;
    }
  }
}

void TCombinationEngine::GenerateSeries(const TSeries& series) {
  const auto rows = static_cast<std::size_t>(series.Rows);
  // Whole records with the texts filled in once; each candidate copies one and sets its values.
  const auto recordWith = [&series](std::string_view connection) {
    TCombination record{};
    record.Standard = TShortText<4>(series.Label);
    record.Connection = TShortText<8>(connection);
    return record;
  };
  const TCombination single = recordWith(SingleConnection);
  const TCombination seriesPair = recordWith(SeriesConnection);
  const TCombination parallelPair = recordWith(ParallelConnection);

  const auto append = [this](const TCombination& pattern, double total, double a, double b, bool mirrorEarlier) {
    MirrorGeneratedEarlier[static_cast<std::size_t>(CandidateList.Count)] = mirrorEarlier;
    TCombination& record = CandidateList.AppendSlot();
    record = pattern;
    record.Total = total;
    record.ValueA = a;
    record.ValueB = b;
  };

  // Decade outside, row inside, at both levels. positionA and positionB count the values of the
  // series in that order, so (A, B) is generated after its mirror (B, A) exactly when
  // positionB < positionA.
  std::size_t positionA = 0;
  for (std::size_t decadeA = 0; decadeA < DecadeCount; ++decadeA) {
    for (std::size_t rowA = 0; rowA < rows; ++rowA, ++positionA) {
      const double a = ValueTable[rowA][decadeA];
      const auto& totalsWithA = PairTotals[decadeA * StandardValueCount + rowA];
      append(single, a, a, 0.0, false);

      std::size_t positionB = 0;
      for (std::size_t decadeB = 0; decadeB < DecadeCount; ++decadeB) {
        for (std::size_t rowB = 0; rowB < rows; ++rowB, ++positionB) {
          const double b = ValueTable[rowB][decadeB];
          const TPairTotals& totals = totalsWithA[decadeB * StandardValueCount + rowB];
          const bool mirrorEarlier = positionB < positionA;
          append(seriesPair, totals.Series, a, b, mirrorEarlier);
          append(parallelPair, totals.Parallel, a, b, mirrorEarlier);
        }
      }
    }
  }
}

void TCombinationEngine::SelectInTolerance(double value, double tolerance) {
  const TExtended target = TExtended::FromDouble(value);
  const TExtended p = target * TExtended::FromDouble(tolerance);
  // The lower bound is stored first, so an overflow there leaves no upper bound computed.
  const double lowerBound = StoreDouble(target - p);
  const double upperBound = StoreDouble(p + target);

  for (int index = 1; index <= CandidateList.Count; ++index) {
    const TCombination& candidate = CandidateList.At(index);
    if (lowerBound <= candidate.Total && candidate.Total <= upperBound) {
      ResultSource[static_cast<std::size_t>(ResultList.Count)] = index;
      ResultList.AppendSlot() = candidate;
    }
  }
}

void TCombinationEngine::MarkMirrorDuplicates() {
  for (int index = 1; index <= ResultList.Count; ++index) {
    const auto candidate = ResultSource[static_cast<std::size_t>(index - 1)];
    if (MirrorGeneratedEarlier[static_cast<std::size_t>(candidate - 1)]) ResultList.At(index).Total = -1.0;
  }
}

void TCombinationEngine::RemoveMarked() {
  int kept = 0;
  for (int index = 1; index <= ResultList.Count; ++index) {
    if (ResultList.At(index).Total > 0.0) {
      ++kept;
      ResultList.At(kept) = ResultList.At(index);
      ResultSource[static_cast<std::size_t>(kept - 1)] = ResultSource[static_cast<std::size_t>(index - 1)];
    }
  }
  ResultList.Count = kept;
}

void TCombinationEngine::SortByTotal() {
  const auto count = static_cast<std::size_t>(ResultList.Count);
  for (std::size_t i = 0; i < count; ++i) {
    SortKeys[i] = {std::bit_cast<std::uint64_t>(ResultList.At(static_cast<int>(i + 1)).Total), ResultSource[i]};
  }
  // Every total is positive here, so its bits order as its value. A least-significant-digit radix
  // sort is stable: equal totals keep their list order, which is candidate order, exactly as the
  // exchange sort on strictly greater totals leaves them.
  constexpr int DigitBits = 8;
  constexpr std::size_t Buckets = std::size_t{1} << DigitBits;
  std::array<std::uint32_t, Buckets>& counts = RadixCounts;
  TSortKey* from = SortKeys.data();
  TSortKey* to = SortScratch.data();
  for (int shift = 0; shift < 64; shift += DigitBits) {
    counts.fill(0);
    for (std::size_t i = 0; i < count; ++i) ++counts[(from[i].TotalBits >> shift) & (Buckets - 1)];
    if (counts[(from[0].TotalBits >> shift) & (Buckets - 1)] == count) continue;  // one digit for all
    std::uint32_t start = 0;
    for (auto& bucket : counts) start += std::exchange(bucket, start);
    for (std::size_t i = 0; i < count; ++i) to[counts[(from[i].TotalBits >> shift) & (Buckets - 1)]++] = from[i];
    std::swap(from, to);
  }
  // Every surviving result is an unchanged copy of its candidate.
  for (std::size_t i = 0; i < count; ++i) {
    ResultList.At(static_cast<int>(i + 1)) = CandidateList.At(from[i].Candidate);
    ResultSource[i] = from[i].Candidate;
  }
}

}  // namespace kelvaro
