#include "grid/find_combinations.h"

#include <utility>

namespace kelvaro {

TCombinationEngine::TCombinationEngine() {}  // NOLINT(modernize-use-equals-default): see header

int TCombinationEngine::FindCombinations(double value, double tolerance, bool LowRange,
                                         const TPhaseEvent& OnPhase, const TCountEvent& OnCount) {
  ValueTable = BuildValueTable(LowRange);
  KeyCount = 0;

  // Generation keeps only what the window selects, so it runs once the window is known.
  for (const std::string_view label : {PhaseE6, PhaseE12, PhaseE24}) OnPhase(label);
  OnPhase(PhaseTolerance);
  GenerateSelected(ToleranceWindowOf(value, tolerance));
  // Mirrors were never generated, so nothing is marked and nothing is removed.
  OnPhase(PhaseDuplicate);
  OnPhase(PhaseTrash);
  OnCount(KeyCount);
  OnPhase(PhaseSorting);
  SortByTotal();
  return KeyCount;
}

void TCombinationEngine::GenerateSelected(const TToleranceWindow& window) {
  // Every value and its reciprocal in extended form, by entry.
  std::array<TExtended, ValueEntryCount> values;
  std::array<TExtended, ValueEntryCount> reciprocals;
  for (int entry = 0; entry < ValueEntryCount; ++entry) {
    const auto at = static_cast<std::size_t>(entry);
    values[at] = TExtended::FromDouble(EntryValue(ValueTable, entry));
    reciprocals[at] = TExtended::FromDouble(1.0) / values[at];
  }
  const auto seriesTotal = [&values](int a, int b) {
    return SeriesTotal(values[static_cast<std::size_t>(a)], values[static_cast<std::size_t>(b)]);
  };
  const auto parallelTotal = [&reciprocals](int a, int b) {
    return ParallelTotal(reciprocals[static_cast<std::size_t>(a)],
                         reciprocals[static_cast<std::size_t>(b)]);
  };
  const auto keep = [this](double total, std::size_t series, TConnectionKind connection, int a,
                           int b) {
    SortKeys[static_cast<std::size_t>(KeyCount++)] =
        TCompactResult(total, series, connection, a, b);
  };

  // Candidate order: series, then A (decade outside, row inside), then its single record, then B
  // in the same order with a series and a parallel record each. Of B, only A itself and the
  // values after it: the pairs with B before A are the mirrors that the mirror pass removes.
  for (std::size_t series = 0; series < GridSeries.size(); ++series) {
    const int rows = GridSeries[series].Rows;
    // The entries of the smallest and the largest value of each decade in the series' rows.
    // Totals never fall as B grows, so these two bound every total that A makes with the decade.
    std::array<int, DecadeCount> smallest{};
    std::array<int, DecadeCount> largest{};
    for (int decade = 0; decade < DecadeCount; ++decade) {
      int& low = smallest[static_cast<std::size_t>(decade)];
      int& high = largest[static_cast<std::size_t>(decade)];
      low = high = EntryOf(0, decade);
      for (int row = 1; row < rows; ++row) {
        const int entry = EntryOf(row, decade);
        if (EntryValue(ValueTable, entry) < EntryValue(ValueTable, low)) low = entry;
        if (EntryValue(ValueTable, entry) > EntryValue(ValueTable, high)) high = entry;
      }
    }

    for (int decadeA = 0; decadeA < DecadeCount; ++decadeA) {
      for (int rowA = 0; rowA < rows; ++rowA) {
        const int a = EntryOf(rowA, decadeA);
        const double single = EntryValue(ValueTable, a);
        if (window.Contains(single))
          keep(single, series, TConnectionKind::SingleResistor, a, NoEntry);
        for (int decadeB = decadeA; decadeB < DecadeCount; ++decadeB) {
          const int low = smallest[static_cast<std::size_t>(decadeB)];
          const int high = largest[static_cast<std::size_t>(decadeB)];
          const bool seriesMayHit =
              seriesTotal(a, low) <= window.Upper && seriesTotal(a, high) >= window.Lower;
          const bool parallelMayHit =
              parallelTotal(a, low) <= window.Upper && parallelTotal(a, high) >= window.Lower;
          if (!seriesMayHit && !parallelMayHit) continue;
          for (int rowB = decadeB == decadeA ? rowA : 0; rowB < rows; ++rowB) {
            const int b = EntryOf(rowB, decadeB);
            if (seriesMayHit) {
              const double total = seriesTotal(a, b);
              if (window.Contains(total)) keep(total, series, TConnectionKind::SeriesPair, a, b);
            }
            if (parallelMayHit) {
              const double total = parallelTotal(a, b);
              if (window.Contains(total)) keep(total, series, TConnectionKind::ParallelPair, a, b);
            }
          }
        }
      }
    }
  }
}

void TCombinationEngine::SortByTotal() {
  SortedKeys = SortKeys.data();
  const auto count = static_cast<std::size_t>(KeyCount);
  if (count == 0) return;  // nothing to order, and no first key to read below

  // One pass over the keys counts every digit.
  for (auto& counts : DigitCounts) counts.fill(0);
  const auto digit = [](const TCompactResult& key, int position) {
    return (key.TotalBits() >> (position * RadixDigitBits)) & (RadixBuckets - 1);
  };
  for (std::size_t i = 0; i < count; ++i) {
    for (int position = 0; position < RadixDigitCount; ++position) {
      ++DigitCounts[static_cast<std::size_t>(position)][digit(SortKeys[i], position)];
    }
  }

  // Least significant digit first. Each pass is stable, so equal totals keep their candidate
  // order, exactly as the exchange sort on strictly greater totals leaves them.
  TCompactResult* from = SortKeys.data();
  TCompactResult* to = SortScratch.data();
  for (int position = 0; position < RadixDigitCount; ++position) {
    auto& counts = DigitCounts[static_cast<std::size_t>(position)];
    if (counts[digit(from[0], position)] == count) continue;  // one digit for all: nothing moves
    std::uint32_t start = 0;
    for (auto& bucket : counts) start += std::exchange(bucket, start);
    for (std::size_t i = 0; i < count; ++i) to[counts[digit(from[i], position)]++] = from[i];
    std::swap(from, to);
  }
  SortedKeys = from;
}

}  // namespace kelvaro
