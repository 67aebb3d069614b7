// The window that selects every candidate, against the transcription (about 40 s there): labelled
// slow and run by `make test-all`.

#include <gtest/gtest.h>

#include <memory>

#include "grid/candidate_sequence.h"
#include "grid/find_combinations.h"
#include "record_lists.h"
#include "record_matchers.h"
#include "reference_algorithm.h"

namespace kelvaro {
namespace {

class WidestWindow : public ::testing::TestWithParam<bool> {};

TEST_P(WidestWindow, SelectsEveryCandidateAndEqualsTheTranscription) {
  const bool low = GetParam();
  const double value = low ? 1000000 : 100000000;
  const auto engine = std::make_unique<TCombinationEngine>();
  // Both callbacks are empty, so the test rests on the returned count and the stored records.
  const int count = engine->FindCombinations(
      value, 1, low, [](std::string_view) {}, [](int) {});
  EXPECT_EQ(count, 49056);
  const auto reference = reference::FindCombinations(value, 1, low);
  // The transcription counts what the window took in, so this check shows that no candidate was
  // left out before the records are compared.
  EXPECT_EQ(reference.Selected, CandidateCount);
  const std::vector<TCombination> results = testing::ResultList(*engine);
  EXPECT_TRUE(testing::SameRecords(results, reference.Results));
  // The ends of the high range are 100 times those of the low one, as its search value is: 0.005
  // becomes 0.5 and 1820000 becomes 182000000.
  EXPECT_EQ(results.front().Total, low ? 0.005 : 0.5);
  EXPECT_EQ(results.back().Total, low ? 1820000.0 : 182000000.0);
}

INSTANTIATE_TEST_SUITE_P(BothRanges, WidestWindow, ::testing::Bool(),
                         [](const auto& low) { return low.param ? "LowRange" : "HighRange"; });

}  // namespace
}  // namespace kelvaro
