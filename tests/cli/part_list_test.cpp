// The parts a query draws from, as ChooseParts makes them from the options: a series over a
// range, or a stock file's values within it, less the excluded values; the warnings it returns
// for excluded values that are no part, and its message for each choice that leaves nothing to
// draw from.

#include "listing/part_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "arithmetic/errors.h"
#include "listing/option_defaults.h"
#include "listing/part_tolerance.h"
#include "listing/query_input.h"
#include "notation/notation_decimal.h"
#include "part_values.h"
#include "search/network_search.h"

namespace kelvaro {
namespace {

using testing::NoLimit;
using testing::PartsOf;
using testing::TParts;

// Options as the command line gives them; Stock is the text of the stock file, when there is one.
struct TChoiceCase {
  std::string Name;
  std::optional<TSeriesUnion> Series = {};
  std::optional<std::string> Range = {};
  std::optional<std::string> Stock = {};
  std::vector<std::string> Excluded = {};
};

void PrintTo(const TChoiceCase& choice, std::ostream* out) { *out << choice.Name; }

// A case's stock text in a file named after the case, removed again at the end of the case.
class TStockFile {
 public:
  TStockFile(const std::string& caseName, const std::string& text)
      : Path(::testing::TempDir() + "kelvaro_part_list_test_" + caseName + ".txt") {
    std::ofstream(Path, std::ios::binary) << text;
  }
  ~TStockFile() { std::remove(Path.c_str()); }
  TStockFile(const TStockFile&) = delete;
  TStockFile& operator=(const TStockFile&) = delete;

