/*
 * Checks the table of standard values and the list of combinations generated from it, for the high
 * and the low range. The table is compared with the nearest doubles, and the low range must differ
 * from them in a known set of entries, since its values come from repeated multiplication. The
 * combinations are then checked in three ways: by their order and invariants, record for record
 * against the reference transcription, and by how many parallel totals plain double arithmetic
 * would change. Most comparisons are exact, so a different order of operations or another
 * intermediate precision shows up as a failure.
 */
#include "grid/standard_values.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "record_lists.h"
#include "record_matchers.h"
#include "reference_algorithm.h"

namespace kelvaro {
namespace {

// Row and Decade count from 1, whereas the table is indexed from 0, so the test subtracts 1 from
// both.
struct TTableEntry {
  bool LowRange;
  int Row;     // 1 to 24
  int Decade;  // 1 to 8
  double Expected;
};

void PrintTo(const TTableEntry& entry, std::ostream* out) {
  *out << (entry.LowRange ? "low" : "high") << " range, row " << entry.Row << ", decade "
       << entry.Decade;
}

class ValueTableEntry : public ::testing::TestWithParam<TTableEntry> {};

TEST_P(ValueTableEntry, HoldsTheStoredValue) {
  const auto& [lowRange, row, decade, expected] = GetParam();
  const TValueTable table = BuildValueTable(lowRange);
  // Comparing the bit patterns demands the identical double and prints both patterns when they
  // differ.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(
                table[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(decade - 1)]),
            std::bit_cast<std::uint64_t>(expected));
}

// The rows are not in ascending order: row 5 holds 4.7 and row 8 holds 1.8. The low range entries
// with long fractions are intended: row 5, decade 4 is 46.99999999999999 and not 47, and a table
// that stored the rounder number would fail.
INSTANTIATE_TEST_SUITE_P(
    BothRanges, ValueTableEntry,
    ::testing::Values(TTableEntry{false, 1, 1, 1.0}, TTableEntry{false, 1, 8, 10000000.0},
                      TTableEntry{false, 24, 8, 91000000.0}, TTableEntry{false, 5, 2, 47.0},
                      TTableEntry{false, 5, 7, 4700000.0}, TTableEntry{true, 1, 1, 0.01},
                      TTableEntry{true, 1, 8, 100000.0}, TTableEntry{true, 5, 4, 46.99999999999999},
                      TTableEntry{true, 20, 4, 42.999999999999986},
                      TTableEntry{true, 8, 1, 0.018000000000000002},
                      TTableEntry{true, 8, 4, 18.000000000000004},
                      TTableEntry{true, 19, 4, 36.00000000000001}),
    // The fifth row's fourth decade of the low range is named Low_Row5_Decade4.
    [](const auto& entry) {
      return std::string(entry.param.LowRange ? "Low" : "High") + "_Row" +
             std::to_string(entry.param.Row) + "_Decade" + std::to_string(entry.param.Decade);
    });

// The nearest double to the decimal value of an entry (decade from 0), read from its text.
double NearestDouble(int row, int decade, bool lowRange) {
  const double base = StandardValues[static_cast<std::size_t>(row)];
  char text[64];
  // For row 4 and decade 3 of the low range, both from 0, the text is 4.7e1, since the low range
  // starts two decades lower, and it is read as 47. The value is rounded once, in the reading, so
  // no error builds up from decade to decade.
  std::snprintf(text, sizeof text, "%.1fe%d", base, decade - (lowRange ? 2 : 0));
  return std::strtod(text, nullptr);
}

TEST(ValueTable, HighRangeHoldsTheNearestDoubleEverywhere) {
  const TValueTable table = BuildValueTable(false);
  for (int row = 0; row < StandardValueCount; ++row) {
    for (int decade = 0; decade < DecadeCount; ++decade) {
      EXPECT_EQ(table[static_cast<std::size_t>(row)][static_cast<std::size_t>(decade)],
                NearestDouble(row, decade, false))
          << "row " << row + 1 << " decade " << decade + 1;
    }
  }
}

// The deviations are pinned in both directions: a new one fails, and so does one that disappears.
// Once row 5 goes off in decade 3 it stays off up to decade 8, while row 4 is off in decade 3
// alone, because a later multiplication can round back.
TEST(ValueTable, LowRangeDiffersFromTheNearestDoubleInExactlyTheKnownEntries) {
  // Rows (1-based) and the decades in which the repeated multiplication ends off the nearest
  // double.
  const std::vector<std::pair<int, std::vector<int>>> offEntries = {{8, {1, 2, 3, 4, 5, 6, 7, 8}},
                                                                    {19, {1, 2, 3, 4, 5, 6, 7, 8}},
                                                                    {20, {2, 3, 4, 5, 6, 7, 8}},
                                                                    {5, {3, 4, 5, 6, 7, 8}},
                                                                    {13, {1, 2}},
                                                                    {3, {1, 2}},
                                                                    {11, {1, 2}},
                                                                    {12, {1, 2}},
                                                                    {14, {1}},
                                                                    {9, {1}},
                                                                    {24, {2}},
                                                                    {4, {3}},
                                                                    {10, {3}},
                                                                    {6, {3}}};
  // The braces set every flag to false, so entries not listed are expected to equal the nearest
  // double.
  std::array<std::array<bool, DecadeCount>, StandardValueCount> expectedOff{};
  int expectedCount = 0;
  for (const auto& [row, decades] : offEntries) {
    for (int decade : decades) {
      expectedOff[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(decade - 1)] = true;
      ++expectedCount;
    }
  }
  // Guards the list itself against an entry lost in editing: 43 of the 192 entries are off.
  ASSERT_EQ(expectedCount, 43);

  const TValueTable table = BuildValueTable(true);
  for (int row = 0; row < StandardValueCount; ++row) {
    for (int decade = 0; decade < DecadeCount; ++decade) {
      const bool off = table[static_cast<std::size_t>(row)][static_cast<std::size_t>(decade)] !=
                       NearestDouble(row, decade, true);
      EXPECT_EQ(off, expectedOff[static_cast<std::size_t>(row)][static_cast<std::size_t>(decade)])
          << "row " << row + 1 << " decade " << decade + 1;
    }
  }
}

