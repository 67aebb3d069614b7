// find's and divider's requests as their listings read them: the input a text that cannot be
// used is charged to (the window marks that field, the command line prints the same message),
// the failures no single input answers for, and what a row's details say.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "arithmetic/errors.h"
#include "listing/divider_listing.h"
#include "listing/find_listing.h"
#include "listing/query_input.h"
#include "search/network_search.h"

namespace kelvaro {
namespace {

// A request that reads, changed by one case; the input it is charged to (none for a failure that
// no input answers for) and how the message begins (its notation help is the notation's own).
struct TRefusedCase {
  const char* Name;
  std::function<void()> Read;
  std::optional<TQueryInput> Input;
  std::string Message;
};

void PrintTo(const TRefusedCase& test, std::ostream* out) { *out << test.Name; }

TFindRequest Find(std::function<void(TFindRequest&)> change) {
  TFindRequest request;
  request.TargetText = "4k7";
  request.Parts.Series = TSeries::E12;
  change(request);
  return request;
}

TDividerRequest Divider(std::function<void(TDividerRequest&)> change) {
  TDividerRequest request;
  request.InputVoltageText = "12";
  request.OutputVoltageText = "3.3";
  request.Parts.Series = TSeries::E12;
  change(request);
  return request;
}

std::function<void()> ReadFind(std::function<void(TFindRequest&)> change) {
  return [change] { const TFindListing listing(Find(change)); };
}
std::function<void()> ReadDivider(std::function<void(TDividerRequest&)> change) {
  return [change] { const TDividerListing listing(Divider(change)); };
}

std::string CaseName(const ::testing::TestParamInfo<TRefusedCase>& param) {
  return param.param.Name;
}

class RefusedRequestTest : public ::testing::TestWithParam<TRefusedCase> {};

TEST_P(RefusedRequestTest, NamesTheInputWithTheCommandLinesMessage) {
  const TRefusedCase& test = GetParam();
  try {
    test.Read();
    FAIL() << "read";
  } catch (const EInputError& error) {
    ASSERT_TRUE(test.Input.has_value()) << "charged to " << InputName(error.Input());
    EXPECT_EQ(error.Input(), *test.Input);
    EXPECT_TRUE(error.Message().starts_with(test.Message)) << error.Message();
  } catch (const Exception& error) {
    EXPECT_FALSE(test.Input.has_value()) << "charged to no input: " << error.Message();
    EXPECT_TRUE(error.Message().starts_with(test.Message)) << error.Message();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Find, RefusedRequestTest,
    ::testing::Values(
        TRefusedCase{"Target", ReadFind([](auto& r) { r.TargetText = "4k7x"; }),
                     TQueryInput::Target, "'4k7x' is not a resistance: "},
        TRefusedCase{"EmptyTarget", ReadFind([](auto& r) { r.TargetText.clear(); }),
                     TQueryInput::Target, "'' is not a resistance: "},
        TRefusedCase{"Tolerance", ReadFind([](auto& r) { r.ToleranceText = "1p"; }),
                     TQueryInput::Tolerance, "'1p' is not a tolerance: "},
        TRefusedCase{"NegativeTolerance", ReadFind([](auto& r) { r.ToleranceText = "-1"; }),
                     TQueryInput::Tolerance, "'-1' is not a tolerance: it is negative"},
        TRefusedCase{"WholeWindowWithoutTolerance", ReadFind([](auto& r) { r.Limit = 0; }),
                     TQueryInput::Limit, std::string(FindWholeWindowMessage)},
        TRefusedCase{"Range", ReadFind([](auto& r) { r.Parts.Range = "10..1"; }),
                     TQueryInput::Range, "--range: '10..1' is not a range: "},
        TRefusedCase{"RangeBeyondParts", ReadFind([](auto& r) { r.Parts.Range = "1..1e101"; }),
                     TQueryInput::Range,
                     "--range: '1..1e101' reaches beyond 1e-100..1e100 ohms, the values a part "
                     "may take"},
        TRefusedCase{"Excluded", ReadFind([](auto& r) {
                       r.Parts.Excluded = {"1k", "x"};
                     }),
                     TQueryInput::Excluded, "--exclude: 'x' is not a resistance: "},
        TRefusedCase{"NoPartLeft", ReadFind([](auto& r) { r.Parts.Range = "1.3..1.4"; }),
                     std::nullopt, "no part to draw from: E12 over 1.3..1.4 holds no value"},
        TRefusedCase{"StockFile", ReadFind([](auto& r) {
                       r.Parts.Series.reset();
                       r.Parts.StockFile = "/nonexistent/drawer.txt";
                     }),
                     std::nullopt, "cannot open the stock file '/nonexistent/drawer.txt'"}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Divider, RefusedRequestTest,
    ::testing::Values(
        TRefusedCase{"Ratio", ReadDivider([](auto& r) {
                       r = {};
                       r.RatioText = "1.5";
                     }),
                     TQueryInput::Ratio, "--ratio: '1.5' is not a ratio between 0 and 1"},
        TRefusedCase{"InputVoltage", ReadDivider([](auto& r) { r.InputVoltageText = "12Q"; }),
                     TQueryInput::InputVoltage, "--vin: '12Q' is not a voltage"},
        TRefusedCase{"OutputAboveInput", ReadDivider([](auto& r) { r.OutputVoltageText = "24"; }),
                     TQueryInput::OutputVoltage,
                     "--vout 24 is not below --vin 12: a divider's output is below its input"},
        TRefusedCase{"ReferenceAboveOutput", ReadDivider([](auto& r) {
                       r.InputVoltageText.reset();
                       r.ReferenceVoltageText = "5";
                     }),
                     TQueryInput::ReferenceVoltage,
                     "--vref 5 is not below --vout 3.3: a regulator's output is above its "
                     "reference"},
        TRefusedCase{"Impedance", ReadDivider([](auto& r) { r.ImpedanceText = "10k"; }),
                     TQueryInput::Impedance, "--impedance: '10k' is not a range"},
        TRefusedCase{"Tolerance", ReadDivider([](auto& r) { r.ToleranceText = "-0.5"; }),
                     TQueryInput::Tolerance, "'-0.5' is not a tolerance: it is negative"},
        TRefusedCase{"WholeWindowWithoutTolerance", ReadDivider([](auto& r) { r.Limit = 0; }),
                     TQueryInput::Limit, std::string(DividerWholeWindowMessage)},
        TRefusedCase{"TwoRatioForms", ReadDivider([](auto& r) { r.RatioText = "0.5"; }),
                     std::nullopt, std::string(DividerRatioFormsMessage)},
        TRefusedCase{"RatioRoundsToZero", ReadDivider([](auto& r) {
                       r.InputVoltageText = "1e300";
                       r.OutputVoltageText = "1e-300";
                     }),
                     std::nullopt, "the ratio 1e-300 / 1e300 rounds to 0"}),
    CaseName);

// The details of a row: every digit of the printed value, the window, the error (that of the real
// 5.6k || 33k = 1848000/386 against 4810, rounded once; the rounded total's own error would end
// in ...2841).
TEST(ListingDetailsTest, NetworkTotalWindowAndError) {
  const TFindListing listing(Find([](TFindRequest& r) {
    r.TargetText = "4k81";
    r.ToleranceText = "1";
    r.Connections = TConnections::Parallel;
    r.Limit = 1;
  }));
  const std::vector<TNetworkResult> results = FindNetworks(listing.Query());
  ASSERT_FALSE(results.empty());
  const TNetworkResult& first = results.front();
  ASSERT_EQ(listing.NetworkText(first), "5.6k || 33k");
  EXPECT_EQ(listing.Details(first),
            "total 4787.5647668393785352236591279506683349609375 \u03A9\n"
            "window 4761.9 .. 4858.1 \u03A9\n"
            "error -0.46642896383829024 %");
}

// Networks decided on the real values of their decimal parts and of the typed target and
// tolerance: a listing's row of a network, as find prints it, with the window, exactness and
// error of its real value.
struct TRealValueCase {
  const char* Name;
  std::function<void(TFindRequest&)> Change;
  const char* Network;  // listed, as the network column writes it
  double Total;
  double ErrorPercent;
  bool Exact;
};

void PrintTo(const TRealValueCase& test, std::ostream* out) { *out << test.Name; }

class RealValueTest : public ::testing::TestWithParam<TRealValueCase> {};

TEST_P(RealValueTest, ListsTheNetworkByItsRealValue) {
  const TRealValueCase& test = GetParam();
  const TFindListing listing(Find(test.Change));
  const std::vector<TNetworkResult> results = FindNetworks(listing.Query());
  const auto row = std::find_if(results.begin(), results.end(), [&](const TNetworkResult& result) {
    return listing.NetworkText(result) == test.Network;
  });
  ASSERT_NE(row, results.end()) << test.Network << " is not listed";
  EXPECT_EQ(row->Total, test.Total);
  EXPECT_EQ(row->ErrorPercent, test.ErrorPercent);
  EXPECT_EQ(row->Exact, test.Exact);
}

INSTANTIATE_TEST_SUITE_P(
    Find, RealValueTest,
    ::testing::Values(
        // 1.8 is exactly 50 % above 1.2, 2.7 exactly 12.5 % above 2.4: on the windows' edges.
        TRealValueCase{"OnTheUpperEdgeOfFiftyPercent",
                       [](TFindRequest& r) {
                         r.Parts.Series = TSeries::E24;
                         r.Resistors = 1;
                         r.Limit = 0;
                         r.TargetText = "1.2";
                         r.ToleranceText = "50";
                       },
                       "1.8", 1.8, 50.0, false},
        TRealValueCase{"OnTheUpperEdgeOfTwelveAndAHalfPercent",
                       [](TFindRequest& r) {
                         r.Parts.Series = TSeries::E24;
                         r.Resistors = 1;
                         r.Limit = 0;
                         r.TargetText = "2.4";
                         r.ToleranceText = "12.5";
                       },
                       "2.7", 2.7, 12.5, false},
        // E192's 1.02 is 102/100, and 1.05 || 35.7 is exactly 1.02 too.
        TRealValueCase{"E192ValueIsAnExactHit",
                       [](TFindRequest& r) {
                         r.Parts.Series = TSeries::E192;
                         r.TargetText = "1.02";
                       },
                       "1.02", 1.02, 0.0, true},
        TRealValueCase{"ParallelPairIsAnExactHit",
                       [](TFindRequest& r) {
                         r.Parts.Series = TSeries::E192;
                         r.TargetText = "1.02";
                       },
                       "1.05 || 35.7", 1.02, 0.0, true},
        // 1.8 || 2.2 is 0.99 exactly, inside a window of 0 %, though the total the doubles of
        // 1.8 and 2.2 give rounds to 0.9900000000000001.
        TRealValueCase{"ExactThoughTheDoublesMissIt",
                       [](TFindRequest& r) {
                         r.Parts.Series = TSeries::E24;
                         r.Resistors = 2;
                         r.Limit = 0;
                         r.TargetText = "0.99";
                         r.ToleranceText = "0";
                       },
                       "1.8 || 2.2", 0.99, 0.0, true},
        // The target 1.00000000000000001 is no double: its nearest is 1, but 1 is not it.
        TRealValueCase{"NotExactThoughItsTotalIsTheTargetsDouble",
                       [](TFindRequest& r) {
                         r.Parts.Series = TSeries::E24;
                         r.Resistors = 1;
                         r.TargetText = "1.00000000000000001";
                       },
                       "1", 1.0, -1e-15, false}),
    [](const ::testing::TestParamInfo<TRealValueCase>& param) {
      return std::string(param.param.Name);
    });

TEST(ListingDetailsTest, DividerRatioWithoutWindow) {
  const TDividerListing listing(Divider([](TDividerRequest& r) { r.Limit = 1; }));
  const std::vector<TDividerResult> results = FindDividers(listing.Query());
  ASSERT_EQ(results.size(), 1U);
  EXPECT_EQ(listing.Columns().back().Name, "r2_part4");
  EXPECT_EQ(listing.Details(results.front()).substr(0, 6), "ratio ");
  EXPECT_EQ(listing.Details(results.front()).find("window"), std::string::npos);
}

}  // namespace
}  // namespace kelvaro
