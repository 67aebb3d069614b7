// Whole windows listed in passes (pass_listing.h) against the same windows listed in one pass:
// windows of thousands to a hundred thousand networks, by error, value, worst case and new
// values, of three and four parts, with budgets that make them take a few passes and hundreds,
// and windows whose exact ties are many times larger than a pass holds. The one-pass listing is
// itself checked against the brute force on small windows (network_search_test.cpp).

#include "search/pass_listing.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "arithmetic/exact_decimal.h"
#include "arithmetic/tolerance_window.h"
#include "notation/notation_decimal.h"
#include "search/e_series.h"
#include "search/network_bounds.h"
#include "search/network_search.h"

namespace kelvaro {
namespace {

struct TPassCase {
  const char* Name;
  const char* Series;
  double LeastPart;
  double GreatestPart;
  int MaxResistors;
  const char* Target;
  const char* Percent;
  TNetworkOrder Order;
  std::vector<std::size_t> Budgets;  // each smaller than the window
};

std::ostream& operator<<(std::ostream& out, const TPassCase& test) { return out << test.Name; }

class PassListingTest : public testing::TestWithParam<TPassCase> {};

std::vector<TPart> SeriesParts(const char* name, double least, double greatest) {
  std::vector<TPart> parts;
  for (const double value : SeriesValues(SeriesFromName(name), least, greatest))
    parts.push_back({value});
  return parts;
}

TEST_P(PassListingTest, EqualsOnePass) {
  const TPassCase& test = GetParam();
  const std::vector<TPart> parts = SeriesParts(test.Series, test.LeastPart, test.GreatestPart);
  const TExactDecimal target = ExactDecimalFromText(test.Target, "target");
  const TExactDecimal percent = ExactDecimalFromText(test.Percent, "percent");
  TNetworkQuery query;
  query.Parts = parts;
  query.MaxResistors = test.MaxResistors;
  query.Target = target.NearestDouble();
  query.ExactTarget = target;
  query.Window = PercentWindow(query.Target, percent.NearestDouble());
  query.TolerancePercent = percent;
  query.Limit = 0;
  query.Order = test.Order;
  // Every part 1 %, for the worst case.
  const std::vector<std::optional<TExactDecimal>> tolerances(parts.size(),
                                                             ExactDecimalFromText("1", "percent"));
  const TPartCorners corners(parts, tolerances, TExactFraction(target));
  if (test.Order == TNetworkOrder::Worst) query.Corners = &corners;
  // With the dominated networks, and without them (a smaller window: only the budgets it
  // exceeds).
  for (const bool listDominated : {true, false}) {
    query.ListDominated = listDominated;
    query.PassEntries = DefaultPassEntries;
    const std::vector<TNetworkResult> whole = FindNetworks(query);
    ASSERT_LT(test.Budgets.back(), whole.size()) << "the window fits one pass of each budget";
    for (const std::size_t budget : test.Budgets) {
      if (!listDominated && budget >= whole.size()) continue;
      ASSERT_LT(budget, whole.size()) << "the window fits one pass of " << budget;
      query.PassEntries = budget;
      std::size_t passes = 0;
      std::vector<TNetworkResult> listed;
      TSearchHooks hooks;
      hooks.Found = [&passes](std::uint64_t) { ++passes; };
      FindNetworks(
          query, [&listed](const TNetworkResult& result) { listed.push_back(result); }, hooks);
      EXPECT_GT(passes, whole.size() / budget) << "passes of " << budget;
      ASSERT_EQ(listed.size(), whole.size()) << "passes of " << budget;
      for (std::size_t i = 0; i < whole.size(); ++i)
        ASSERT_EQ(listed[i], whole[i]) << "line " << i << " of passes of " << budget;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PassListingTest,
    testing::Values(
        TPassCase{"E24_three_parts_by_error",
                  "E24",
                  1,
                  1e6,
                  3,
                  "4700",
                  "12.5",
                  TNetworkOrder::Error,
                  {40000, 3001, 257}},
        TPassCase{"E24_three_parts_by_value",
                  "E24",
                  1,
                  1e6,
                  3,
                  "4700",
                  "12.5",
                  TNetworkOrder::Value,
                  {40000, 3001, 257}},
        TPassCase{"E24_three_parts_by_worst",
                  "E24",
                  1,
                  1e6,
                  3,
                  "4700",
                  "12.5",
                  TNetworkOrder::Worst,
                  {40000, 3001}},
        TPassCase{
            "E24_three_parts_by_new", "E24", 1, 1e6, 3, "4700", "12.5", TNetworkOrder::New, {3001}},
        // A target between the parts' totals, as typed: no network is exact.
        TPassCase{"E96_two_parts_off_grid",
                  "E96",
                  10,
                  1e5,
                  2,
                  "1234.5678",
                  "20",
                  TNetworkOrder::Error,
                  {997, 31}},
        TPassCase{"E12_four_parts_by_error",
                  "E12",
                  10,
                  1e4,
                  4,
                  "1000",
                  "2",
                  TNetworkOrder::Error,
                  {20000, 1499}},
        TPassCase{"E12_four_parts_by_value",
                  "E12",
                  10,
                  1e4,
                  4,
                  "1000",
                  "2",
                  TNetworkOrder::Value,
                  {20000, 1499}},
        // Every network of the window is exact: one tie, split over hundreds of passes.
        TPassCase{"E12_four_parts_exact_only",
                  "E12",
                  10,
                  1e4,
                  4,
                  "1000",
                  "0",
                  TNetworkOrder::Error,
                  {7, 2}},
        TPassCase{"E12_four_parts_exact_only_by_value",
                  "E12",
                  10,
                  1e4,
                  4,
                  "1000",
                  "0",
                  TNetworkOrder::Value,
                  {7, 2}},
        // Round totals made many ways (3 || 6 = 2, 1 + 1 = 2): large ties at many distances.
        TPassCase{"E3_four_parts_round_totals",
                  "E3",
                  1,
                  1e3,
                  4,
                  "330",
                  "50",
                  TNetworkOrder::Error,
                  {513, 7}}),
    [](const testing::TestParamInfo<TPassCase>& param) { return std::string(param.param.Name); });

}  // namespace
}  // namespace kelvaro
