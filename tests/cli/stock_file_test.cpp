// Stock lists read from text: the parts each well-formed list gives (ascending, each value once,
// counts added up and capped at "no limit"), and the message of each wrong line, which names the
// source and the line.

#include "listing/stock_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "arithmetic/errors.h"
#include "part_values.h"
#include "search/network_search.h"

namespace kelvaro {
namespace {

using testing::NoLimit;
using testing::PartsOf;
using testing::TParts;

struct TStockCase {
  std::string Name;
  std::string Text;
  TParts Parts;
};

void PrintTo(const TStockCase& stock, std::ostream* out) { *out << stock.Name; }

class StockListTest : public ::testing::TestWithParam<TStockCase> {};

TEST_P(StockListTest, GivesTheParts) {
  EXPECT_EQ(PartsOf(ParseStockList(GetParam().Text, "drawer.txt").Parts), GetParam().Parts);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, StockListTest,
    ::testing::Values(
        TStockCase{"Empty", "", {}},
        TStockCase{"CommentsAndBlankLines", "# the drawer\n\n   \n\t# 4k7\n", {}},
        TStockCase{"ValueWithoutCount", "4k7\n", {{4700, NoLimit}}},
        TStockCase{"NoLineFeedAtTheEnd", "470 3", {{470, 3}}},
        TStockCase{"SortedAscending", "2k2 3\n100 4\n220 2\n", {{100, 4}, {220, 2}, {2200, 3}}},
        TStockCase{"CountZero", "1k 0\n", {{1000, 0}}},
        TStockCase{"BlanksTabsAndComments",
                   "  220\t2   # a tab before the count\n4k7#a full reel\n",
                   {{220, 2}, {4700, NoLimit}}},
        TStockCase{"CrLfLineEnds",
                   "1k 2\r\n2k2\r\n# comment\r\n\r\n470 1\r\n",
                   {{470, 1}, {1000, 2}, {2200, NoLimit}}},
        // One value in two notations is one part; its counts add up.
        TStockCase{"SameValueAddsUp", "4k7 2\n4700 3\n4.7k 1\n", {{4700, 6}}},
        TStockCase{"WithoutCountIsNoLimit", "4k7 2\n4700\n", {{4700, NoLimit}}},
        // A count beyond what any network can use is no limit, also when two add up beyond it.
        TStockCase{"CountOfNoLimit", "1k 4294967295\n", {{1000, NoLimit}}},
        TStockCase{"CountBeyondTheWord", "1k 99999999999999999999999\n", {{1000, NoLimit}}},
        TStockCase{"SumBeyondNoLimit", "1k 4294967294\n1k 5\n", {{1000, NoLimit}}},
        TStockCase{"SumJustBelowNoLimit", "1k 4294967293\n1k 1\n", {{1000, 4294967294}}},
        // The values a part may take end at 1e-100 and 1e100 ohms, both included.
        TStockCase{"EndsOfThePartValues", "1e100\n1e-100 1\n", {{1e-100, 1}, {1e100, NoLimit}}}),
    [](const auto& testInfo) { return testInfo.param.Name; });

struct TBadLineCase {
  std::string Name;
  std::string Text;
  std::string Message;  // the whole message, or its beginning when it ends in "..."
};

void PrintTo(const TBadLineCase& stock, std::ostream* out) { *out << stock.Name; }

class StockListErrorTest : public ::testing::TestWithParam<TBadLineCase> {};

TEST_P(StockListErrorTest, NamesTheSourceAndTheLine) {
  const TBadLineCase& test = GetParam();
  try {
    ParseStockList(test.Text, "drawer.txt");
    FAIL() << "no error for a list with a wrong line";
  } catch (const Exception& error) {
    const std::string& message = error.Message();
    if (test.Message.ends_with("...")) {
      const std::string beginning = test.Message.substr(0, test.Message.size() - 3);
      EXPECT_TRUE(message.starts_with(beginning)) << message;
    } else {
      EXPECT_EQ(message, test.Message);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, StockListErrorTest,
    ::testing::Values(
        TBadLineCase{"NotAResistance", "4k7k 2\n", "drawer.txt:1: '4k7k' is not a resistance: ..."},
        TBadLineCase{"Comma", "4,7k\n", "drawer.txt:1: '4,7k' is not a resistance: ..."},
        TBadLineCase{"Zero", "0 5\n",
                     "drawer.txt:1: '0' is not a resistance: a resistance is greater than zero"},
        TBadLineCase{"CountInWords", "4k7 two\n",
                     "drawer.txt:1: 'two' is not a count: write a whole number of parts"},
        TBadLineCase{"NegativeCount", "4k7 -2\n",
                     "drawer.txt:1: '-2' is not a count: write a whole number of parts"},
        TBadLineCase{"SignedCount", "4k7 +2\n",
                     "drawer.txt:1: '+2' is not a count: write a whole number of parts"},
        TBadLineCase{"FractionalCount", "4k7 2.5\n",
                     "drawer.txt:1: '2.5' is not a count: write a whole number of parts"},
        TBadLineCase{"TwoCounts", "4k7 2 5\n",
                     "drawer.txt:1: '4k7 2 5' is not a stock line: write a value and optionally "
                     "its count and its tolerance (4k7 10 1%)"},
        TBadLineCase{"TwoTolerances", "4k7 1% 5%\n",
                     "drawer.txt:1: '4k7 1% 5%' is not a stock line: write a value and "
                     "optionally its count and its tolerance (4k7 10 1%)"},
        TBadLineCase{"ToleranceNotANumber", "4k7 x%\n",
                     "drawer.txt:1: 'x%' is not a tolerance: ..."},
        TBadLineCase{"NegativeTolerance", "4k7 2 -1%\n",
                     "drawer.txt:1: '-1%' is not a part tolerance: it is negative"},
        TBadLineCase{"ToleranceOfAHundred", "4k7 100%\n",
                     "drawer.txt:1: '100%' is not a part tolerance: it must be below 100 %"},
        TBadLineCase{"PercentSignAlone", "4k7 %\n", "drawer.txt:1: '%' is not a tolerance: ..."},
        TBadLineCase{"AboveThePartValues", "1e101\n",
                     "drawer.txt:1: '1e101' lies beyond 1e-100..1e100 ohms, the values a part may "
                     "take"},
        TBadLineCase{"BelowThePartValues", "1e-101 2\n",
                     "drawer.txt:1: '1e-101' lies beyond 1e-100..1e100 ohms, the values a part "
                     "may take"},
        // Every line counts, blank and comment lines too, whatever its line end.
        TBadLineCase{"LineNumberAfterComments", "# parts\n\n100\nbad\n",
                     "drawer.txt:4: 'bad' is not a resistance: ..."},
        TBadLineCase{"LineNumberAfterCrLf", "100\r\n\r\n220 x\r\n",
                     "drawer.txt:3: 'x' is not a count: write a whole number of parts"},
        // The first wrong line stops the reading.
        TBadLineCase{"FirstWrongLine", "100 x\nbad\n",
                     "drawer.txt:1: 'x' is not a count: write a whole number of parts"}),
    [](const auto& testInfo) { return testInfo.param.Name; });

// The tolerance a value's lines state, in percent ("" for none), and the warnings.
struct TToleranceCase {
  std::string Name;
  std::string Text;
  std::vector<std::string> Tolerances;  // beside each part, ascending
  std::vector<std::string> Warnings;
};

void PrintTo(const TToleranceCase& stock, std::ostream* out) { *out << stock.Name; }

class StockToleranceTest : public ::testing::TestWithParam<TToleranceCase> {};

TEST_P(StockToleranceTest, IsTheWidestStated) {
  const TStockList list = ParseStockList(GetParam().Text, "drawer.txt");
  std::vector<std::string> tolerances;
  for (const std::optional<TExactDecimal>& tolerance : list.Tolerances)
    tolerances.push_back(tolerance ? tolerance->Text() : "");
  EXPECT_EQ(tolerances, GetParam().Tolerances);
  EXPECT_EQ(list.Warnings, GetParam().Warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, StockToleranceTest,
    ::testing::Values(
        TToleranceCase{"NoneStated", "4k7 10\n", {""}, {}},
        TToleranceCase{"AfterTheCount", "4k7 10 1%\n", {"1"}, {}},
        TToleranceCase{"BeforeTheCount", "4k7 1% 10\n", {"1"}, {}},
        TToleranceCase{"WithoutACount", "4k7 0.5%\n100\n", {"", "5e-1"}, {}},
        TToleranceCase{"Zero", "4k7 0%\n", {"0"}, {}},
        // One value on several lines: a line stating none leaves the stated one, the same one
        // twice says nothing, and different ones give the widest with a warning.
        TToleranceCase{"StatedOnOneLine", "4k7 2\n4700 1%\n", {"1"}, {}},
        TToleranceCase{"SameTwice", "4k7 1%\n4700 1.0%\n", {"1"}, {}},
        TToleranceCase{"WiderLater",
                       "4k7 1%\n\n4.7k 5%\n",
                       {"5"},
                       {"drawer.txt:3: 4.7k is stated with 5% here and 1% on line 1: the widest, "
                        "5%, is taken"}},
        TToleranceCase{"NarrowerLater",
                       "4k7 5%\n4700 1% 3\n",
                       {"5"},
                       {"drawer.txt:2: 4700 is stated with 1% here and 5% on line 1: the widest, "
                        "5%, is taken"}}),
    [](const auto& testInfo) { return testInfo.param.Name; });

TEST(StockFileTest, NamesAFileThatCannotBeOpened) {
  try {
    ReadStockFile("/nonexistent/drawer.txt");
    FAIL() << "no error for a file that does not exist";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(),
              "cannot open the stock file '/nonexistent/drawer.txt': No such file or directory");
  }
}

// Files as people save them: a byte-order mark is no part of the first line; a character that
// cannot be seen is shown escaped in the message quoting it.
TEST(StockTextTest, SkipsTheByteOrderMark) {
  EXPECT_EQ(PartsOf(ReadStockText("\xEF\xBB\xBF"
                                  "4k7 2\r\n1k\r\n",
                                  "drawer.txt")
                        .Parts),
            (TParts{{1000, NoLimit}, {4700, 2}}));
  try {
    ReadStockText(
        "\xEF\xBB\xBF"
        "4k7 2\n1k\xEF\xBB\xBF\n",
        "drawer.txt");
    FAIL() << "no error for a byte-order mark within a line";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message().substr(0, 33), "drawer.txt:2: '1k\\ufeff' is not a");
  }
  try {
    ParseStockList(std::string("4k7\0 2\n", 7), "drawer.txt");
    FAIL() << "no error for a NUL byte";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message().substr(0, 32), "drawer.txt:1: '4k7\\x00' is not a");
  }
}

// A stock list holds at most 1,000,000 lines and 64 MiB; more is refused before it is parsed, and
// a file (or a device) before more of it is read.
TEST(StockTextTest, RefusesTooManyLinesOrBytes) {
  std::string lines;
  for (std::size_t line = 0; line < MaxStockLines; ++line) lines += "#\n";
  EXPECT_TRUE(ReadStockText(lines, "drawer.txt").Parts.empty());
  const auto messageOf = [](const std::string& text) {
    try {
      ReadStockText(text, "drawer.txt");
    } catch (const Exception& error) {
      return error.Message();
    }
    return std::string("no error");
  };
  EXPECT_EQ(messageOf(lines + "4k7"),
            "drawer.txt: it has over 1,000,000 lines; a stock list holds at most 64 MiB and "
            "1,000,000 lines");
  EXPECT_EQ(messageOf(std::string(MaxStockBytes + 1, ' ')),
            "drawer.txt: it is over 64 MiB; a stock list holds at most 64 MiB and 1,000,000 "
            "lines");
  EXPECT_EQ(messageOf(std::string(MaxStockBytes, ' ')), "no error");
}

TEST(StockFileTest, RefusesAnEndlessDevice) {
  try {
    ReadStockFile("/dev/zero");
    FAIL() << "no error for /dev/zero";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(),
              "cannot read the stock file '/dev/zero': it is over 64 MiB; a stock list holds at "
              "most 64 MiB and 1,000,000 lines");
  }
}

}  // namespace
}  // namespace kelvaro
