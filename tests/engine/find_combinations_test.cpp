/*
 * Runs the combination engine on chosen targets and tolerances and holds its results to fixed
 * rows, known counts and a second algorithm, reference::FindCombinations. Most tests go through
 * Calculate, which records both callbacks and takes the results out, and then compare text made by
 * Row or whole records through SameRecords. Row shortens a total for reading, so a difference in
 * the last digits shows only in the record comparison or in a direct check of Total. The two
 * overflow tests drive an engine of their own, since a throw inside Calculate would lose the
 * events recorded so far.
 */
#include "grid/find_combinations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "arithmetic/errors.h"
#include "grid/window_number_text.h"
#include "record_lists.h"
#include "record_matchers.h"
#include "reference_algorithm.h"

namespace kelvaro {
namespace {

struct TRun {
  int Count = 0;
  std::vector<std::string> Events;
  std::vector<TCombination> Results;
};

// The engine is static, so every call works on the same object and a later query has to replace
// what an earlier one left. Labels and counts go into one list, which keeps their relative order
// testable. The run holds its own results, so two runs can be compared side by side.
TRun Calculate(double value, double tolerance, bool lowRange) {
  static const auto engine = std::make_unique<TCombinationEngine>();
  TRun run;
  run.Count = engine->FindCombinations(
      value, tolerance, lowRange,
      [&run](std::string_view label) { run.Events.emplace_back(label); },
      [&run](int count) { run.Events.push_back("count " + std::to_string(count)); });
  run.Results = testing::ResultList(*engine);
  return run;
}

// A result as the grid shows it: "total standard connection A B".
std::string Row(const TCombination& c) {
  // A total of 104.99999999999999 comes out as "105" here, so equal rows do not prove equal
  // totals.
  return NumberToText(c.Total, ".") + " " + std::string(c.Standard.View()) + " " +
         std::string(c.Connection.View()) + " " + NumberToText(c.ValueA, ".") + " " +
         NumberToText(c.ValueB, ".");
}

TEST(FindCombinations, ReportsEveryPhaseAndTheCountInOrder) {
  const TRun run = Calculate(100, 0.05, false);
  const std::vector<std::string> expected = {"E6 generating...",
                                             "E12 generating...",
                                             "E24 generating...",
                                             "tolerance extracting...",
                                             "duplicate extracting...",
                                             "trash extracting...",
                                             "count 318",
                                             "sorting..."};
  EXPECT_EQ(run.Events, expected);
  EXPECT_EQ(run.Count, 318);
}

TEST(FindCombinations, DefaultsMatchTheTranscriptionAndTheKnownRows) {
  const TRun run = Calculate(100, 0.05, false);
  const auto reference = reference::FindCombinations(100, 0.05, false);
  EXPECT_EQ(reference.LowerBound, 95.0);
  EXPECT_EQ(reference.UpperBound, 105.0);
  // 631 selected less 313 marked leaves the 318 results that the engine reports.
  EXPECT_EQ(reference.Selected, 631);
  EXPECT_EQ(reference.Marked, 313);
  EXPECT_EQ(reference.SortPasses, 304);
  // Stops the test on a mismatch, because the rows below index as far as the 318th result.
  ASSERT_TRUE(testing::SameRecords(run.Results, reference.Results));

  // Positions count from 1, so 239 reads Results[238]. Equal totals stay separate rows when their
  // series or parts differ, as 68 + 27 does in E12 and E24.
  const std::vector<std::pair<int, std::string>> rows = {
      {1, "95 E12 series 68 27"},    {2, "95 E12 series 39 56"},
      {3, "95 E24 series 33 62"},    {4, "95 E24 series 68 27"},
      {5, "95 E24 series 39 56"},    {6, "95 E24 series 82 13"},
      {7, "95 E24 series 20 75"},    {8, "95.2380952380952 E24 parallel 100 2000"},
      {9, "95.3 E24 series 4.3 91"}, {10, "95.5102040816327 E24 parallel 130 360"},
      {239, "100 E6 single 100 0"},  {317, "105 E24 series 30 75"},
      {318, "105 E24 series 43 62"}};
  for (const auto& [index, text] : rows)
    EXPECT_EQ(Row(run.Results[static_cast<std::size_t>(index - 1)]), text) << index;
}

struct TWindowCase {
  // Becomes the end of the test's name, where GoogleTest takes only letters, digits and
  // underscores; hence Exact0_6 for 0.6.
  const char* Name;
  double Value;
  double Tolerance;
  bool LowRange;
  std::vector<std::string> Rows;  // every result, in order
};

void PrintTo(const TWindowCase& window, std::ostream* out) {
  *out << window.Value << " tolerance " << window.Tolerance
       << (window.LowRange ? " low range" : " high range");
}

class KnownWindow : public ::testing::TestWithParam<TWindowCase> {};

// The rows pin the order and the visible text; the record comparison then catches totals that
// differ only beyond the printed digits.
TEST_P(KnownWindow, GivesExactlyTheseResults) {
  const auto& param = GetParam();
  const TRun run = Calculate(param.Value, param.Tolerance, param.LowRange);
  std::vector<std::string> rows;
  for (const auto& c : run.Results) rows.push_back(Row(c));
  EXPECT_EQ(rows, param.Rows);
  EXPECT_TRUE(testing::SameRecords(
      run.Results,
      reference::FindCombinations(param.Value, param.Tolerance, param.LowRange).Results));
}

INSTANTIATE_TEST_SUITE_P(
    EdgesOfExactness, KnownWindow,
    ::testing::Values(
        TWindowCase{"Exact100",
                    100,
                    0,
                    false,
                    {"100 E6 single 100 0", "100 E12 series 18 82", "100 E12 single 100 0",
                     "100 E24 series 18 82", "100 E24 single 100 0", "100 E24 parallel 150 300",
                     "100 E24 parallel 110 1100", "100 E24 parallel 200 200"}},
        // Parallel totals evaluated in extended precision hit 6 and 0.6 exactly.
        TWindowCase{"Exact6",
                    6,
                    0,
                    false,
                    {"6 E6 parallel 10 15", "6 E12 series 3.3 2.7", "6 E12 parallel 10 15",
                     "6 E12 parallel 12 12", "6 E24 series 3.3 2.7", "6 E24 series 4.7 1.3",
                     "6 E24 parallel 6.8 51", "6 E24 series 2.4 3.6", "6 E24 series 3 3",
                     "6 E24 parallel 7.5 30", "6 E24 parallel 10 15", "6 E24 parallel 12 12"}},
        TWindowCase{"Exact0_6",
                    0.6,
                    0,
                    false,
                    {"0.6 E6 parallel 1 1.5", "0.6 E12 parallel 1 1.5", "0.6 E12 parallel 1.2 1.2",
                     "0.6 E24 parallel 1 1.5", "0.6 E24 parallel 1.2 1.2"}},
        TWindowCase{"Exact47High",
                    47,
                    0,
                    false,
                    {"47 E6 single 47 0", "47 E12 single 47 0", "47 E24 single 47 0",
                     "47 E24 series 27 20", "47 E24 series 11 36"}},
        // In the low range 47 is stored as 46.99999999999999.
        TWindowCase{"Exact47Low", 47, 0, true, {"47 E24 series 27 20"}},
        TWindowCase{"NegativeTolerance", 100, -0.05, false, {}},
        TWindowCase{"NegativeTarget", -100, 0.05, false, {}},
        TWindowCase{"ZeroTarget", 0, 0.05, false, {}}),
    [](const auto& testInfo) { return testInfo.param.Name; });

// In the low range 43 + 62 is held as 104.99999999999999, just under the 105 of 30 + 75, so it
// sorts first. In the high range the same two rows end the list the other way round.
TEST(FindCombinations, LowRangeDefaultsEndInTheOtherOrder) {
  const TRun run = Calculate(100, 0.05, true);
  ASSERT_EQ(run.Count, 318);
  EXPECT_EQ(Row(run.Results[316]), "105 E24 series 43 62");
  EXPECT_EQ(run.Results[316].Total, 104.99999999999999);
  EXPECT_EQ(Row(run.Results[317]), "105 E24 series 30 75");
}

// -100 at a tolerance of -2 gives the bounds -300 and 100, and 50 at 1 gives 0 and 100. Totals are
// positive, so both windows select the same combinations.
TEST(FindCombinations, NegativeWindowBelowOneHundredEqualsTheWindowFromZero) {
  const TRun negative = Calculate(-100, -2, false);
  const TRun positive = Calculate(50, 1, false);
  EXPECT_EQ(negative.Count, 12518);
  EXPECT_TRUE(testing::SameRecords(negative.Results, positive.Results));
}

TEST(FindCombinations, BoundOverflowStopsAfterTheSelectionPhaseWithNoResults) {
  static const auto engine = std::make_unique<TCombinationEngine>();
  engine->FindCombinations(
      100, 0.05, false, [](std::string_view) {}, [](int) {});
  // The engine must hold results before the failing call; otherwise finding 0 afterwards would not
  // show that the call cleared them.
  ASSERT_EQ(engine->ResultCount(), 318);

  std::vector<std::string> events;
  const auto record = [&events](std::string_view label) { events.emplace_back(label); };
  // 1e300 times 1e10 is 1e310, beyond the largest double of about 1.8e308. The labels recorded
  // before the throw show how far the call got.
  EXPECT_THROW(engine->FindCombinations(1e300, 1e10, false, record, [](int) {}), EOverflow);
  const std::vector<std::string> expected = {"E6 generating...", "E12 generating...",
                                             "E24 generating...", "tolerance extracting..."};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(engine->ResultCount(), 0);
  EXPECT_TRUE(engine->CompactResults().empty());

  std::vector<std::string> referenceEvents;
  EXPECT_THROW(reference::FindCombinations(1e300, 1e10, false, &referenceEvents), EOverflow);
  EXPECT_EQ(referenceEvents, expected);
}

TEST(FindCombinations, OverflowOfEitherBoundAloneIsAnError) {
  // (1e308, -1): lower bound 2e308, upper bound 0. (1e308, 1): lower bound 0, upper bound 2e308.
  static const auto engine = std::make_unique<TCombinationEngine>();
  // Each tolerance overflows one bound and leaves the other at 0, so testing a single bound would
  // miss one of the two. The second call also runs on an engine whose last call threw.
  for (const double tolerance : {-1.0, 1.0}) {
    EXPECT_THROW(engine->FindCombinations(
                     1e308, tolerance, false, [](std::string_view) {}, [](int) {}),
                 EOverflow)
        << tolerance;
  }
}

}  // namespace
}  // namespace kelvaro