// The parameter selects the range; true is the low one.
class Candidates : public ::testing::TestWithParam<bool> {};

TEST_P(Candidates, AreGeneratedInOrderWithTheirInvariants) {
  const bool lowRange = GetParam();
  const std::vector<TCombination> candidates = testing::CandidateList(lowRange);
  // With n values a series gives n singles, n * n series pairs and n * n parallel pairs. E6 has 6
  // * 8 = 48 values and so 48 + 2 * 2,304 = 4,656 records, E12 adds 96 + 2 * 9,216 = 18,528 and
  // E24 adds 192 + 2 * 36,864 = 73,920. ASSERT is needed because fixed indices are read below.
  ASSERT_EQ(candidates.size(), static_cast<std::size_t>(CandidateCount));
  ASSERT_LT(CandidateCount, MaxCombinations);

  // Series boundaries: E6 fills 1 to 4,656, E12 to 23,184, E24 to 97,104.
  EXPECT_EQ(candidates[4655].Standard.View(), "E6");
  // Indices count from 0, so index 4656 is record 4,657, the first of E12.
  EXPECT_EQ(candidates[4656].Standard.View(), "E12");
  EXPECT_EQ(candidates[23183].Standard.View(), "E12");
  EXPECT_EQ(candidates[23184].Standard.View(), "E24");

  const double scale = lowRange ? 0.01 : 1.0;
  EXPECT_EQ(candidates.front().Connection.View(), "single");
  EXPECT_EQ(candidates.front().Standard.View(), "E6");
  EXPECT_EQ(candidates.front().Total, lowRange ? 0.01 : 1.0);
  EXPECT_EQ(candidates.back().Connection.View(), "parallel");
  EXPECT_EQ(candidates.back().ValueA, 91000000.0 * scale);
  EXPECT_EQ(candidates.back().ValueB, 91000000.0 * scale);

  const TValueTable table = BuildValueTable(lowRange);
  // Looks for the identical double, so a component recomputed in another way and off by the last
  // bit is not found.
  const auto inTable = [&table](double v) {
    for (const auto& row : table)
      for (double entry : row)
        if (entry == v) return true;
    return false;
  };
  for (const TCombination& c : candidates) {
    ASSERT_GT(c.Total, 0.0);
    ASSERT_TRUE(inTable(c.ValueA));
    if (c.Connection.View() == "single") {
      ASSERT_EQ(c.Total, c.ValueA);
      // A single part has no second component, and zero marks that.
      ASSERT_EQ(c.ValueB, 0.0);
    } else {
      ASSERT_TRUE(inTable(c.ValueB));
      // The operands are widened first, so sums and reciprocals are formed in long double and
      // rounded to double once, at the end. Rounding each step to double gives other totals for
      // many parallel pairs, as the count in a later test shows.
      const long double a = c.ValueA;
      const long double b = c.ValueB;
      const double expected = c.Connection.View() == "series"
                                  ? static_cast<double>(a + b)
                                  : static_cast<double>(1.0L / (1.0L / a + 1.0L / b));
      ASSERT_EQ(std::bit_cast<std::uint64_t>(c.Total), std::bit_cast<std::uint64_t>(expected));
    }
  }
}

// Only the candidates are compared, and CandidateList takes nothing but the range, so the target 1
// and the tolerance 0 are merely arguments the reference needs.
TEST_P(Candidates, EqualTheTranscriptionRecordForRecord) {
  const auto expected = reference::FindCombinations(1, 0, GetParam());
  EXPECT_TRUE(testing::SameRecords(testing::CandidateList(GetParam()), expected.Candidates));
}

TEST_P(Candidates, ParallelTotalsDifferFromPlainDoubleArithmeticInTheKnownNumber) {
  const bool lowRange = GetParam();
  int parallel = 0;
  int differ = 0;
  for (const TCombination& c : testing::CandidateList(lowRange)) {
    if (c.Connection.View() != "parallel") continue;
    ++parallel;
    const volatile double a = c.ValueA;  // volatile keeps each step a double operation
    const volatile double b = c.ValueB;
    const volatile double ra = 1.0 / a;
    const volatile double rb = 1.0 / b;
    const volatile double sum = ra + rb;
    const double plain = 1.0 / sum;
    // Exact inequality is meant here: a difference in the last bit counts.
    if (plain != c.Total) ++differ;
  }
  // The pairs of the three series add up to 2,304 + 9,216 + 36,864 = 48,384.
  EXPECT_EQ(parallel, 48384);
  // About a third of the totals would change if the engine computed them in plain double, so these
  // counts show that the extended precision has an effect on the records.
  EXPECT_EQ(differ, lowRange ? 16091 : 16202);
}

INSTANTIATE_TEST_SUITE_P(BothRanges, Candidates, ::testing::Bool(), [](const auto& testInfo) {
  return testInfo.param ? "LowRange" : "HighRange";
});

}  // namespace
}  // namespace kelvaro
