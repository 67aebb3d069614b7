// The series and new columns of find's rows, against a computation from the part values alone:
// which series hold each value (their own tables), and which values the stock lacks.

#include "listing/series_column.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "listing/find_listing.h"
#include "search/e_series.h"

namespace kelvaro {
namespace {

// The series column a network of these values should have, from the allowed members: the fewest
// members holding every value that needs one (all, or the new ones beside a stock list), then
// the fewest values, then the earliest; "stock" when no value needs one.
std::string ExpectedSeries(const std::vector<double>& values, const std::set<double>& stock,
                           const std::vector<TSeries>& members) {
  std::vector<double> needing;
  for (const double value : values)
    if (!stock.contains(value)) needing.push_back(value);
  if (needing.empty()) return "stock";
  const auto holds = [](TSeries series, double value) {
    return !SeriesValues(series, value, value).empty();
  };
  std::string best;
  std::tuple<int, std::size_t, std::vector<int>> bestRank{99, 0, {}};
  for (unsigned set = 1; set < (1U << members.size()); ++set) {
    const bool covers = std::ranges::all_of(needing, [&](double value) {
      for (std::size_t at = 0; at < members.size(); ++at)
        if ((set >> at & 1U) != 0 && holds(members[at], value)) return true;
      return false;
    });
    if (!covers) continue;
    int count = 0;
    std::size_t size = 0;
    std::vector<int> positions;
    std::string name;
    for (std::size_t at = 0; at < members.size(); ++at) {
      if ((set >> at & 1U) == 0) continue;
      ++count;
      size += SeriesSignificands(members[at]).size();
      positions.push_back(static_cast<int>(at));
      if (!name.empty()) name += '+';
      name += SeriesName(members[at]);
    }
    const auto rank = std::tuple(count, size, positions);
    if (best.empty() || rank < bestRank) {
      best = name;
      bestRank = rank;
    }
  }
  return best;
}

struct TColumnCase {
  const char* Name;
  std::string Series;
  std::optional<std::string> Stock = std::nullopt;
};

void PrintTo(const TColumnCase& test, std::ostream* out) { *out << test.Name; }

class SeriesColumnTest : public ::testing::TestWithParam<TColumnCase> {};

// Every network of a whole window: its series column as computed again, its new column the
// count of distinct values not in the stock.
TEST_P(SeriesColumnTest, NamesTheMembersTheNetworkNeeds) {
  TFindRequest request;
  request.TargetText = "3k3";
  request.ToleranceText = "0.5";
  request.Limit = 0;
  request.Resistors = 3;
  request.Parts.Series = SeriesUnionFromName(GetParam().Series);
  request.Parts.Range = "100..100k";
  request.Parts.StockText = GetParam().Stock;
  const TFindListing listing(request);
  std::set<double> stock;
  if (GetParam().Stock) {
    for (const TPart& part : listing.Query().Parts)
      if (!part.New) stock.insert(part.Value);
  }
  const std::vector<TSeries> members(request.Parts.Series->Members().begin(),
                                     request.Parts.Series->Members().end());
  std::size_t rows = 0;
  for (const TNetworkResult& result : FindNetworks(listing.Query())) {
    std::vector<double> values;
    for (int i = 0; i < PartCount(result.Network.Topology); ++i)
      values.push_back(
          listing.Query().Parts[result.Network.Parts[static_cast<std::size_t>(i)]].Value);
    EXPECT_EQ(listing.SeriesText(result), ExpectedSeries(values, stock, members))
        << listing.NetworkText(result);
    if (GetParam().Stock) {
      std::set<double> added;
      for (const double value : values)
        if (!stock.contains(value)) added.insert(value);
      EXPECT_EQ(listing.NewValues(result), static_cast<int>(added.size()))
          << listing.NetworkText(result);
    }
    ++rows;
  }
  EXPECT_GT(rows, 100U);
}

INSTANTIATE_TEST_SUITE_P(
    Unions, SeriesColumnTest,
    ::testing::Values(TColumnCase{"E96_and_E24", "E96+E24"},
                      TColumnCase{"E12_E48_E24", "E12+E48+E24"},
                      TColumnCase{"Stock_with_E96_and_E24", "E96+E24", "1k 2\n2k2\n4k7 1\n220\n"},
                      TColumnCase{"Stock_with_E24", "E24", "1k 2\n1k5\n4k7 1\n"}),
    [](const auto& testInfo) { return std::string(testInfo.param.Name); });

// A single series without stock keeps the family's smallest series holding every part.
TEST(SeriesColumnSingleTest, IsTheSmallestSeriesOfTheFamily) {
  TFindRequest request;
  request.TargetText = "14.7k";
  request.Parts.Series = TSeries::E24;
  request.Limit = 3;
  const TFindListing listing(request);
  std::vector<std::string> rows;
  for (const TNetworkResult& result : FindNetworks(listing.Query()))
    rows.push_back(listing.NetworkText(result) + " " + std::string(listing.SeriesText(result)));
  EXPECT_EQ(rows, (std::vector<std::string>{"2.7k + 12k E12", "4.7k + 10k E3", "5.6k + 9.1k E24"}));
}

}  // namespace
}  // namespace kelvaro
