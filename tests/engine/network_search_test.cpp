#include "search/network_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <ostream>
#include <string>

#include "network_search_reference.h"
#include "notation/notation_decimal.h"
#include "search/four_part_sweep.h"

namespace kelvaro {

void PrintTo(const TNetworkResult& result, std::ostream* out) {
  out->precision(17);
  *out << TopologyText(result.Network.Topology) << " parts";
  for (int k = 0; k < PartCount(result.Network.Topology); ++k)
    *out << " #" << result.Network.Parts[static_cast<std::size_t>(k)];
  *out << " total " << result.Total << " error " << result.ErrorPercent
       << (result.Exact ? " exact" : "");
}

namespace {

// The network of these values (in evaluation order) of the parts, as a result names it: by the
// values' indices.
TNetwork NetworkOf(std::span<const TPart> parts, TTopology topology,
                   std::initializer_list<double> values) {
  // Positions without a value stay 0, the same filling that results carry, so whole networks can
  // be compared. Values are matched exactly and must be given in evaluation order, with no more
  // than three of them.
  TNetwork network{topology, {}};
  std::size_t position = 0;
  for (const double value : values) {
    const auto part = std::find_if(parts.begin(), parts.end(), [value](const TPart& candidate) {
      return candidate.Value == value;
    });
    EXPECT_NE(part, parts.end()) << value;
    network.Parts[position++] = static_cast<TPartIndex>(part - parts.begin());
  }
  return network;
}

// Nearest double to a decimal text, as the series tables and stock files give their values.
double Ohms(const char* text) { return std::strtod(text, nullptr); }

// A series over decades: two-digit mantissa m in decade d (from 10^d ohms) is m * 10^(d - 1) ohms.
std::vector<TPart> SeriesParts(std::initializer_list<const char*> mantissas, int firstDecade,
                               int lastDecade) {
  std::vector<TPart> parts;
  for (int decade = firstDecade; decade <= lastDecade; ++decade) {
    for (const char* mantissa : mantissas) {
      // The value is built as text and parsed once, so it is the nearest double and not a product
      // with its own rounding. "47" in decade 1 becomes "47e0", 47 ohms; in decade -1 it becomes
      // "47e-2", 0.47 ohms.
      parts.push_back({Ohms((std::string(mantissa) + "e" + std::to_string(decade - 1)).c_str())});
    }
  }
  // The search refuses lists that are not ascending, so the order must hold whatever order the
  // mantissas come in.
  std::sort(parts.begin(), parts.end(),
            [](const TPart& a, const TPart& b) { return a.Value < b.Value; });
  return parts;
}

const std::initializer_list<const char*> E6 = {"10", "15", "22", "33", "47", "68"};
const std::initializer_list<const char*> E12 = {"10", "12", "15", "18", "22", "27",
                                                "33", "39", "47", "56", "68", "82"};
const std::initializer_list<const char*> E24 = {"10", "11", "12", "13", "15", "16", "18", "20",
                                                "22", "24", "27", "30", "33", "36", "39", "43",
                                                "47", "51", "56", "62", "68", "75", "82", "91"};

// Appends without sorting, so top must exceed every value already there. E6 over decades 0 and 1
// ends at 68, and "100" closes the range.
std::vector<TPart> WithTopDecade(std::vector<TPart> parts, const char* top) {
  parts.push_back({Ohms(top)});
  return parts;
}

// A drawer: a few values with their counts (0 included), as a stock file lists them.
std::vector<TPart> Drawer() {
  // 150 has a count of 0: it stays in the list and takes up an index, but no network may use it.
  return {{Ohms("0.47"), 2}, {10.0, 1},  {22.0, 2},  {47.0, 3},  {100.0, 1},
          {150.0, 0},        {220.0, 2}, {330.0, 1}, {1000.0, 5}};
}

// A drawer with every count from 0 to 4, so that four parts may use a value up to four times.
std::vector<TPart> CountedDrawer() {
  return {{1.0, 4},  {2.2, 0},   {4.7, 1},   {10.0, 2},  {22.0, 3},
          {47.0, 4}, {100.0, 1}, {220.0, 2}, {470.0, 3}, {1000.0, 0}};
}

std::vector<TPart> CloseValues() {
  return {{1.0},
          {std::nextafter(1.0, 2.0)},
          {1.5},
          {2.0},
          {std::nextafter(2.0, 3.0)},
          {3.0},
          {4.5},
          {6.0},
          {9.0},
          {18.0}};
}

// Fourteen values of six digits scattered over four decades (a fixed sequence, so that a failure
// repeats), each allowed twice.
std::vector<TPart> ScatteredValues() {
  std::vector<TPart> parts;
  std::uint32_t state = 12345;
  for (int i = 0; i < 14; ++i) {
    state = state * 1664525u + 1013904223u;
    const double exponent = static_cast<double>(state >> 8) / 16777216.0 * 4.0;
    const std::string text = std::to_string(std::pow(10.0, exponent)).substr(0, 7);
    parts.push_back({Ohms(text.c_str()), 2});
  }
  std::sort(parts.begin(), parts.end(),
            [](const TPart& a, const TPart& b) { return a.Value < b.Value; });
  parts.erase(std::unique(parts.begin(), parts.end(),
                          [](const TPart& a, const TPart& b) { return a.Value == b.Value; }),
              parts.end());
  return parts;
}

// A drawer searched with a series: the drawer's values keep their counts, the series' values
// that the drawer lacks are new and unlimited.
std::vector<TPart> DrawerWithSeries(std::vector<TPart> series) {
  std::vector<TPart> parts = Drawer();
  for (TPart part : series) {
    if (std::ranges::find(parts, part.Value, &TPart::Value) != parts.end()) continue;
    part.New = true;
    parts.push_back(part);
  }
  std::ranges::sort(parts, {}, &TPart::Value);
  return parts;
}

// The counted drawer searched with a few series values: those it lacks are new.
std::vector<TPart> CountedDrawerWithSeries(std::initializer_list<double> series) {
  std::vector<TPart> parts = CountedDrawer();
  for (const double value : series) {
    if (std::ranges::find(parts, value, &TPart::Value) != parts.end()) continue;
    parts.push_back({value, UnlimitedUses, true});
  }
  std::ranges::sort(parts, {}, &TPart::Value);
  return parts;
}

// Takes the list by value, so the caller's own list keeps its counts. With one of each, 10 + 10 is
// no longer a network.
std::vector<TPart> OneOfEach(std::vector<TPart> parts) {
  for (TPart& part : parts) part.MaxUses = 1;
  return parts;
}

struct TOracleCase {
  const char* Name;
  std::vector<TPart> Parts;
  int MaxResistors;
  TConnections Connections;
  // The most new values a network may use, each tried; only no limit for parts with none new.
  std::vector<std::uint32_t> MaxNew = {UnlimitedUses};
};

// Keeps failure messages to the name of the case instead of a dump of its parts.
std::ostream& operator<<(std::ostream& out, const TOracleCase& oracleCase) {
  return out << oracleCase.Name;
}

class NetworkSearchOracleTest : public testing::TestWithParam<TOracleCase> {};

// A query's target: a double (standing for its shortest decimal), or a decimal text read exactly.
struct TTarget {
  double Value;
  std::optional<TExactDecimal> Exact;
};

TTarget TargetOf(double value) { return {value, std::nullopt}; }
TTarget TargetOf(const char* text) {
  const TExactDecimal exact = ExactDecimalFromText(text, "target");
  return {exact.NearestDouble(), exact};
}

// Every query over a grid of targets (between, on and beyond the parts' values, and decimals of
// more digits than a double holds), windows (none, formed from percentages, and bounds lying
// exactly on two values), limits and orders, with the dominated networks left out and listed,
// gives the brute force's results, record for record.
TEST_P(NetworkSearchOracleTest, EqualsBruteForce) {
  const TOracleCase& oracleCase = GetParam();
  const auto networks =
      ReferenceNetworkList(oracleCase.Parts, oracleCase.MaxResistors, oracleCase.Connections);
  ASSERT_FALSE(networks.empty());
  std::vector<double> totals;
  // The values that are decimals of a few digits (the sums of parts): each is its double's
  // shortest decimal, so a window's bounds can lie exactly on them.
  std::vector<double> decimalValues;
  for (const auto& network : networks) {
    const double total = NearestDoubleOfRational(network.Value);
    totals.push_back(total);
    if (ShortestRational(total) == network.Value) decimalValues.push_back(total);
  }
  std::sort(totals.begin(), totals.end());
  std::sort(decimalValues.begin(), decimalValues.end());

  std::vector<TTarget> targets;
  for (const double target : {1e-3, 0.3, 1.0, 1.2, 2.4, 3.3, 7.77, 10.0, 47.0, 99.9, 100.0, 123.456,
                              150.0, 333.0, 1000.0, 4700.0, 1e5, 1e9})
    targets.push_back(TargetOf(target));
  for (const char* text :
       {"100.000000000000000001", "99.9999999999999999999", "0.47000000000000000001",
        "1.0000000000000000000000000000000000000000001"})
    targets.push_back(TargetOf(text));
  for (std::size_t i = 0; i < totals.size(); i += totals.size() / 7 + 1)
    targets.push_back(TargetOf(totals[i]));
  targets.push_back(TargetOf(totals.back()));

  for (const TTarget& target : targets) {
    TNetworkQuery base;
    base.Parts = oracleCase.Parts;
    base.MaxResistors = oracleCase.MaxResistors;
    base.Connections = oracleCase.Connections;
    base.Target = target.Value;
    base.ExactTarget = target.Exact;
    const auto ranking = ReferenceRanking(networks, ReferenceTarget(base));
    struct TWindowChoice {
      std::optional<TToleranceWindow> Window;
      std::optional<TExactDecimal> Percent;
    };
    std::vector<TWindowChoice> windows = {{std::nullopt, std::nullopt}};
    for (const char* percent : {"0", "1", "10", "12.5", "50"}) {
      const TExactDecimal exact = ExactDecimalFromText(percent, "percent");
      windows.push_back({PercentWindow(target.Value, exact.NearestDouble()), exact});
    }
    // The decimal values nearest the target below and above it, a few values apart, as bounds.
    const auto above = std::lower_bound(decimalValues.begin(), decimalValues.end(), target.Value) -
                       decimalValues.begin();
    const auto lowerIndex = std::max<std::ptrdiff_t>(above - 3, 0);
    const auto upperIndex =
        std::min<std::ptrdiff_t>(above + 3, static_cast<std::ptrdiff_t>(decimalValues.size()) - 1);
    if (!decimalValues.empty()) {
      windows.push_back({TToleranceWindow{decimalValues[static_cast<std::size_t>(lowerIndex)],
                                          decimalValues[static_cast<std::size_t>(upperIndex)]},
                         std::nullopt});
    }
    for (const auto& [window, percent] : windows) {
      for (const std::uint32_t maxNew : oracleCase.MaxNew) {
        TNetworkQuery admitting = base;
        admitting.Window = window;
        admitting.TolerancePercent = percent;
        admitting.MaxNew = maxNew;
        // What the window and MaxNew admit, and of that what the dominance rule keeps: the
        // selection then orders and cuts either.
        const auto admitted = ReferenceAdmitted(ranking, admitting);
        const auto undominated = ReferenceUndominated(
            admitted, [](const TReferenceResult& result) { return result.Distance; });
        for (const std::size_t limit : {0, 1, 5, 20}) {
          if (limit == 0 && !window) continue;
          for (const TNetworkOrder order :
               {TNetworkOrder::Error, TNetworkOrder::Value, TNetworkOrder::New}) {
            for (const bool listDominated : {false, true}) {
              TNetworkQuery query = admitting;
              query.Limit = limit;
              query.Order = order;
              query.ListDominated = listDominated;
              TNetworkQuery selecting = query;
              selecting.ListDominated = true;
              const auto expected =
                  ReferenceSelection(listDominated ? admitted : undominated, selecting);
              // A whole window is listed in one pass, and in many that hold few networks each
              // (by new values, each count's run is such a listing: pass_listing_test.cpp);
              // with the dominated networks too, the passes are those the search had before.
              const auto budgets = order == TNetworkOrder::New || listDominated
                                       ? std::vector<std::size_t>{DefaultPassEntries}
                                       : ListingPassBudgets(limit);
              for (const std::size_t passEntries : budgets) {
                query.PassEntries = passEntries;
                ASSERT_EQ(FindNetworks(query), expected)
                    << "target "
                    << (target.Exact ? target.Exact->Text() : std::to_string(target.Value))
                    << " window "
                    << (percent ? percent->Text() + " %"
                        : window
                            ? std::to_string(window->Lower) + ".." + std::to_string(window->Upper)
                            : "none")
                    << " limit " << limit << " order " << static_cast<int>(order) << " max new "
                    << maxNew << " passes of " << passEntries
                    << (listDominated ? " dominated too" : "");
              }
            }
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    PartSets, NetworkSearchOracleTest,
    testing::Values(
        TOracleCase{"E6_1_to_100_three_any", WithTopDecade(SeriesParts(E6, 0, 1), "100"), 3,
                    TConnections::Any},
        TOracleCase{"E6_1_to_100_three_series", WithTopDecade(SeriesParts(E6, 0, 1), "100"), 3,
                    TConnections::Series},
        TOracleCase{"E6_1_to_100_three_parallel", WithTopDecade(SeriesParts(E6, 0, 1), "100"), 3,
                    TConnections::Parallel},
        TOracleCase{"E12_10_to_1k_three_any", WithTopDecade(SeriesParts(E12, 1, 2), "1000"), 3,
                    TConnections::Any},
        TOracleCase{"E24_100m_to_10_two_any", WithTopDecade(SeriesParts(E24, -1, 0), "10"), 2,
                    TConnections::Any},
        TOracleCase{"E12_1_to_10_one", SeriesParts(E12, 0, 0), 1, TConnections::Any},
        TOracleCase{"Drawer_three_any", Drawer(), 3, TConnections::Any},
        TOracleCase{"Drawer_two_parallel", Drawer(), 2, TConnections::Parallel},
        TOracleCase{"Drawer_with_E6_three_any",
                    DrawerWithSeries(WithTopDecade(SeriesParts(E6, 0, 2), "1000")),
                    3,
                    TConnections::Any,
                    {0, 1, 2, 3, UnlimitedUses}},
        TOracleCase{"Drawer_with_E12_two_series",
                    DrawerWithSeries(SeriesParts(E12, 1, 2)),
                    2,
                    TConnections::Series,
                    {0, 1, UnlimitedUses}},
        TOracleCase{"E6_one_of_each_three_any", OneOfEach(SeriesParts(E6, 0, 2)), 3,
                    TConnections::Any},
        TOracleCase{"One_value_three_of_it", {{100.0, 3}}, 3, TConnections::Any},
        TOracleCase{"E6_1_to_100_four_any", WithTopDecade(SeriesParts(E6, 0, 1), "100"), 4,
                    TConnections::Any},
        TOracleCase{"E6_1_to_100_four_series", WithTopDecade(SeriesParts(E6, 0, 1), "100"), 4,
                    TConnections::Series},
        TOracleCase{"E6_1_to_100_four_parallel", WithTopDecade(SeriesParts(E6, 0, 1), "100"), 4,
                    TConnections::Parallel},
        TOracleCase{"Counted_drawer_four_any", CountedDrawer(), 4, TConnections::Any},
        TOracleCase{"Counted_drawer_four_series", CountedDrawer(), 4, TConnections::Series},
        TOracleCase{"Counted_drawer_four_parallel", CountedDrawer(), 4, TConnections::Parallel},
        TOracleCase{"E6_one_of_each_four_any", OneOfEach(SeriesParts(E6, 0, 1)), 4,
                    TConnections::Any},
        TOracleCase{"One_value_three_of_it_four_any", {{100.0, 3}}, 4, TConnections::Any},
        TOracleCase{"One_value_four_of_it", {{100.0, 4}}, 4, TConnections::Any},
        // Values a double apart and values whose pairs make equal totals (3 || 6 = 2, 3 + 6 =
        // 9): terms that tie in a pair table, and totals that tie across topologies.
        TOracleCase{"Close_and_equal_totals_four_any", CloseValues(), 4, TConnections::Any},
        TOracleCase{"Scattered_decimals_four_any", ScatteredValues(), 4, TConnections::Any},

        TOracleCase{"Counted_drawer_with_E3_four_any",
                    CountedDrawerWithSeries({1.0, 2.2, 4.7, 10.0, 22.0, 33.0, 68.0, 150.0}),
                    4,
                    TConnections::Any,
                    {0, 1, 2, 4, UnlimitedUses}}),
    [](const testing::TestParamInfo<TOracleCase>& param) { return std::string(param.param.Name); });

// Sets only parts, resistor count and target; window, limit, order and connections keep their
// defaults until a test changes them.
TNetworkQuery QueryOver(std::span<const TPart> parts, int maxResistors, double target) {
  TNetworkQuery query;
  query.Parts = parts;
  query.MaxResistors = maxResistors;
  query.Target = target;
  return query;
}

// 10 % around 100 ohms is exactly [90, 110]: 68 + 22 and 100 + 10 lie on the bounds and are listed.
TEST(NetworkSearchTest, BoundsOnTotalsAreInside) {
  const auto parts = WithTopDecade(SeriesParts(E12, 0, 1), "100");
  TNetworkQuery query = QueryOver(parts, 2, 100.0);
  query.Window = PercentWindow(100.0, 10.0);
  ASSERT_EQ(query.Window->Lower, 90.0);
  ASSERT_EQ(query.Window->Upper, 110.0);
  query.Limit = 0;
  query.Order = TNetworkOrder::Value;
  query.ListDominated = true;  // 100 + 10 is: 100 alone is nearer
  const auto results = FindNetworks(query);
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(results.front().Total, 90.0);
  EXPECT_EQ(results.back().Total, 110.0);
  const auto listed = [&](TTopology topology, double p1, double p2) {
    return std::any_of(results.begin(), results.end(), [&](const TNetworkResult& result) {
      return result.Network == NetworkOf(parts, topology, {p1, p2});
    });
  };
  EXPECT_TRUE(listed(TTopology::Series2, 22.0, 68.0));
  EXPECT_TRUE(listed(TTopology::Series2, 10.0, 100.0));
}

bool Lists(const std::vector<TNetworkResult>& results, const TNetwork& network) {
  return std::any_of(results.begin(), results.end(),
                     [&](const TNetworkResult& result) { return result.Network == network; });
}

// A tolerance of 0 keeps exactly the networks whose total is the target, each of them when the
// dominated are listed too; without them, not those that hold the exact 100 alone.
TEST(NetworkSearchTest, ZeroToleranceKeepsExactTotals) {
  const std::vector<TPart> parts = {{50.0}, {100.0}, {200.0}, {300.0}};
  TNetworkQuery query = QueryOver(parts, 3, 100.0);
  query.Window = PercentWindow(100.0, 0.0);
  query.Limit = 0;
  for (const bool listDominated : {false, true}) {
    query.ListDominated = listDominated;
    const auto results = FindNetworks(query);
    EXPECT_EQ(results, ReferenceNetworks(query));
    for (const auto& result : results) {
      EXPECT_TRUE(result.Exact);
      EXPECT_EQ(result.ErrorPercent, 0.0);
    }
    for (const TNetwork& network : {NetworkOf(parts, TTopology::Single, {100.0}),
                                    NetworkOf(parts, TTopology::Series2, {50.0, 50.0}),
                                    NetworkOf(parts, TTopology::Parallel2, {200.0, 200.0})}) {
      EXPECT_TRUE(Lists(results, network)) << TopologyText(network.Topology);
    }
    for (const TNetwork& network :
         {NetworkOf(parts, TTopology::ParallelThenSeries, {100.0, 100.0, 50.0}),
          NetworkOf(parts, TTopology::SeriesThenParallel, {100.0, 100.0, 200.0})}) {
      EXPECT_EQ(Lists(results, network), listDominated) << TopologyText(network.Topology);
    }
  }
}

// Equal errors rank fewer parts first, then topology order, then parts ascending; a value is used
// no more often than its count allows.
TEST(NetworkSearchTest, TiesAndCounts) {
  const std::vector<TPart> twoValues = {{100.0}, {200.0}};
  TNetworkQuery query = QueryOver(twoValues, 1, 150.0);
  query.Limit = 1;
  // 100 and 200 are 33.3 % below and above 150: the smaller part wins the tie.
  EXPECT_EQ(FindNetworks(query).at(0).Network, NetworkOf(twoValues, TTopology::Single, {100.0}));

  std::vector<TPart> parts = {{50.0}, {100.0}, {200.0}};
  query = QueryOver(parts, 3, 100.0);
  query.Limit = 4;
  query.ListDominated = true;  // (100 || 100) + 50 ties 100 alone
  const auto best = FindNetworks(query);
  ASSERT_EQ(best.size(), 4u);
  EXPECT_EQ(best[0].Network, NetworkOf(parts, TTopology::Single, {100.0}));
  EXPECT_EQ(best[1].Network, NetworkOf(parts, TTopology::Series2, {50.0, 50.0}));
  EXPECT_EQ(best[2].Network, NetworkOf(parts, TTopology::Parallel2, {200.0, 200.0}));
  EXPECT_EQ(best[3].Network, NetworkOf(parts, TTopology::ParallelThenSeries, {100.0, 100.0, 50.0}));

  parts = {{50.0, 1}, {100.0, 0}, {200.0, 1}};
  query = QueryOver(parts, 3, 100.0);
  query.Limit = 20;
  query.ListDominated = true;  // 50 is nearer than 50 + 200 and 50 || 200
  const auto counted = FindNetworks(query);
  EXPECT_EQ(counted, ReferenceNetworks(query));
  for (const auto& result : counted) {
    const auto used = PartValues(result.Network, parts);
    EXPECT_EQ(std::count(used.begin(), used.end(), 100.0), 0);
    EXPECT_EQ(NetworkTotal(result.Network, parts), result.Total);
    EXPECT_LE(std::count(used.begin(), used.end(), 50.0), 1);
    EXPECT_LE(std::count(used.begin(), used.end(), 200.0), 1);
  }
  EXPECT_EQ(counted.size(), 4u);  // 50, 200, 50 + 200, 50 || 200
}

// Queries outside the search's rules are refused, with a message, rather than answered wrongly.
TEST(NetworkSearchTest, RefusesBrokenQueries) {
  const std::vector<TPart> parts = {{10.0}, {22.0}};
  const std::vector<TPart> unsorted = {{22.0}, {10.0}};
  const std::vector<TPart> repeated = {{10.0}, {10.0}};
  const std::vector<TPart> zero = {{0.0}, {10.0}};
  const std::vector<TPart> huge = {{10.0}, {1e101}};
  const auto refused = [](TNetworkQuery query) { EXPECT_THROW(FindNetworks(query), EQueryError); };
  TNetworkQuery query = QueryOver(parts, 2, 15.0);
  query.Parts = unsorted;
  refused(query);
  query.Parts = repeated;
  refused(query);
  query.Parts = zero;
  refused(query);
  query.Parts = huge;
  refused(query);
  query = QueryOver(parts, 5, 15.0);
  refused(query);
  // Four parts draw from at most MaxFourPartValues values; three from more.
  std::vector<TPart> many;
  for (std::size_t i = 0; i <= MaxFourPartValues; ++i)
    many.push_back({1.0 + static_cast<double>(i)});
  query = QueryOver(many, 4, 15.0);
  refused(query);
  query.MaxResistors = 3;
  EXPECT_NO_THROW(FindNetworks(query));
  query = QueryOver(parts, 0, 15.0);
  refused(query);
  query = QueryOver(parts, 2, 0.0);
  refused(query);
  query = QueryOver(parts, 2, 15.0);
  query.Limit = 0;
  refused(query);
}

// More best than a heap keeps are gathered and selected after a pilot search bounds their
// admission (best_collector.h, search_driver.h): the same results as the brute force, whether
// the bound holds them (a target among the totals), holds fewer and the search is made again (a
// target far below every total, where the totals do not lie evenly), or a window holds fewer
// than asked.
TEST(NetworkSearchManyBestTest, EqualsBruteForce) {
  const std::vector<TPart> parts = SeriesParts(E12, 1, 3);
  const auto networks = ReferenceNetworkList(parts, 3, TConnections::Any);
  ASSERT_GT(networks.size(), 40000u);
  for (const double target : {47.0, 333.0, 1e-3, 1e6}) {
    const auto ranking = ReferenceRanking(networks, ShortestRational(target));
    for (const std::optional<TToleranceWindow> window :
         {std::optional<TToleranceWindow>(), std::optional(PercentWindow(target, 5.0))}) {
      for (const std::size_t limit :
           {std::size_t{4097}, std::size_t{20000}, networks.size() + 1000}) {
        for (const TNetworkOrder order : {TNetworkOrder::Error, TNetworkOrder::Value}) {
          for (const bool listDominated : {false, true}) {
            TNetworkQuery query;
            query.Parts = parts;
            query.MaxResistors = 3;
            query.Target = target;
            query.Window = window;
            if (window) query.TolerancePercent = ExactDecimalFromText("5", "percent");
            query.Limit = limit;
            query.Order = order;
            query.ListDominated = listDominated;
            ASSERT_EQ(FindNetworks(query), ReferenceSelection(ranking, query))
                << "target " << target << (window ? " within 5 %" : "") << " limit " << limit
                << (order == TNetworkOrder::Error ? " by error" : " by value")
                << (listDominated ? " dominated too" : "");
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace kelvaro
