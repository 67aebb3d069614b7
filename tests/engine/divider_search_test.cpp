#include "search/divider_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "divider_search_reference.h"
#include "network_search_reference.h"
#include "notation/notation_decimal.h"

namespace kelvaro {

void PrintTo(const TDividerResult& result, std::ostream* out) {
  const auto leg = [out](const TNetwork& network) {
    *out << TopologyText(network.Topology) << " parts #" << network.Parts[0] << ", #"
         << network.Parts[1];
  };
  *out << "r1 ";
  leg(result.Upper);
  *out << " r2 ";
  leg(result.Lower);
  *out << " ratio " << result.Ratio << " error " << result.ErrorPercent << " impedance "
       << result.Impedance << (result.Exact ? " exact" : "");
}

namespace {

std::vector<TPart> Values(std::initializer_list<double> values,
                          std::uint32_t uses = UnlimitedUses) {
  std::vector<TPart> parts;
  for (const double value : values) parts.push_back({value, uses});
  return parts;
}

// E6 over 1..100 and E3 over 1..1k, typed as the nearest doubles of their decimal values.
std::vector<TPart> E6To100() {
  return Values({1.0, 1.5, 2.2, 3.3, 4.7, 6.8, 10, 15, 22, 33, 47, 68, 100});
}
std::vector<TPart> E3To1k() { return Values({1.0, 2.2, 4.7, 10, 22, 47, 100, 220, 470, 1000}); }

// A drawer of a few values with their counts, 0 included.
std::vector<TPart> Drawer() {
  return {{1000.0, 1}, {2200.0, 2}, {3300.0, 0}, {4700.0, 3}, {10000.0, 1}, {22000.0, 2}};
}

// The drawer searched with E3 over 100..10k: the series' values the drawer lacks are new.
std::vector<TPart> DrawerWithE3() {
  std::vector<TPart> parts = Drawer();
  for (const double value : {100.0, 220.0, 470.0, 2200.0, 4700.0, 10000.0}) {
    if (std::ranges::find(parts, value, &TPart::Value) != parts.end()) continue;
    parts.push_back({value, UnlimitedUses, true});
  }
  std::ranges::sort(parts, {}, &TPart::Value);
  return parts;
}

struct TDividerCase {
  const char* Name;
  std::vector<TPart> Parts;
  int LegParts;
  // The most new values a pair may use, each tried.
  std::vector<std::uint32_t> MaxNew = {UnlimitedUses};
};

std::ostream& operator<<(std::ostream& out, const TDividerCase& dividerCase) {
  return out << dividerCase.Name;
}

class DividerSearchOracleTest : public testing::TestWithParam<TDividerCase> {};

std::string Describe(const TDividerQuery& query) {
  std::string text = "ratio " + std::to_string(query.TargetRatio);
  if (query.Window) {
    text += " window " + std::to_string(query.Window->Lower) + ".." +
            std::to_string(query.Window->Upper);
  }
  if (query.TolerancePercent) text += " (" + query.TolerancePercent->Text() + " %)";
  if (query.ExactTarget) text += " exactly " + query.ExactTarget->Text();
  if (query.Impedance) {
    text += " impedance " + std::to_string(query.Impedance->Min) + ".." +
            std::to_string(query.Impedance->Max);
  }
  return text + " limit " + std::to_string(query.Limit) + " order " +
         std::to_string(static_cast<int>(query.Order)) + " max new " + std::to_string(query.MaxNew);
}

// A target ratio, exactly when it is a fraction no decimal of a double is.
struct TTargetRatio {
  double Ratio;
  std::optional<TExactFraction> Exact;
};

// Every query over a grid of target ratios (common ones, extremes, ratios some pair meets
// exactly, and 8/33 as 0.8 V over 3.3 V gives it), windows (none, from percentages, exact bounds
// on two ratios), impedance bounds (none, a decade, bounds exactly on two impedances), limits and
// orders gives the brute force's results on rationals, record for record.
TEST_P(DividerSearchOracleTest, EqualsBruteForce) {
  const TDividerCase& dividerCase = GetParam();
  const auto pairs = ReferenceDividerPairs(dividerCase.Parts, dividerCase.LegParts);
  ASSERT_FALSE(pairs.empty());
  std::vector<double> ratios;
  std::vector<double> impedances;
  for (const auto& pair : pairs) {
    ratios.push_back(NearestDoubleOfRational(pair.Ratio));
    impedances.push_back(NearestDoubleOfRational(pair.Impedance));
  }
  std::sort(ratios.begin(), ratios.end());
  std::sort(impedances.begin(), impedances.end());

  const TExactFraction eightOver33(8, 33);
  std::vector<TTargetRatio> targets = {{1e-4, {}},
                                       {0.1, {}},
                                       {0.2754, {}},
                                       {1.0 / 3.0, {}},
                                       {1.0 / 3.0, TExactFraction(1, 3)},
                                       {0.5, {}},
                                       {eightOver33.NearestDouble(), eightOver33},
                                       {0.75, {}},
                                       {0.9, {}},
                                       {0.9999, {}}};
  for (std::size_t i = 0; i < ratios.size(); i += ratios.size() / 6 + 1)
    targets.push_back({ratios[i], {}});

  const std::size_t middle = impedances.size() / 2;
  const std::vector<std::optional<TImpedanceBounds>> impedanceBounds = {
      std::nullopt, TImpedanceBounds{10.0, 100.0},
      TImpedanceBounds{impedances[middle / 2], impedances[middle]}};

  struct TWindow {
    std::optional<TToleranceWindow> Window;
    std::optional<TExactDecimal> Percent;
  };
  for (const TTargetRatio& target : targets) {
    TDividerQuery targetQuery;
    targetQuery.TargetRatio = target.Ratio;
    targetQuery.ExactTarget = target.Exact;
    const auto ranking = ReferenceDividerRanking(pairs, ReferenceDividerTarget(targetQuery));
    const auto above =
        std::lower_bound(ratios.begin(), ratios.end(), target.Ratio) - ratios.begin();
    const auto lowerIndex = std::max<std::ptrdiff_t>(above - 4, 0);
    const auto upperIndex =
        std::min<std::ptrdiff_t>(above + 4, static_cast<std::ptrdiff_t>(ratios.size()) - 1);
    std::vector<TWindow> windows = {{std::nullopt, std::nullopt},
                                    {TToleranceWindow{ratios[static_cast<std::size_t>(lowerIndex)],
                                                      ratios[static_cast<std::size_t>(upperIndex)]},
                                     std::nullopt}};
    for (const char* percent : {"0", "2", "20"}) {
      windows.push_back({PercentWindow(target.Ratio, std::strtod(percent, nullptr)),
                         ExactDecimalFromText(percent, "percent")});
    }
    for (const TWindow& window : windows) {
      for (const auto& impedance : impedanceBounds) {
        for (const std::size_t limit : {0, 1, 5, 20}) {
          if (limit == 0 && !window.Window) continue;
          for (const TDividerOrder order :
               {TDividerOrder::Error, TDividerOrder::Impedance, TDividerOrder::New}) {
            for (const std::uint32_t maxNew : dividerCase.MaxNew) {
              TDividerQuery query = targetQuery;
              query.Parts = dividerCase.Parts;
              query.LegParts = dividerCase.LegParts;
              query.Window = window.Window;
              query.TolerancePercent = window.Percent;
              query.Impedance = impedance;
              query.Limit = limit;
              query.Order = order;
              query.MaxNew = maxNew;
              ASSERT_EQ(FindDividers(query), ReferenceDividerSelection(ranking, query))
                  << Describe(query);
            }
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    PartSets, DividerSearchOracleTest,
    testing::Values(
        TDividerCase{"E6_1_to_100_one_part_legs", E6To100(), 1},
        TDividerCase{"E6_1_to_100_two_part_legs", E6To100(), 2},
        TDividerCase{"E3_1_to_1k_two_part_legs", E3To1k(), 2},
        TDividerCase{"Drawer_one_part_legs", Drawer(), 1},
        TDividerCase{"Drawer_two_part_legs", Drawer(), 2},
        TDividerCase{"Drawer_with_E3_one_part_legs", DrawerWithE3(), 1, {0, 1, UnlimitedUses}},
        TDividerCase{"Drawer_with_E3_two_part_legs", DrawerWithE3(), 2, {0, 1, 2, UnlimitedUses}},
        TDividerCase{"One_value_three_of_it", Values({4700.0}, 3), 2}),
    [](const testing::TestParamInfo<TDividerCase>& param) {
      return std::string(param.param.Name);
    });

// Two equal legs make one half exactly, and a part's count limits both legs together.
TEST(DividerSearchTest, EqualLegsAndSharedCounts) {
  const std::vector<TPart> one = {{4700.0, 1}};
  TDividerQuery query;
  query.Parts = one;
  query.TargetRatio = 0.5;
  EXPECT_TRUE(FindDividers(query).empty());  // 4k7 over 4k7 needs two of them

  const std::vector<TPart> two = {{4700.0, 2}};
  query.Parts = two;
  const auto results = FindDividers(query);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].Upper, (TNetwork{TTopology::Single, {0, 0, 0}}));
  EXPECT_EQ(results[0].Lower, results[0].Upper);
  EXPECT_EQ(results[0].Ratio, 0.5);
  EXPECT_TRUE(results[0].Exact);
  EXPECT_EQ(results[0].Impedance, 9400.0);
}

// Exactly equal ratios tie: among the pairs of ratio 1/3 the fewer parts come first, then the
// lower impedance, then r1's and r2's parts.
TEST(DividerSearchTest, EqualRatiosFallToFewerPartsThenLowerImpedance) {
  const std::vector<TPart> parts = Values({1000.0, 2000.0, 4000.0});
  TDividerQuery query;
  query.Parts = parts;
  query.LegParts = 2;
  query.TargetRatio = 1.0 / 3.0;
  query.ExactTarget = TExactFraction(1, 3);
  query.Limit = 9;
  const auto results = FindDividers(query);
  const auto single = [](TPartIndex part) { return TNetwork{TTopology::Single, {part}}; };
  const auto series = [](TPartIndex a, TPartIndex b) {
    return TNetwork{TTopology::Series2, {a, b}};
  };
  const auto parallel = [](TPartIndex a, TPartIndex b) {
    return TNetwork{TTopology::Parallel2, {a, b}};
  };
  // Two parts: 2k / 1k (3k) before 4k / 2k (6k). Three, after them though one has the least
  // impedance: 1k / (1k || 1k) (1.5k); of 3k, r1 by topology and parts: 2k / (2k || 2k),
  // (1k + 1k) / 1k, (4k || 4k) / 1k; of 6k: 4k / (1k + 1k), 4k / (4k || 4k), (2k + 2k) / 2k.
  const std::vector<std::pair<TNetwork, TNetwork>> expected = {
      {single(1), single(0)},      {single(2), single(1)},      {single(0), parallel(0, 0)},
      {single(1), parallel(1, 1)}, {series(0, 0), single(0)},   {parallel(2, 2), single(0)},
      {single(2), series(0, 0)},   {single(2), parallel(2, 2)}, {series(1, 1), single(1)}};
  ASSERT_EQ(results.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(results[i].Upper, expected[i].first) << i;
    EXPECT_EQ(results[i].Lower, expected[i].second) << i;
    EXPECT_TRUE(results[i].Exact) << i;
    EXPECT_EQ(results[i].ErrorPercent, 0.0) << i;
    EXPECT_EQ(results[i].Ratio, 1.0 / 3.0) << i;
  }
  EXPECT_EQ(results, ReferenceDividers(query));
}

// A pair is classified by its real ratio: 75k / 24k is exactly 8/33, the ratio 0.8 V over 3.3 V,
// though 24000.0 / 99000.0 in doubles is not the double 0.8 / 3.3; and 2k / 1k, whose ratio 1/3
// rounds to the same double as the decimal 0.3333333333333333, is not that decimal.
TEST(DividerSearchTest, ExactByTheRealRatio) {
  ASSERT_NE(24000.0 / (75000.0 + 24000.0), 0.8 / 3.3);
  const std::vector<TPart> parts = Values({24000.0, 75000.0});
  TDividerQuery query;
  query.Parts = parts;
  query.ExactTarget = TExactFraction(8, 33);
  query.TargetRatio = query.ExactTarget->NearestDouble();
  query.Window = PercentWindow(query.TargetRatio, 0.0);
  query.TolerancePercent = ExactDecimalFromText("0", "percent");
  query.Limit = 0;
  const auto hits = FindDividers(query);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].Upper, (TNetwork{TTopology::Single, {1}}));
  EXPECT_TRUE(hits[0].Exact);
  EXPECT_EQ(hits[0].ErrorPercent, 0.0);
  EXPECT_EQ(hits[0].Ratio, query.TargetRatio);
  EXPECT_EQ(hits[0].Impedance, 99000.0);

  const std::vector<TPart> thirds = Values({1000.0, 2000.0});
  query.Parts = thirds;
  query.ExactTarget = TExactFraction(ExactDecimalFromText("0.3333333333333333", "ratio"));
  query.TargetRatio = 1.0 / 3.0;
  ASSERT_EQ(query.ExactTarget->NearestDouble(), query.TargetRatio);
  query.Window = PercentWindow(query.TargetRatio, 0.0);
  EXPECT_TRUE(FindDividers(query).empty());
  query.Window.reset();
  query.TolerancePercent.reset();
  query.Limit = 1;
  const auto nearest = FindDividers(query);
  ASSERT_EQ(nearest.size(), 1u);
  EXPECT_EQ(nearest[0].Ratio, 1.0 / 3.0);
  EXPECT_FALSE(nearest[0].Exact);
  EXPECT_GT(nearest[0].ErrorPercent, 0.0);
  EXPECT_LT(nearest[0].ErrorPercent, 1e-13);
}

TEST(DividerSearchTest, RefusesBrokenQueries) {
  const std::vector<TPart> parts = {{10.0}, {22.0}};
  const auto refused = [&parts](auto change) {
    TDividerQuery query;
    query.Parts = parts;
    change(query);
    EXPECT_THROW(FindDividers(query), EQueryError);
  };
  refused([](TDividerQuery& query) { query.TargetRatio = 0.0; });
  refused([](TDividerQuery& query) { query.TargetRatio = 1.0; });
  refused([](TDividerQuery& query) { query.LegParts = 3; });
  refused([](TDividerQuery& query) { query.Limit = 0; });
  const std::vector<TPart> tooMany(MaxDividerPartValues + 1);
  refused([&tooMany](TDividerQuery& query) { query.Parts = tooMany; });
}

// More best pairs than a heap keeps (see the network search's test): the brute force's results.
TEST(DividerSearchManyBestTest, EqualsBruteForce) {
  const std::vector<TPart> parts = Values(
      {1.0, 1.5, 2.2, 3.3, 4.7, 6.8, 10, 15, 22, 33, 47, 68, 100, 150, 220, 330, 470, 680, 1000});
  const auto pairs = ReferenceDividerPairs(parts, 2);
  ASSERT_GT(pairs.size(), 40000u);
  for (const double target : {0.2754, 0.5, 1e-4}) {
    const auto ranking = ReferenceDividerRanking(pairs, ShortestRational(target));
    for (const std::optional<TToleranceWindow> window :
         {std::optional<TToleranceWindow>(), std::optional(PercentWindow(target, 5.0))}) {
      for (const std::size_t limit : {std::size_t{4097}, std::size_t{30000}, pairs.size() + 1}) {
        for (const TDividerOrder order : {TDividerOrder::Error, TDividerOrder::Impedance}) {
          TDividerQuery query;
          query.Parts = parts;
          query.LegParts = 2;
          query.TargetRatio = target;
          query.Window = window;
          query.Limit = limit;
          query.Order = order;
          ASSERT_EQ(FindDividers(query), ReferenceDividerSelection(ranking, query))
              << Describe(query);
        }
      }
    }
  }
}

}  // namespace
}  // namespace kelvaro