  const std::string Path;
};

// The options of a case, its stock text in a file while `stock` lives.
TPartOptions OptionsOf(const TChoiceCase& test, std::optional<TStockFile>& stock) {
  TPartOptions options;
  options.Series = test.Series;
  options.Range = test.Range;
  options.Excluded = test.Excluded;
  if (test.Stock) {
    stock.emplace(test.Name, *test.Stock);
    options.StockFile = stock->Path;
  }
  return options;
}

struct TChosenCase {
  TChoiceCase Options;
  TParts Parts;
  std::optional<TSeriesUnion> Series;  // none for a stock list
  std::vector<std::string> Warnings = {};
};

void PrintTo(const TChosenCase& choice, std::ostream* out) { PrintTo(choice.Options, out); }

class ChoosePartsTest : public ::testing::TestWithParam<TChosenCase> {};

TEST_P(ChoosePartsTest, GivesThePartsAndWarnings) {
  std::optional<TStockFile> stock;
  const TPartList list = ChooseParts(OptionsOf(GetParam().Options, stock));
  EXPECT_EQ(PartsOf(list.Parts), GetParam().Parts);
  EXPECT_EQ(list.Series, GetParam().Series);
  EXPECT_EQ(list.Warnings, GetParam().Warnings);
}

const std::string Drawer = "100 4\n220 2\n4k7\n1k 0\n";

INSTANTIATE_TEST_SUITE_P(
    Choices, ChoosePartsTest,
    ::testing::Values(
        TChosenCase{{"SeriesOverRange", TSeries::E3, "1..10"},
                    {{1, NoLimit}, {2.2, NoLimit}, {4.7, NoLimit}, {10, NoLimit}},
                    TSeries::E3},
        // A union holds every member's values once, ascending.
        TChosenCase{{"UnionOverRange", SeriesUnionFromName("E12+E48"), "1k..1k3"},
                    {{1000, NoLimit},
                     {1050, NoLimit},
                     {1100, NoLimit},
                     {1150, NoLimit},
                     {1200, NoLimit},
                     {1210, NoLimit},
                     {1270, NoLimit}},
                    SeriesUnionFromName("E12+E48")},
        TChosenCase{
            {"DefaultSeriesOverRange", std::nullopt, "1k..1k5"},
            {{1000, NoLimit}, {1100, NoLimit}, {1200, NoLimit}, {1300, NoLimit}, {1500, NoLimit}},
            DefaultSeries},
        // An excluded value matches a part however it is written; one that is no part is a
        // warning that names where the parts come from.
        TChosenCase{{"SeriesLessExcluded", TSeries::E3, "1..10", std::nullopt, {"2200m", "4R7"}},
                    {{1, NoLimit}, {10, NoLimit}},
                    TSeries::E3},
        TChosenCase{{"ExcludedNoPart", TSeries::E3, "1..10", std::nullopt, {"3k3", "4.7"}},
                    {{1, NoLimit}, {2.2, NoLimit}, {10, NoLimit}},
                    TSeries::E3,
                    {"--exclude 3k3: not among the parts (E3 over 1..10)"}},
        TChosenCase{{"ExcludedTwice", TSeries::E3, "1..10", std::nullopt, {"1", "1"}},
                    {{2.2, NoLimit}, {4.7, NoLimit}, {10, NoLimit}},
                    TSeries::E3,
                    {"--exclude 1: not among the parts (E3 over 1..10)"}},
        // A stock list keeps its counts, 0 among them, and without a range every value.
        TChosenCase{{"Stock", std::nullopt, std::nullopt, Drawer},
                    {{100, 4}, {220, 2}, {1000, 0}, {4700, NoLimit}},
                    std::nullopt},
        TChosenCase{{"StockWithinRange", std::nullopt, "150..4k7", Drawer},
                    {{220, 2}, {1000, 0}, {4700, NoLimit}},
                    std::nullopt},
        TChosenCase{{"StockLessExcluded", std::nullopt, "150..4k7", Drawer, {"1k", "100"}},
                    {{220, 2}, {4700, NoLimit}},
                    std::nullopt,
                    {"--exclude 100: not among the parts (the stock list over 150..4.7k)"}},
        // The default range is a series' only: a stock list's values beyond it are kept.
        TChosenCase{{"StockBeyondDefaultRange", std::nullopt, std::nullopt, "100M 2\n0.1\n"},
                    {{0.1, NoLimit}, {1e8, 2}},
                    std::nullopt}),
    [](const auto& testInfo) { return testInfo.param.Options.Name; });

TEST(ChoosePartsDefaultsTest, AreTheDefaultSeriesOverTheDefaultRange) {
  const TPartList list = ChooseParts({});
  const TResistanceRange range = RangeOption(std::nullopt);
  ASSERT_FALSE(list.Parts.empty());
  EXPECT_EQ(list.Series, DefaultSeries);
  EXPECT_EQ(list.Parts.size(), SeriesValues(DefaultSeries, range.Min, range.Max).size());
  EXPECT_EQ(list.Parts.front().Value, range.Min);
  EXPECT_EQ(list.Parts.back().Value, range.Max);
  EXPECT_TRUE(list.Warnings.empty());
}

// A stock list given as its text (the module's list of values) is read as the same file would
// be, within the range; its messages name it "stock". With a series it is refused, as the
// command line refuses --stock with --series.
TEST(ChoosePartsStockTextTest, ReadsAsTheStockFile) {
  std::optional<TStockFile> stock;
  const TPartList fromFile =
      ChooseParts(OptionsOf({"StockText", std::nullopt, "150..4k7", Drawer}, stock));
  TPartOptions fromText;
  fromText.Range = "150..4k7";
  fromText.StockText = Drawer;
  const TPartList list = ChooseParts(fromText);
  ASSERT_EQ(list.Parts.size(), fromFile.Parts.size());
  for (std::size_t i = 0; i < list.Parts.size(); ++i) {
    EXPECT_EQ(list.Parts[i].Value, fromFile.Parts[i].Value);
    EXPECT_EQ(list.Parts[i].MaxUses, fromFile.Parts[i].MaxUses);
  }
  EXPECT_EQ(list.Series, std::nullopt);

  const auto messageOf = [](const TPartOptions& options) {
    try {
      ChooseParts(options);
    } catch (const Exception& error) {
      return error.Message();
    }
    return std::string("no error");
  };
  fromText.StockText = "1k\n4k7 x\n";
  EXPECT_EQ(messageOf(fromText), "stock:2: 'x' is not a count: write a whole number of parts");
  fromText.StockText = Drawer;
  fromText.MaxNew = 1;
  EXPECT_EQ(messageOf(fromText), NewPartsMessage);
}

// A stock list with a series: the stock's values keep their counts (a series value among them is
// no new value), the series' other values over the range are new and unlimited; each part knows
// the series holding it, a stock value none.
TEST(ChoosePartsStockWithSeriesTest, AddsTheSeriesValuesAsNewOnes) {
  TPartOptions options;
  options.StockText = "1k 3\n1k2 0\n1k05\n";
  options.Series = SeriesUnionFromName("E24+E48");
  options.Range = "1k..1k2";
  options.MaxNew = 2;
  const TPartList list = ChooseParts(options);
  struct TExpected {
    double Value;
    std::uint32_t MaxUses;
    bool New;
    TSeriesMask Series;
  };
  const TSeriesMask e48Up =
      SeriesBit(TSeries::E48) | SeriesBit(TSeries::E96) | SeriesBit(TSeries::E192);
  const std::vector<TExpected> expected = {
      {1000, 3, false, 0},
      {1050, NoLimit, false, 0},  // in the stock: not new, whatever series holds it
      {1100, NoLimit, true, SeriesBit(TSeries::E24) | e48Up},
      {1150, NoLimit, true, e48Up},
      {1200, 0, false, 0},
  };
  ASSERT_EQ(list.Parts.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(list.Parts[i].Value, expected[i].Value);
    EXPECT_EQ(list.Parts[i].MaxUses, expected[i].MaxUses) << expected[i].Value;
    EXPECT_EQ(list.Parts[i].New, expected[i].New) << expected[i].Value;
    EXPECT_EQ(list.PartSeries[i], expected[i].Series) << expected[i].Value;
  }
  EXPECT_TRUE(list.Stock);
  EXPECT_EQ(list.Series, SeriesUnionFromName("E24+E48"));
  EXPECT_EQ(list.MaxNew, 2U);

  // A stock value states its tolerance or has none; a new value has the union's finest member's.
  options.StockText = "Value,Stock\n1k 0.1%,3\n1k2,0\n1k05,\n";
  const TPartList table = ChooseParts(options);
  const auto percent = [](const char* text) { return ExactDecimalFromText(text, "tolerance"); };
  EXPECT_EQ(table.Tolerances,
            (std::vector<std::optional<TExactDecimal>>{percent("0.1"), std::nullopt, percent("2"),
                                                       percent("2"), std::nullopt}));

  // The message of a list with nothing left names both sources.
  options.Range = "2k..2k";
  options.MaxNew.reset();
  options.Series = TSeries::E3;
  try {
    ChooseParts(options);
    FAIL() << "parts chosen from an empty range";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(),
              "no part to draw from: the stock list and E3 over 2k..2k holds no value");
  }
}

// Each part's tolerance in percent, as TExactDecimal writes it ("" for none): the series' own
// (a union would take its finest member's), --part-tolerance's in place of it, a stock line's
// before --part-tolerance's.
struct TToleranceCase {
  std::string Name;
  TPartOptions Options;
  std::vector<std::string> Tolerances;
};

void PrintTo(const TToleranceCase& test, std::ostream* out) { *out << test.Name; }

class ChoosePartsToleranceTest : public ::testing::TestWithParam<TToleranceCase> {};

TEST_P(ChoosePartsToleranceTest, GivesEachPartItsTolerance) {
  const TPartList list = ChooseParts(GetParam().Options);
  ASSERT_EQ(list.Tolerances.size(), list.Parts.size());
  std::vector<std::string> tolerances;
  for (const std::optional<TExactDecimal>& tolerance : list.Tolerances)
    tolerances.push_back(tolerance ? tolerance->Text() : "");
  EXPECT_EQ(tolerances, GetParam().Tolerances);
}

TPartOptions SeriesOptions(TSeries series, std::optional<std::string> partTolerance = {}) {
  TPartOptions options;
  options.Series = series;
  options.Range = "1..1.1";
  options.PartToleranceText = std::move(partTolerance);
  return options;
}

TPartOptions StockOptions(std::string text, std::optional<std::string> partTolerance = {},
                          std::vector<std::string> excluded = {}) {
  TPartOptions options;
  options.StockText = std::move(text);
  options.PartToleranceText = std::move(partTolerance);
  options.Excluded = std::move(excluded);
  return options;
}

INSTANTIATE_TEST_SUITE_P(
    Tolerances, ChoosePartsToleranceTest,
    ::testing::Values(
        TToleranceCase{"E3", SeriesOptions(TSeries::E3), {"5"}},
        TToleranceCase{"E12", SeriesOptions(TSeries::E12), {"5"}},
        TToleranceCase{"E24", SeriesOptions(TSeries::E24), {"5", "5"}},
        TToleranceCase{"E48", SeriesOptions(TSeries::E48), {"2", "2", "2"}},
        TToleranceCase{"E96", SeriesOptions(TSeries::E96), {"1", "1", "1", "1", "1"}},
        TToleranceCase{"E192",
                       SeriesOptions(TSeries::E192),
                       {"5e-1", "5e-1", "5e-1", "5e-1", "5e-1", "5e-1", "5e-1", "5e-1", "5e-1"}},
        TToleranceCase{
            "SeriesWithPartTolerance", SeriesOptions(TSeries::E24, "0.1%"), {"1e-1", "1e-1"}},
        TToleranceCase{"StockStatingNone", StockOptions("100\n4k7 2\n"), {"", ""}},
        TToleranceCase{"StockStatingSome", StockOptions("100 1%\n4k7 2\n"), {"1", ""}},
        TToleranceCase{"StockWithPartTolerance", StockOptions("100 1%\n4k7 2\n", "2"), {"1", "2"}},
        TToleranceCase{
            "StockLessExcluded", StockOptions("100 1%\n220\n4k7 5%\n", {}, {"220"}), {"1", "5"}}),
    [](const auto& testInfo) { return testInfo.param.Name; });

TEST(DefaultTolerancePercentTest, IsTheFinestMembersOfAUnion) {
  const TSeries coarse[] = {TSeries::E24, TSeries::E6};
  const TSeries mixed[] = {TSeries::E24, TSeries::E96, TSeries::E48};
  EXPECT_EQ(DefaultTolerancePercent(coarse), TExactDecimal(false, 5, 0));
  EXPECT_EQ(DefaultTolerancePercent(mixed), TExactDecimal(false, 1, 0));
  EXPECT_THROW(DefaultTolerancePercent({}), Exception);
}

TEST(ChoosePartsToleranceTest, RefusesAWrongPartTolerance) {
  for (const auto& [text, message] :
       {std::pair<std::string, std::string>{"x", "--part-tolerance: 'x' is not a tolerance: ..."},
        {"-1", "--part-tolerance: '-1' is not a part tolerance: it is negative"},
        {"100%", "--part-tolerance: '100%' is not a part tolerance: it must be below 100 %"}}) {
    try {
      ChooseParts(SeriesOptions(TSeries::E24, text));
      ADD_FAILURE() << "no error for " << text;
    } catch (const EInputError& error) {
      EXPECT_EQ(error.Input(), TQueryInput::PartTolerance);
      const std::string expected = message.substr(0, message.find("..."));
      EXPECT_TRUE(error.Message().starts_with(expected)) << error.Message();
    }
  }
}

struct TNoPartsCase {
  TChoiceCase Options;
  std::string Message;  // STOCK stands for the stock file's path
};

void PrintTo(const TNoPartsCase& choice, std::ostream* out) { PrintTo(choice.Options, out); }

class ChoosePartsErrorTest : public ::testing::TestWithParam<TNoPartsCase> {};

TEST_P(ChoosePartsErrorTest, SaysWhy) {
  std::optional<TStockFile> stock;
  const TPartOptions options = OptionsOf(GetParam().Options, stock);
  std::string expected = GetParam().Message;
  if (const std::size_t at = expected.find("STOCK"); at != std::string::npos && stock) {
    expected.replace(at, 5, stock->Path);
  }
  try {
    ChooseParts(options);
    FAIL() << "parts chosen where there should be an error";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ChoosePartsErrorTest,
    ::testing::Values(
        TNoPartsCase{{"RangeWithoutSeriesValue", TSeries::E3, "5..6"},
                     "no part to draw from: E3 over 5..6 holds no value"},
        TNoPartsCase{{"EveryValueExcluded", TSeries::E3, "1..2.2", std::nullopt, {"1", "2.2"}},
                     "no part to draw from: --exclude took every value of E3 over 1..2.2"},
        TNoPartsCase{{"ReversedRange", TSeries::E3, "10k..1k"},
                     "--range: '10k..1k' is not a range: its MIN is greater than its MAX"},
        TNoPartsCase{{"RangeBeyondThePartValues", TSeries::E3, "1..1e200"},
                     "--range: '1..1e200' reaches beyond 1e-100..1e100 ohms, the values a part "
                     "may take"},
        TNoPartsCase{{"RangeBelowThePartValues", std::nullopt, "1e-200..1", "1\n"},
                     "--range: '1e-200..1' reaches beyond 1e-100..1e100 ohms, the values a part "
                     "may take"},
        TNoPartsCase{{"ExcludedNotAResistance", TSeries::E3, "1..10", std::nullopt, {"0"}},
                     "--exclude: '0' is not a resistance: a resistance is greater than zero"},
        TNoPartsCase{{"EmptyStock", std::nullopt, std::nullopt, "# nothing yet\n"},
                     "no part to draw from: the stock list holds no value"},
        TNoPartsCase{{"StockOutsideRange", std::nullopt, "1..2", "4k7 1\n"},
                     "no part to draw from: the stock list over 1..2 holds no value"},
        // No network can be made of values none of which may be used.
        TNoPartsCase{{"StockCountsZero", std::nullopt, std::nullopt, "1k 0\n4k7 0\n"},
                     "no part to draw from: every value of the stock list has the count 0"},
        TNoPartsCase{
            {"StockZeroAfterExclude", std::nullopt, std::nullopt, "1k 0\n4k7 2\n", {"4k7"}},
            "no part to draw from: every value of the stock list has the count 0"},
        TNoPartsCase{{"StockLine", std::nullopt, std::nullopt, "1k\n1k 2 3\n"},
                     "STOCK:2: '1k 2 3' is not a stock line: write a value and optionally its "
                     "count and its tolerance (4k7 10 1%)"}),
    [](const auto& testInfo) { return testInfo.param.Options.Name; });

}  // namespace
}  // namespace kelvaro
