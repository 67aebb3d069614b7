// divider's bounds on real parts, against the rationals written out again: --worst-case keeps a
// pair exactly when its whole guaranteed range (of the ratio, or of Vout with voltages, widened by
// --vref-tolerance) lies inside the window, and --max-power when its hottest part dissipates at
// most the bound; both decided exactly, the edges inside, and applied before the best N are
// chosen. The pairs judged are those the same query lists without the bound, in its order.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "exact_rational_reference.h"
#include "listing/divider_listing.h"
#include "listing/query_input.h"
#include "notation/notation_decimal.h"
#include "notation/resistance_text.h"

namespace kelvaro {
namespace {

TRational DecimalOf(std::string_view text) { return RationalOf(ExactDecimalFromText(text, "x")); }
TRational VoltsOf(std::string_view text) { return RationalOf(ExactVoltageFromText(text)); }
TRational PartOf(double value) { return RationalOf(TExactFraction::OfDouble(value)); }

// A small stock of mixed tolerances: value and percent.
const std::vector<std::pair<std::string, std::string>> Stock = {
    {"100", "1"}, {"220", "5"}, {"470", "0.5"}, {"1k", "2"}, {"2k2", "1"}, {"4k7", "0.1"}};

std::string StockText() {
  std::string lines;
  for (const auto& [value, percent] : Stock) lines += value + " " + percent + "%\n";
  return lines;
}

// The value of a leg with each part replaced by ends[part].
TRational LegValue(const TNetwork& leg, const std::vector<TRational>& ends) {
  std::vector<TRational> parts;
  for (int k = 0; k < PartCount(leg.Topology); ++k)
    parts.push_back(ends[leg.Parts[static_cast<std::size_t>(k)]]);
  return ReferenceNetworkValue(leg.Topology, parts);
}

struct TWorstCase {
  const char* Name;
  const char* Ratio;
  const char* Vin;
  const char* Vref;
  const char* Vout;
  const char* ReferenceTolerance;
  const char* Tolerance;
  // Parts of one tolerance (percent): E24's over 100..10k, many pairs near the window's edges,
  // whose range is known to the last digit from their value alone; none: the stock's own.
  const char* Uniform = nullptr;
};

std::ostream& operator<<(std::ostream& out, const TWorstCase& test) { return out << test.Name; }

TDividerRequest RequestOf(const TWorstCase& test) {
  TDividerRequest request;
  if (test.Ratio) request.RatioText = test.Ratio;
  if (test.Vin) request.InputVoltageText = test.Vin;
  if (test.Vref) request.ReferenceVoltageText = test.Vref;
  if (test.Vout) request.OutputVoltageText = test.Vout;
  if (test.ReferenceTolerance) request.ReferenceToleranceText = test.ReferenceTolerance;
  request.ToleranceText = test.Tolerance;
  request.Legs = 2;
  request.ImpedanceText = "any";
  if (test.Uniform) {
    request.Parts.Series = TSeries::E24;
    request.Parts.Range = "100..10k";
    request.Parts.PartToleranceText = test.Uniform;
  } else {
    request.Parts.StockText = StockText();
  }
  return request;
}

std::vector<TDividerResult> Listed(const TDividerRequest& request) {
  const TDividerListing listing(request);
  return FindDividers(listing.Query());
}

// The pairs of `all` the predicate keeps, in their order.
std::vector<TDividerResult> Kept(const std::vector<TDividerResult>& all,
                                 const std::function<bool(const TDividerResult&)>& keeps) {
  std::vector<TDividerResult> kept;
  for (const TDividerResult& result : all)
    if (keeps(result)) kept.push_back(result);
  return kept;
}

class DividerWorstCaseTest : public testing::TestWithParam<TWorstCase> {};

TEST_P(DividerWorstCaseTest, KeepsThePairsWhoseWholeRangeLiesInTheWindow) {
  const TWorstCase& test = GetParam();
  TDividerRequest request = RequestOf(test);
  request.Limit = 0;
  const std::vector<TDividerResult> window = Listed(request);

  std::vector<TRational> lows;
  std::vector<TRational> highs;
  const TDividerListing listing(request);
  const std::span<const TPart> parts = listing.Query().Parts;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const TRational exact = PartOf(parts[i].Value);
    const std::string percent = test.Uniform ? test.Uniform : Stock[i].second;
    const TRational change = exact * DecimalOf(percent) / DecimalOf("100");
    lows.push_back(exact - change);
    highs.push_back(exact + change);
  }
  // What is judged and its target: the ratio, or Vout = Vref / ratio with Vref anywhere within
  // its tolerance (Vout = Vin * ratio moves with the ratio, in the same percent).
  const TRational one = DecimalOf("1");
  const TRational reference =
      test.ReferenceTolerance ? DecimalOf(test.ReferenceTolerance) / DecimalOf("100") : TRational{};
  TRational target = test.Ratio ? DecimalOf(test.Ratio) : TRational{};
  if (test.Vin) target = VoltsOf(test.Vout) / VoltsOf(test.Vin);
  if (test.Vref) target = VoltsOf(test.Vout);
  const TRational margin = target * DecimalOf(test.Tolerance) / DecimalOf("100");
  const auto inside = [&](const TDividerResult& pair) {
    TRational low =
        LegValue(pair.Lower, lows) / (LegValue(pair.Upper, highs) + LegValue(pair.Lower, lows));
    TRational high =
        LegValue(pair.Lower, highs) / (LegValue(pair.Upper, lows) + LegValue(pair.Lower, highs));
    if (test.Vref) {
      const TRational vout = VoltsOf(test.Vref) * (one - reference) / high;
      high = VoltsOf(test.Vref) * (one + reference) / low;
      low = vout;
    }
    return target - margin <= low && high <= target + margin;
  };
  const std::vector<TDividerResult> expected = Kept(window, inside);
  ASSERT_GT(expected.size(), 5U) << "too few pairs kept to tell";
  ASSERT_LT(expected.size(), window.size()) << "every pair kept";

