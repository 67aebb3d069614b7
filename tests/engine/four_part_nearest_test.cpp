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

// E24 over 10..1M without 4.7k, the one target that is a part: a target is left out of the parts,
// or its nearest network would be itself. (On the MPFR arithmetic, about fifty times slower, over
// 100..100k.)
std::vector<TPart> Parts() {
  const double first = KELVARO_EXTENDED_MPFR ? 100.0 : 10.0;
  std::vector<TPart> parts;
  for (const double value : SeriesValues(TSeries::E24, first, first * 1e5)) {
    if (value != 4700.0) parts.push_back({value});
  }
  return parts;
}

// The search's best networks of up to four parts are the brute force's: from 120 values about
// 450 million networks, for targets inside the parts' reach, at its edges and beyond it.
TEST(FourPartNearestTest, BestAreTheTrueNearest) {
  const std::vector<double> targets = {4700.0, 1234.5678, 99.9, 31415.9265, 2.5, 0.777, 7777777.0};
  constexpr std::size_t count = 5;
  const std::vector<TPart> parts = Parts();
  const auto expected = ReferenceNearestNetworks(parts, targets, count);
  for (std::size_t t = 0; t < targets.size(); ++t) {
    TNetworkQuery query;
    query.Parts = parts;
    query.MaxResistors = 4;
    query.Target = targets[t];
    query.Limit = count;
    EXPECT_EQ(FindNetworks(query), expected[t]) << "target " << targets[t];
  }
}

}  // namespace
}  // namespace kelvaro
