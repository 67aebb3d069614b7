#include "find_combinations.h"

#include <bit>
#include <utility>

namespace kelvaro {
namespace {

enum TConnectionIndex : std::uint32_t { SingleRecord, SeriesRecord, ParallelRecord };
constexpr std::array<std::string_view, 3> ConnectionTexts = {SingleConnection, SeriesConnection,
                                                             ParallelConnection};

// A selected record in 20 bits: the series (index into Series), the connection and the entries
// of A and B (B unused for a single).
constexpr std::uint32_t RecordCode(std::size_t series, TConnectionIndex connection, int entryA,
                                   int entryB) {
  return static_cast<std::uint32_t>(series) << 18 | connection << 16 |
         static_cast<std::uint32_t>(entryA) << 8 | static_cast<std::uint32_t>(entryB);
}
constexpr std::size_t SeriesOfRecord(std::uint32_t code) { return code >> 18; }
constexpr TConnectionIndex ConnectionOfRecord(std::uint32_t code) {
  return static_cast<TConnectionIndex>((code >> 16) & 3);
}
constexpr std::uint8_t EntryAOfRecord(std::uint32_t code) {
  return static_cast<std::uint8_t>(code >> 8);
}
constexpr std::uint8_t EntryBOfRecord(std::uint32_t code) {
  return static_cast<std::uint8_t>(code);
}

}  // namespace

TCombinationEngine::TCombinationEngine() {}  // NOLINT(modernize-use-equals-default): see header

int TCombinationEngine::FindCombinations(double value, double tolerance, bool LowRange,
                                         const TPhaseEvent& OnPhase, const TCountEvent& OnCount) {
  ValueTable = BuildValueTable(LowRange);
  ResultList.Count = 0;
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
  WriteResults();
  return ResultList.Count;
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
  const auto keep = [this](double total, std::uint32_t record) {
    const auto bits = std::bit_cast<std::uint64_t>(total);
    SortKeys[static_cast<std::size_t>(KeyCount++)] = {
        static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32), record};
  };

  // Candidate order: series, then A (decade outside, row inside), then its single record, then B
  // in the same order with a series and a parallel record each. Of B, only A itself and the
  // values after it: the pairs with B before A are the mirrors that the mirror pass removes.
  for (std::size_t series = 0; series < Series.size(); ++series) {
    const int rows = Series[series].Rows;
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
        if (window.Contains(single)) keep(single, RecordCode(series, SingleRecord, a, 0));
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
              if (window.Contains(total)) keep(total, RecordCode(series, SeriesRecord, a, b));
            }
            if (parallelMayHit) {
              const double total = parallelTotal(a, b);
              if (window.Contains(total)) keep(total, RecordCode(series, ParallelRecord, a, b));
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
  const auto digit = [](const TSortKey& key, int position) {
    return (key.TotalBits() >> (position * RadixDigitBits)) & (RadixBuckets - 1);
  };
  for (std::size_t i = 0; i < count; ++i) {
    for (int position = 0; position < RadixDigitCount; ++position) {
      ++DigitCounts[static_cast<std::size_t>(position)][digit(SortKeys[i], position)];
    }
  }

  // Least significant digit first. Each pass is stable, so equal totals keep their candidate
  // order, exactly as the exchange sort on strictly greater totals leaves them.
  TSortKey* from = SortKeys.data();
  TSortKey* to = SortScratch.data();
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

void TCombinationEngine::WriteResults() {
  // Whole records with their texts in place, by series and connection; each result copies one
  // and sets its numbers.
  std::array<std::array<TCombination, ConnectionTexts.size()>, Series.size()> patterns;
  for (std::size_t series = 0; series < Series.size(); ++series) {
    for (std::size_t connection = 0; connection < ConnectionTexts.size(); ++connection) {
      patterns[series][connection] =
          TCombination{0.0, Series[series].Label, ConnectionTexts[connection], 0.0, 0.0};
    }
  }
  for (int i = 0; i < KeyCount; ++i) {
    const TSortKey& key = SortedKeys[i];
    const TConnectionIndex connection = ConnectionOfRecord(key.Record);
    const std::uint8_t entryA = EntryAOfRecord(key.Record);
    const std::uint8_t entryB = connection == SingleRecord ? NoEntry : EntryBOfRecord(key.Record);
    TCombination& result = ResultList.AppendSlot();
    result = patterns[SeriesOfRecord(key.Record)][connection];
    result.Total = std::bit_cast<double>(key.TotalBits());
    result.ValueA = EntryValue(ValueTable, entryA);
    result.ValueB = entryB == NoEntry ? 0.0 : EntryValue(ValueTable, entryB);
    ResultEntryList[static_cast<std::size_t>(i)] = {entryA, entryB};
  }
}

}  // namespace kelvaro
