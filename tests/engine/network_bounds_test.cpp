// The guaranteed range of every network of small part sets against the rationals written out
// again: each part at either end of its tolerance, every corner combination evaluated from the
// formulas, the bounds enclosing the exact least and greatest totals within a unit of the last
// place, the worst percent above the exact one within an ulp, its four digits the least that
// are not below it; one tolerance for all giving exactly value * (1 -+ t).

#include "search/network_bounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "exact_rational_reference.h"
#include "network_search_reference.h"
#include "notation/error_percent_text.h"
#include "notation/notation_decimal.h"
#include "notation/round_trip_text.h"

namespace kelvaro {
namespace {

TRational DecimalOf(std::string_view text) { return RationalOf(ExactDecimalFromText(text, "x")); }
TRational DoubleOf(double value) { return RationalOf(TExactFraction::OfDouble(value)); }
TRational PartOf(double value) { return DecimalOf(ShortestText(value)); }

double Up(double value) { return std::nextafter(value, std::numeric_limits<double>::infinity()); }
double Down(double value) {
  return std::nextafter(value, -std::numeric_limits<double>::infinity());
}

struct TBoundsCase {
  const char* Name;
  std::vector<TPart> Parts;
  int MaxResistors;
  std::vector<std::string> Tolerances;  // percent, cycled over the parts
};

std::ostream& operator<<(std::ostream& out, const TBoundsCase& test) { return out << test.Name; }

std::vector<TPart> Values(std::initializer_list<const char*> texts) {
  std::vector<TPart> parts;
  for (const char* text : texts) parts.push_back({std::strtod(text, nullptr)});
  return parts;
}

class NetworkBoundsTest : public testing::TestWithParam<TBoundsCase> {};

TEST_P(NetworkBoundsTest, EncloseTheExactCornersWithinAnUlp) {
  const TBoundsCase& test = GetParam();
  std::vector<std::optional<TExactDecimal>> percents;
  std::vector<TRational> lows;
  std::vector<TRational> highs;
  for (std::size_t i = 0; i < test.Parts.size(); ++i) {
    const std::string& percent = test.Tolerances[i % test.Tolerances.size()];
    percents.push_back(ExactDecimalFromText(percent, "percent"));
    const TRational value = PartOf(test.Parts[i].Value);
    const TRational change = value * DecimalOf(percent) / DecimalOf("100");
    lows.push_back(value - change);
    highs.push_back(value + change);
  }
  const auto networks = ReferenceNetworkList(test.Parts, test.MaxResistors, TConnections::Any);
  ASSERT_FALSE(networks.empty());
  for (const char* targetText : {"4.7", "100", "1234.5678"}) {
    const TRational target = DecimalOf(targetText);
    const TPartCorners corners(test.Parts, percents,
                               TExactFraction(ExactDecimalFromText(targetText, "target")));
    ASSERT_TRUE(corners.AllKnown());
    for (const TReferenceNetwork& listed : networks) {
      const TNetwork& network = listed.Network;
      const int count = PartCount(network.Topology);
      // Every choice of each part's end: the least and greatest of them are the corners.
      std::vector<TRational> totals;
      for (int choice = 0; choice < (1 << count); ++choice) {
        std::vector<TRational> parts;
        for (int k = 0; k < count; ++k) {
          const TPartIndex part = network.Parts[static_cast<std::size_t>(k)];
          parts.push_back((choice >> k & 1) ? highs[part] : lows[part]);
        }
        totals.push_back(ReferenceNetworkValue(network.Topology, parts));
      }
      const TRational least = totals.front();
      const TRational greatest = totals.back();
      for (const TRational& total : totals) {
        ASSERT_TRUE(least <= total && total <= greatest)
            << TopologyText(network.Topology) << ": a mixed corner " << RationalText(total)
            << " outside " << RationalText(least) << " .. " << RationalText(greatest);
      }
      const std::optional<TNetworkBounds> bounds = corners.Bounds(network);
      ASSERT_TRUE(bounds);
      const std::string where = std::string(TopologyText(network.Topology)) + " #" +
                                std::to_string(network.Parts[0]) + " #" +
                                std::to_string(network.Parts[1]) + " #" +
                                std::to_string(network.Parts[2]) + " for " + targetText;
      EXPECT_TRUE(DoubleOf(bounds->TotalMin) <= least && least < DoubleOf(Up(bounds->TotalMin)))
          << where << ": total_min " << bounds->TotalMin << " for " << RationalText(least);
      EXPECT_TRUE(DoubleOf(Down(bounds->TotalMax)) < greatest &&
                  greatest <= DoubleOf(bounds->TotalMax))
          << where << ": total_max " << bounds->TotalMax << " for " << RationalText(greatest);

      const TRational below = target - least;
      const TRational above = greatest - target;
      const TRational worst = (below < above ? above : below) / target * DecimalOf("100");
      EXPECT_TRUE(DoubleOf(Down(bounds->WorstPercent)) < worst &&
                  worst <= DoubleOf(bounds->WorstPercent))
          << where << ": worst_percent " << bounds->WorstPercent << " for " << RationalText(worst);
      // The printed four digits: not below the exact worst percent, and one step of the fourth
      // digit less would be.
      const std::string shown = ErrorPercentText(bounds->WorstPercentShown);
      const TRational printed = DecimalOf(shown);
      const TExactDecimal digits = ExactDecimalFromText(shown, "shown");
      const TRational step = RationalOf(TExactDecimal(false, 1, digits.Decade() - 3));
      EXPECT_TRUE(worst <= printed && printed - step < worst)
          << where << ": worst_percent shown " << shown << " for " << RationalText(worst);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    PartSets, NetworkBoundsTest,
    testing::Values(
        TBoundsCase{
            "E6_one_tolerance", Values({"1", "1.5", "2.2", "3.3", "4.7", "6.8", "10"}), 3, {"5"}},
        TBoundsCase{"E6_mixed_tolerances",
                    Values({"1", "1.5", "2.2", "3.3", "4.7", "6.8", "10"}),
                    3,
                    {"5", "1", "0.5", "0", "2"}},
        TBoundsCase{"Drawer_mixed_tolerances",
                    Values({"0.47", "10", "22", "47", "100", "220", "330", "1000", "4990"}),
                    3,
                    {"0.1", "20", "1", "0.25"}},
        TBoundsCase{"E192_decade_half_percent",
                    Values({"100", "101", "102", "104", "105", "106", "107", "109", "110"}),
                    2,
                    {"0.5"}}),
    [](const testing::TestParamInfo<TBoundsCase>& param) { return std::string(param.param.Name); });

// With one tolerance t for every part the range is exactly [value * (1 - t), value * (1 + t)]:
// the bounds are those products, rounded outward.
TEST(NetworkBoundsTest, OneToleranceScalesTheValue) {
  const std::vector<TPart> parts = Values({"1", "2.2", "4.7", "10", "22", "47", "100"});
  for (const char* percent : {"5", "1", "0.5", "0"}) {
    const std::vector<std::optional<TExactDecimal>> percents(
        parts.size(), ExactDecimalFromText(percent, "percent"));
    const TPartCorners corners(parts, percents, TExactFraction(ExactDecimalFromText("10", "t")));
    const TExactFraction t = ScaledByPowerOfTen(TExactFraction(*percents[0]), -2);
    const TExactFraction one(1, 1);
    for (const TReferenceNetwork& listed : ReferenceNetworkList(parts, 3, TConnections::Any)) {
      std::vector<TRational> values;
      for (int k = 0; k < PartCount(listed.Network.Topology); ++k)
        values.push_back(PartOf(parts[listed.Network.Parts[static_cast<std::size_t>(k)]].Value));
      const TRational value = ReferenceNetworkValue(listed.Network.Topology, values);
      const TExactFraction exact(value.Numerator, value.Denominator);
      const std::optional<TNetworkBounds> bounds = corners.Bounds(listed.Network);
      ASSERT_TRUE(bounds);
      EXPECT_EQ(bounds->TotalMin, RoundedDown(exact * (one - t))) << percent;
      EXPECT_EQ(bounds->TotalMax, RoundedUp(exact * (one + t))) << percent;
    }
  }
}

// A part of unknown tolerance leaves the bounds of every network it is in unknown, and only
// those.
TEST(NetworkBoundsTest, UnknownToleranceGivesNoBounds) {
  const std::vector<TPart> parts = Values({"10", "22"});
  const std::vector<std::optional<TExactDecimal>> percents = {ExactDecimalFromText("1", "p"),
                                                              std::nullopt};
  const TPartCorners corners(parts, percents, TExactFraction(ExactDecimalFromText("10", "t")));
  EXPECT_FALSE(corners.AllKnown());
  EXPECT_TRUE(corners.Bounds(TNetwork{TTopology::Single, {0, 0, 0}}));
  EXPECT_FALSE(corners.Bounds(TNetwork{TTopology::Single, {1, 0, 0}}));
  EXPECT_FALSE(corners.Bounds(TNetwork{TTopology::Series2, {0, 1, 0}}));
}

// Four digits rounded up: exact decimals stay, anything above goes to the next step, the carry
// into a new decade included.
TEST(RoundedUpToFourDigitsTest, IsTheLeastFourDigitsNotBelow) {
  const auto up = [](const char* text) {
    return ErrorPercentText(RoundedUpToFourDigits(TExactFraction(ExactDecimalFromText(text, "x"))));
  };
  EXPECT_EQ(up("1.234"), "1.234");
  EXPECT_EQ(up("1.2340000000000000001"), "1.235");
  EXPECT_EQ(up("9.9991"), "10");
  EXPECT_EQ(up("0.000012341"), "1.235e-05");
  EXPECT_EQ(up("12345"), "1.235e+04");
  EXPECT_EQ(up("0"), "0");
  EXPECT_EQ(ErrorPercentText(RoundedUpToFourDigits(TExactFraction(1, 3))), "0.3334");
}

}  // namespace
}  // namespace kelvaro