  request.WorstCase = true;
  EXPECT_EQ(Listed(request), expected);
  // The best N of the pairs kept: the bound applies before they are chosen.
  request.Limit = 5;
  EXPECT_EQ(Listed(request), std::vector(expected.begin(), expected.begin() + 5));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, DividerWorstCaseTest,
    testing::Values(TWorstCase{"Ratio", "0.2754", nullptr, nullptr, nullptr, nullptr, "4"},
                    TWorstCase{"InputVoltage", nullptr, "12", nullptr, "3V3", nullptr, "3"},
                    TWorstCase{"ReferenceVoltage", nullptr, nullptr, "0.8", "3.3", nullptr, "3"},
                    TWorstCase{"ReferenceTolerance", nullptr, nullptr, "0V8", "3V3", "0.5", "4"},
                    TWorstCase{"ReferenceToleranceWide", nullptr, nullptr, "1.25", "5", "2.5", "6"},
                    TWorstCase{"UniformRatio", "0.2754", nullptr, nullptr, nullptr, nullptr, "3",
                               "1"},
                    TWorstCase{"UniformReference", nullptr, nullptr, "0.8", "3.3", "1", "5", "1"}),
    [](const testing::TestParamInfo<TWorstCase>& param) { return std::string(param.param.Name); });

// The pairs' hottest parts against the formulas written out for each leg: one part and parts in
// series carry the leg's current (I^2 R), parts in parallel share its voltage (V^2 / R).
TEST(DividerMaxPowerTest, KeepsThePairsWhoseHottestPartStaysWithin) {
  TDividerRequest request;
  request.InputVoltageText = "12";
  request.OutputVoltageText = "3V3";
  request.ToleranceText = "100";
  request.Limit = 0;
  request.Legs = 2;
  request.ImpedanceText = "any";
  request.Parts.StockText = "100\n220\n470\n1k\n2k2\n4k7\n";
  const std::vector<TDividerResult> window = Listed(request);
  const TDividerListing listing(request);
  const auto valueOf = [&](const TNetwork& leg, int k) {
    return PartOf(listing.Query().Parts[leg.Parts[static_cast<std::size_t>(k)]].Value);
  };
  const auto legValue = [&](const TNetwork& leg) {
    std::vector<TRational> parts;
    for (int k = 0; k < PartCount(leg.Topology); ++k) parts.push_back(valueOf(leg, k));
    return ReferenceNetworkValue(leg.Topology, parts);
  };
  const auto hottest = [&](const TDividerResult& pair) {
    const TRational current = VoltsOf("12") / (legValue(pair.Upper) + legValue(pair.Lower));
    TRational greatest;
    for (const TNetwork* leg : {&pair.Upper, &pair.Lower}) {
      for (int k = 0; k < PartCount(leg->Topology); ++k) {
        const TRational power =
            leg->Topology == TTopology::Parallel2
                ? current * legValue(*leg) * current * legValue(*leg) / valueOf(*leg, k)
                : current * current * valueOf(*leg, k);
        if (greatest < power) greatest = power;
      }
    }
    return greatest;
  };
  // Each bound as typed and in watts.
  for (const auto& [bound, watts] : std::vector<std::pair<std::string, std::string>>{
           {"10mW", "0.01"}, {"50mW", "0.05"}, {"0.1", "0.1"}, {"0.25W", "0.25"}}) {
    const std::vector<TDividerResult> expected =
        Kept(window, [&](const TDividerResult& pair) { return hottest(pair) <= DecimalOf(watts); });
    ASSERT_GT(expected.size(), 5U) << bound;
    ASSERT_LT(expected.size(), window.size()) << bound;
    request.MaxPowerText = bound;
    request.Limit = 0;
    EXPECT_EQ(Listed(request), expected) << bound;
    request.Limit = 5;
    EXPECT_EQ(Listed(request), std::vector(expected.begin(), expected.begin() + 5)) << bound;
    request.Limit = 0;
  }
}

// At the edges: 10 V across 50 + 50 puts 0.5 W in each part, a ratio of exactly 0.5 whose range
// with 1 % parts is exactly 0.495 .. 0.505: both bounds keep the pair at their edge and drop it
// a hair inside.
TEST(DividerPartBoundsTest, EdgesAreInside) {
  TDividerRequest request;
  request.InputVoltageText = "10";
  request.OutputVoltageText = "5";
  request.Legs = 1;
  request.ImpedanceText = "any";
  request.Parts.StockText = "50 1%\n";
  request.ToleranceText = "1";
  request.Limit = 0;
  for (const auto& [bound, kept] : std::vector<std::pair<std::string, bool>>{
           {"0.5W", true}, {"500mW", true}, {"0.49999999999999999999", false}}) {
    request.MaxPowerText = bound;
    EXPECT_EQ(Listed(request).size(), kept ? 1U : 0U) << "--max-power " << bound;
  }
  request.MaxPowerText.reset();
  request.WorstCase = true;
  for (const auto& [tolerance, kept] :
       std::vector<std::pair<std::string, bool>>{{"1", true}, {"0.99999999999999999999", false}}) {
    request.ToleranceText = tolerance;
    EXPECT_EQ(Listed(request).size(), kept ? 1U : 0U) << "--worst-case with " << tolerance;
  }
}

// The inputs the bounds need, refused with the command line's message.
TEST(DividerPartBoundsTest, RefusesWhatTheyCannotUse) {
  struct TRefused {
    std::function<void(TDividerRequest&)> Change;
    std::optional<TQueryInput> Input;  // none: not an input error
    std::string Message;
  };
  const std::vector<TRefused> cases = {
      {[](TDividerRequest& r) { r.WorstCase = true; }, TQueryInput::Tolerance,
       std::string(DividerWorstCaseWindowMessage)},
      {[](TDividerRequest& r) {
         r.WorstCase = true;
         r.ToleranceText = "1";
         r.Parts.StockText = "1k\n4k7 1%\n";
       },
       std::nullopt,
       "--worst-case needs every part's tolerance: 1k states none (write one after the value, "
       "100 1%, or give --part-tolerance P)"},
      {[](TDividerRequest& r) { r.ReferenceToleranceText = "1"; }, TQueryInput::ReferenceTolerance,
       std::string(ReferenceToleranceMessage)},
      {[](TDividerRequest& r) { r.MaxPowerText = "1W"; }, TQueryInput::MaxPower,
       std::string(MaxPowerMessage)},
  };
  for (const TRefused& refused : cases) {
    TDividerRequest request;
    request.RatioText = "0.25";
    refused.Change(request);
    try {
      const TDividerListing listing(request);
      ADD_FAILURE() << "accepted: " << refused.Message;
    } catch (const EInputError& error) {
      EXPECT_EQ(error.Message(), refused.Message);
      EXPECT_EQ(std::optional(error.Input()), refused.Input) << refused.Message;
    } catch (const Exception& error) {
      EXPECT_EQ(error.Message(), refused.Message);
      EXPECT_FALSE(refused.Input) << refused.Message;
    }
  }
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"-1", "--vref-tolerance: '-1' is not a reference tolerance: it is negative"},
      {"100%", "--vref-tolerance: '100%' is not a reference tolerance: it must be below 100 %"},
      {"1p",
       "--vref-tolerance: '1p' is not a tolerance: write a decimal number of percent with "
       "'.' as the point and an optional % (1, 0.5, 1%)"}};
  for (const auto& [text, message] : texts) {
    TDividerRequest request;
    request.ReferenceVoltageText = "0.8";
    request.OutputVoltageText = "3.3";
    request.ReferenceToleranceText = text;
    try {
      const TDividerListing listing(request);
      ADD_FAILURE() << "accepted --vref-tolerance " << text;
    } catch (const EInputError& error) {
      EXPECT_EQ(error.Message(), message);
      EXPECT_EQ(error.Input(), TQueryInput::ReferenceTolerance);
    }
  }
}

}  // namespace
}  // namespace kelvaro
