#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "nearest_network_reference.h"
#include "search/e_series.h"
#include "search/network_search.h"

namespace kelvaro {

void PrintTo(const TNetworkResult& result, std::ostream* out) {
  *out << TopologyText(result.Network.Topology) << " parts";
  for (int k = 0; k < PartCount(result.Network.Topology); ++k)
    *out << " #" << result.Network.Parts[static_cast<std::size_t>(k)];
  *out << " total " << result.Total << " error " << result.ErrorPercent;
}

namespace {

// E24 over 10..1M, without the values given (a target that is a part is left out of its own
// parts, or its nearest network would be itself).
std::vector<TPart> E24Without(const std::vector<double>& left) {
  std::vector<TPart> parts;
  for (const double value : SeriesValues(TSeries::E24, 10.0, 1e6)) {
    if (std::find(left.begin(), left.end(), value) == left.end()) parts.push_back({value});
  }
  return parts;
}

// The search's best networks of up to four parts are the brute force's: over 97 values about
// 190 million networks, for targets inside the parts' reach, at its edges and beyond it.
TEST(FourPartNearestTest, BestAreTheTrueNearest) {
  struct TTargets {
    std::vector<double> Targets;
    std::vector<double> Excluded;
  };
  const std::vector<TTargets> groups = {
      {{1234.5678, 99.9, 31415.9265, 271828.18, 2.5, 0.777, 3.9e6, 7777777.0}, {}},
      {{4700.0}, {4700.0}},
  };
  constexpr std::size_t count = 5;
  for (const TTargets& group : groups) {
    const std::vector<TPart> parts = E24Without(group.Excluded);
    ASSERT_EQ(parts.size(), 97 - group.Excluded.size());
    const auto expected = ReferenceNearestNetworks(parts, group.Targets, count);
    for (std::size_t t = 0; t < group.Targets.size(); ++t) {
      TNetworkQuery query;
      query.Parts = parts;
      query.MaxResistors = 4;
      query.Target = group.Targets[t];
      query.Limit = count;
      EXPECT_EQ(FindNetworks(query), expected[t]) << "target " << group.Targets[t];
    }
  }
}

}  // namespace
}  // namespace kelvaro
