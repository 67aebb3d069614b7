// A divider's guaranteed range against the rationals written out again: for every pair listed
// from a small stock of parts with mixed tolerances (one- and two-part legs), each leg's corners
// from its parts at either end of their tolerances, the ratio at r1 high with r2 low and at r1
// low with r2 high, and Vout = Vin * ratio or Vref / ratio; each bound encloses the exact value
// within a unit of the last place, the worst percent (of the ratio, or of Vout with --vref) is
// not below the exact one and its four digits are the least that are not.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "exact_rational_reference.h"
#include "listing/divider_listing.h"
#include "notation/error_percent_text.h"
#include "notation/notation_decimal.h"
#include "notation/resistance_text.h"
#include "notation/round_trip_text.h"

namespace kelvaro {
namespace {

TRational DecimalOf(std::string_view text) { return RationalOf(ExactDecimalFromText(text, "x")); }
TRational VoltsOf(std::string_view text) { return RationalOf(ExactVoltageFromText(text)); }
TRational DoubleOf(double value) { return RationalOf(TExactFraction::OfDouble(value)); }
double Up(double value) { return std::nextafter(value, std::numeric_limits<double>::infinity()); }
double Down(double value) {
  return std::nextafter(value, -std::numeric_limits<double>::infinity());
}

// The stock's lines: value and tolerance.
const std::vector<std::pair<std::string, std::string>> Stock = {
    {"100", "1"}, {"220", "5"}, {"470", "0.5"}, {"1k", "2"}, {"2k2", "1"}, {"4k7", "0.1"}};

struct TDividerCase {
  const char* Name;
  const char* Ratio;  // or none
  const char* Vin;
  const char* Vref;
  const char* Vout;
  const char* ReferenceTolerance = nullptr;  // percent, with Vref
};

std::ostream& operator<<(std::ostream& out, const TDividerCase& test) { return out << test.Name; }

class DividerBoundsTest : public testing::TestWithParam<TDividerCase> {};

TEST_P(DividerBoundsTest, EncloseTheExactCornersWithinAnUlp) {
  const TDividerCase& test = GetParam();
  TDividerRequest request;
  if (test.Ratio) request.RatioText = test.Ratio;
  if (test.Vin) request.InputVoltageText = test.Vin;
  if (test.Vref) request.ReferenceVoltageText = test.Vref;
  if (test.Vout) request.OutputVoltageText = test.Vout;
  if (test.ReferenceTolerance) request.ReferenceToleranceText = test.ReferenceTolerance;
  request.ToleranceText = "100";
  request.Limit = 0;
  request.Legs = 2;
  std::string lines;
  for (const auto& [value, percent] : Stock) lines += value + " " + percent + "%\n";
  request.Parts.StockText = lines;
  const TDividerListing listing(request);

  // Each part's value and corners, in the listing's order (ascending values).
  std::vector<TRational> lows;
  std::vector<TRational> highs;
  for (const auto& [value, percent] : Stock) {
    const TRational exact = RationalOf(ExactResistanceFromText(value));
    const TRational change = exact * DecimalOf(percent) / DecimalOf("100");
    lows.push_back(exact - change);
    highs.push_back(exact + change);
  }
  const auto corner = [&](const TNetwork& leg, const std::vector<TRational>& ends) {
    std::vector<TRational> parts;
    for (int k = 0; k < PartCount(leg.Topology); ++k)
      parts.push_back(ends[leg.Parts[static_cast<std::size_t>(k)]]);
    return ReferenceNetworkValue(leg.Topology, parts);
  };
  const std::vector<TDividerResult> results = FindDividers(listing.Query());
  ASSERT_GT(results.size(), 100U);
  for (const TDividerResult& result : results) {
    const TRational least =
        corner(result.Lower, lows) / (corner(result.Upper, highs) + corner(result.Lower, lows));
    const TRational greatest =
        corner(result.Lower, highs) / (corner(result.Upper, lows) + corner(result.Lower, highs));
    const std::optional<TDividerBounds> bounds = listing.Bounds(result);
    ASSERT_TRUE(bounds);
    const std::string where = listing.UpperText(result) + " over " + listing.LowerText(result);
    EXPECT_TRUE(DoubleOf(bounds->RatioMin) <= least && least < DoubleOf(Up(bounds->RatioMin)))
        << where << ": ratio_min " << bounds->RatioMin;
    EXPECT_TRUE(DoubleOf(Down(bounds->RatioMax)) < greatest &&
                greatest <= DoubleOf(bounds->RatioMax))
        << where << ": ratio_max " << bounds->RatioMax;
    TRational low = least;
    TRational high = greatest;
    TRational target = test.Ratio ? DecimalOf(test.Ratio) : TRational{};
    if (test.Vin) {
      target = VoltsOf(test.Vout) / VoltsOf(test.Vin);
      const TRational voutMin = VoltsOf(test.Vin) * least;
      const TRational voutMax = VoltsOf(test.Vin) * greatest;
      EXPECT_TRUE(DoubleOf(*bounds->VoutMin) <= voutMin && voutMin < DoubleOf(Up(*bounds->VoutMin)))
          << where << ": vout_min " << *bounds->VoutMin;
      EXPECT_TRUE(DoubleOf(Down(*bounds->VoutMax)) < voutMax &&
                  voutMax <= DoubleOf(*bounds->VoutMax))
          << where << ": vout_max " << *bounds->VoutMax;
    }
    if (test.Vref) {
      // Vref itself anywhere within its tolerance: its least over the greatest ratio, its
      // greatest over the least.
      const TRational reference = test.ReferenceTolerance
                                      ? DecimalOf(test.ReferenceTolerance) / DecimalOf("100")
                                      : TRational{};
      low = VoltsOf(test.Vref) * (DecimalOf("1") - reference) / greatest;
      high = VoltsOf(test.Vref) * (DecimalOf("1") + reference) / least;
      target = VoltsOf(test.Vout);
      EXPECT_TRUE(DoubleOf(*bounds->VoutMin) <= low && low < DoubleOf(Up(*bounds->VoutMin)))
          << where << ": vout_min " << *bounds->VoutMin;
      EXPECT_TRUE(DoubleOf(Down(*bounds->VoutMax)) < high && high <= DoubleOf(*bounds->VoutMax))
          << where << ": vout_max " << *bounds->VoutMax;
    }
    const TRational below = target - low;
    const TRational above = high - target;
    const TRational worst = (below < above ? above : below) / target * DecimalOf("100");
    EXPECT_TRUE(DoubleOf(Down(bounds->WorstPercent)) < worst &&
                worst <= DoubleOf(bounds->WorstPercent))
        << where << ": worst_percent " << bounds->WorstPercent;
    const std::string shown = ErrorPercentText(bounds->WorstPercentShown);
    const TRational printed = DecimalOf(shown);
    const TExactDecimal digits = ExactDecimalFromText(shown, "shown");
    const TRational step = RationalOf(TExactDecimal(false, 1, digits.Decade() - 3));
    EXPECT_TRUE(worst <= printed && printed - step < worst)
        << where << ": worst_percent shown " << shown;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, DividerBoundsTest,
    testing::Values(TDividerCase{"Ratio", "0.2754", nullptr, nullptr, nullptr},
                    TDividerCase{"InputVoltage", nullptr, "12", nullptr, "3V3"},
                    TDividerCase{"ReferenceVoltage", nullptr, nullptr, "0.8", "3.3"},
                    TDividerCase{"ReferenceTolerance", nullptr, nullptr, "0.8", "3.3", "0.7"}),
    [](const testing::TestParamInfo<TDividerCase>& param) {
      return std::string(param.param.Name);
    });

}  // namespace
}  // namespace kelvaro

namespace kelvaro {
namespace {

// The current and powers of every pair of one- and two-part legs, against the formulas written
// out for each leg: one part and parts in series carry the leg's current (I^2 R), parts in
// parallel share its voltage (V^2 / R); the pair's power is Vin times the current.
TEST(DividerPowerTest, IsTheHottestPartsOfEachLeg) {
  TDividerRequest request;
  request.InputVoltageText = "12";
  request.OutputVoltageText = "3V3";
  request.ToleranceText = "100";
  request.Limit = 0;
  request.Legs = 2;
  request.ImpedanceText = "any";
  request.Parts.StockText = "100\n220\n470\n1k\n2k2\n4k7\n";
  const TDividerListing listing(request);
  const std::vector<TDividerResult> results = FindDividers(listing.Query());
  ASSERT_GT(results.size(), 100U);
  const auto valueOf = [&](const TNetwork& leg, int k) {
    return DoubleOf(listing.Query().Parts[leg.Parts[static_cast<std::size_t>(k)]].Value);
  };
  const auto legValue = [&](const TNetwork& leg) {
    std::vector<TRational> parts;
    for (int k = 0; k < PartCount(leg.Topology); ++k) parts.push_back(valueOf(leg, k));
    return ReferenceNetworkValue(leg.Topology, parts);
  };
  const TRational volts = VoltsOf("12");
  for (const TDividerResult& result : results) {
    const TRational current = volts / (legValue(result.Upper) + legValue(result.Lower));
    TRational hottest;
    for (const TNetwork* leg : {&result.Upper, &result.Lower}) {
      for (int k = 0; k < PartCount(leg->Topology); ++k) {
        const TRational power =
            leg->Topology == TTopology::Parallel2
                ? current * legValue(*leg) * current * legValue(*leg) / valueOf(*leg, k)
                : current * current * valueOf(*leg, k);
        if (hottest < power) hottest = power;
      }
    }
    const std::optional<TDividerPower> power = listing.Power(result);
    ASSERT_TRUE(power);
    const auto nearest = [](const TRational& x) {
      return TExactFraction(x.Numerator, x.Denominator).NearestDouble();
    };
    const std::string where = listing.UpperText(result) + " over " + listing.LowerText(result);
    EXPECT_EQ(power->Current, nearest(current)) << where;
    EXPECT_EQ(power->Power, nearest(volts * current)) << where;
    EXPECT_EQ(power->PartPower, nearest(hottest)) << where;
  }
}

}  // namespace
}  // namespace kelvaro
