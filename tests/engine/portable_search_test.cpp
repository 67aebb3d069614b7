// The searches' arithmetic on MPFR against the same formulas on this machine's x87 long double:
// every network total of a part set, its error for several targets, every divider's ratio and
// impedance, bit for bit. The searches equal their brute-force enumerations in this build (the
// oracle tests), and those are built on these values, so both paths list the same bytes.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "divider_search_reference.h"
#include "network_search_reference.h"

static_assert(KELVARO_EXTENDED_MPFR, "these tests prove the MPFR path equal to x87");
static_assert(LDBL_MANT_DIG == 64, "the x87 results are computed on long double");

namespace kelvaro {
namespace {

long double X87Total(const TNetwork& network, std::span<const TPart> parts) {
  const auto values = PartValues(network, parts);
  const long double p1 = values[0];
  const long double p2 = values[1];
  const long double p3 = values[2];
  const long double p4 = values[3];
  const auto parallel = [](long double a, long double b) { return 1.0L / (1.0L / a + 1.0L / b); };
  switch (network.Topology) {
    case TTopology::Single:
      return p1;
    case TTopology::Series2:
      return p1 + p2;
    case TTopology::Parallel2:
      return 1.0L / (1.0L / p1 + 1.0L / p2);
    case TTopology::Series3:
      return (p1 + p2) + p3;
    case TTopology::Parallel3:
      return 1.0L / ((1.0L / p1 + 1.0L / p2) + 1.0L / p3);
    case TTopology::ParallelThenSeries:
      return 1.0L / (1.0L / p1 + 1.0L / p2) + p3;
    case TTopology::SeriesThenParallel:
      return 1.0L / (1.0L / (p1 + p2) + 1.0L / p3);
    case TTopology::Series4:
      return ((p1 + p2) + p3) + p4;
    case TTopology::Parallel4:
      return 1.0L / (((1.0L / p1 + 1.0L / p2) + 1.0L / p3) + 1.0L / p4);
    case TTopology::ParallelPairThenSeries:
      return (parallel(p1, p2) + p3) + p4;
    case TTopology::SeriesPairThenParallel:
      return 1.0L / ((1.0L / (p1 + p2) + 1.0L / p3) + 1.0L / p4);
    case TTopology::Parallel3ThenSeries:
      return 1.0L / ((1.0L / p1 + 1.0L / p2) + 1.0L / p3) + p4;
    case TTopology::Series3ThenParallel:
      return parallel((p1 + p2) + p3, p4);
    case TTopology::ParallelPairsInSeries:
      return parallel(p1, p2) + parallel(p3, p4);
    case TTopology::SeriesPairsInParallel:
      return parallel(p1 + p2, p3 + p4);
    case TTopology::SeriesThenParallelThenSeries:
      return parallel(p1 + p2, p3) + p4;
    case TTopology::ParallelThenSeriesThenParallel:
      return parallel(parallel(p1, p2) + p3, p4);
  }
  return p1;
}

double X87Error(double value, double target) {
  const long double exactTarget = target;
  return static_cast<double>((value - exactTarget) / exactTarget * 100.0L);
}

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// E12 over 1..1k: 37 values as the nearest doubles of their decimal texts, every network of up to
// three of them.
std::vector<TPart> E12To1k() {
  const char* const mantissas[] = {"10", "12", "15", "18", "22", "27",
                                   "33", "39", "47", "56", "68", "82"};
  std::vector<TPart> parts;
  for (const char* decade : {"e-1", "e0", "e1"}) {
    for (const char* mantissa : mantissas) {
      parts.push_back({std::strtod((std::string(mantissa) + decade).c_str(), nullptr)});
    }
  }
  parts.push_back({1000.0});
  return parts;
}

TEST(PortableSearch, NetworkTotalsAndErrorsEqualX87) {
  const auto parts = E12To1k();
  const auto networks = ReferenceNetworkList(parts, 3, TConnections::Any);
  ASSERT_GT(networks.size(), 20000u);
  for (const auto& network : networks) {
    const auto values = PartValues(network.Network, parts);
    ASSERT_EQ(Bits(network.Total), Bits(static_cast<double>(X87Total(network.Network, parts))))
        << TopologyText(network.Network.Topology) << " " << values[0] << " " << values[1] << " "
        << values[2];
  }
  for (const double target : {0.3, 4.7, 100.0, 123.456, 4700.0}) {
    for (const auto& result : ReferenceRanking(networks, target)) {
      ASSERT_EQ(Bits(result.ErrorPercent), Bits(X87Error(result.Total, target))) << target;
    }
  }
}

// Every network of up to four parts of E6 over 1..100 (13 values).
TEST(PortableSearch, FourPartTotalsEqualX87) {
  std::vector<TPart> parts;
  for (const char* decade : {"e-1", "e0"}) {
    for (const char* mantissa : {"10", "15", "22", "33", "47", "68"}) {
      parts.push_back({std::strtod((std::string(mantissa) + decade).c_str(), nullptr)});
    }
  }
  parts.push_back({100.0});
  const auto networks = ReferenceNetworkList(parts, 4, TConnections::Any);
  ASSERT_GT(networks.size(), 50000u);
  for (const auto& network : networks) {
    ASSERT_EQ(Bits(network.Total), Bits(static_cast<double>(X87Total(network.Network, parts))))
        << TopologyText(network.Network.Topology);
  }
}

TEST(PortableSearch, DividerRatiosAndImpedancesEqualX87) {
  const std::vector<TPart> parts = {{1.0},  {1.5},  {2.2},  {3.3},  {4.7},  {6.8},  {10.0},
                                    {15.0}, {22.0}, {33.0}, {47.0}, {68.0}, {100.0}};
  for (const auto& pair : ReferenceDividerPairs(parts, 2)) {
    const long double upper = pair.UpperTotal;
    const long double lower = pair.LowerTotal;
    ASSERT_EQ(Bits(pair.Ratio), Bits(static_cast<double>(lower / (upper + lower))));
    ASSERT_EQ(Bits(pair.Impedance), Bits(static_cast<double>(upper + lower)));
    ASSERT_EQ(Bits(DividerRatio(pair.UpperTotal, pair.LowerTotal)), Bits(pair.Ratio));
  }
}

}  // namespace
}  // namespace kelvaro
