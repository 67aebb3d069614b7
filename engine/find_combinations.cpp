#include "find_combinations.h"

#include <algorithm>

namespace kelvaro {

int TCombinationEngine::FindCombinations(double value, double tolerance, bool LowRange,
                                         const TPhaseEvent& OnPhase, const TCountEvent& OnCount) {
  ValueTable = BuildValueTable(LowRange);
  const TExtended one = TExtended::FromDouble(1.0);
  for (std::size_t row = 0; row < ValueTable.size(); ++row) {
    for (std::size_t decade = 0; decade < DecadeCount; ++decade) {
      Reciprocals[row][decade] = one / TExtended::FromDouble(ValueTable[row][decade]);
    }
  }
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

void TCombinationEngine::GenerateSeries(const TSeries& series) {
  const auto rows = static_cast<std::size_t>(series.Rows);
  const TShortText<4> label(series.Label);
  const TShortText<8> single(SingleConnection);
  const TShortText<8> seriesText(SeriesConnection);
  const TShortText<8> parallel(ParallelConnection);

  // Decade outside, row inside, at both levels. positionA and positionB count the values of the
  // series in that order, so (A, B) is generated before its mirror (B, A) exactly when
  // positionA < positionB.
  std::size_t positionA = 0;
  for (std::size_t decadeA = 0; decadeA < DecadeCount; ++decadeA) {
    for (std::size_t rowA = 0; rowA < rows; ++rowA, ++positionA) {
      const double a = ValueTable[rowA][decadeA];
      const TExtended extendedA = TExtended::FromDouble(a);
      const TExtended reciprocalA = Reciprocals[rowA][decadeA];
      MirrorGeneratedEarlier[static_cast<std::size_t>(CandidateList.Count)] = false;
      CandidateList.Append({a, label, single, a, 0.0});

      std::size_t positionB = 0;
      for (std::size_t decadeB = 0; decadeB < DecadeCount; ++decadeB) {
        for (std::size_t rowB = 0; rowB < rows; ++rowB, ++positionB) {
          const double b = ValueTable[rowB][decadeB];
          const double seriesTotal = StoreDouble(extendedA + TExtended::FromDouble(b));
          const double parallelTotal =
              StoreDouble(TExtended::FromDouble(1.0) / (reciprocalA + Reciprocals[rowB][decadeB]));
          const bool mirrorEarlier = positionB < positionA;
          MirrorGeneratedEarlier[static_cast<std::size_t>(CandidateList.Count)] = mirrorEarlier;
          CandidateList.Append({seriesTotal, label, seriesText, a, b});
          MirrorGeneratedEarlier[static_cast<std::size_t>(CandidateList.Count)] = mirrorEarlier;
          CandidateList.Append({parallelTotal, label, parallel, a, b});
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
      ResultList.Append(candidate);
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
    SortKeys[i] = {ResultList.At(static_cast<int>(i + 1)).Total, ResultSource[i]};
  }
  // Candidate indexes are unique and ascending in the list, so ordering by (Total, candidate) is
  // the stable order by Total that the exchange sort produces.
  std::sort(SortKeys.begin(), SortKeys.begin() + static_cast<std::ptrdiff_t>(count),
            [](const TSortKey& a, const TSortKey& b) {
              return a.Total < b.Total || (a.Total == b.Total && a.Candidate < b.Candidate);
            });
  // Every surviving result is an unchanged copy of its candidate.
  for (std::size_t i = 0; i < count; ++i) {
    ResultList.At(static_cast<int>(i + 1)) = CandidateList.At(SortKeys[i].Candidate);
    ResultSource[i] = SortKeys[i].Candidate;
  }
}

}  // namespace kelvaro
