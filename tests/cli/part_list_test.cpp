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
#include "search/network_search.h"

namespace kelvaro {
namespace {

using TParts = std::vector<std::pair<double, std::uint32_t>>;  // value in ohms, most uses

constexpr std::uint32_t NoLimit = UnlimitedUses;

// Options as the command line gives them; Stock is the text of the stock file, when there is one.
struct TChoiceCase {
  std::string Name;
  std::optional<TSeries> Series = {};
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
  TPartOptions options{test.Series, test.Range, std::nullopt, test.Excluded, std::nullopt};
  if (test.Stock) {
    stock.emplace(test.Name, *test.Stock);
    options.StockFile = stock->Path;
  }
  return options;
}

struct TChosenCase {
  TChoiceCase Options;
  TParts Parts;
  std::optional<TSeries> Series;  // none for a stock list
  std::vector<std::string> Warnings = {};
};

void PrintTo(const TChosenCase& choice, std::ostream* out) { PrintTo(choice.Options, out); }

class ChoosePartsTest : public ::testing::TestWithParam<TChosenCase> {};

TEST_P(ChoosePartsTest, GivesThePartsAndWarnings) {
  std::optional<TStockFile> stock;
  const TPartList list = ChooseParts(OptionsOf(GetParam().Options, stock));
  TParts parts;
  for (const TPart& part : list.Parts) parts.emplace_back(part.Value, part.MaxUses);
  EXPECT_EQ(parts, GetParam().Parts);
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
  fromText.Series = TSeries::E24;
  EXPECT_EQ(messageOf(fromText), StockWithSeriesMessage);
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
                     "count"}),
    [](const auto& testInfo) { return testInfo.param.Options.Name; });

}  // namespace
}  // namespace kelvaro
