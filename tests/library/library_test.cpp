// The library's face over the engine: each result the face hands over (its parts as indices, its
// texts worked out one network at a time) against the same search's listing as the command line
// writes it; the command line's messages for options the face reads itself; a search stopped by
// its control; the tables, notations and the window's calculation through the face.

#include <gtest/gtest.h>
#include <kelvaro/kelvaro.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kelvaro::api {
namespace {

// Runs each search twice, once written as tab-separated text and once as results, and compares
// them field by field; the first record is the header, so result i answers record i + 1.
// TsvRecords keeps empty fields, so a column keeps its index even where a network has fewer parts
// than there are columns for them. The remaining tests compare error messages, series, notations
// and grid rows with literal values, and stop a search through callbacks that share counters with
// the test body.
std::vector<std::vector<std::string>> TsvRecords(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::size_t begin = 0;
    for (std::size_t tab; (tab = line.find('\t', begin)) != std::string::npos; begin = tab + 1)
      fields.push_back(line.substr(begin, tab - begin));
    fields.push_back(line.substr(begin));
    records.push_back(fields);
  }
  return records;
}

// One query of the suite; Name becomes part of the test's name, so it has to be unique and made of
// letters, digits and underscores.
struct TFindCase {
  std::string Name;
  TFindOptions Options;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the object's
// bytes.
void PrintTo(const TFindCase& test, std::ostream* out) { *out << test.Name; }

// Fills the options the tests vary and leaves the others at their defaults. No tolerance means no
// window, and a limit of 0 asks for every network in the window, so it needs a tolerance.
TFindOptions FindOptions(std::string target, std::optional<std::string> tolerance,
                         TPartOptions parts, int resistors, std::size_t limit,
                         TUnits units = TUnits::Si, TConnections connections = TConnections::Any) {
  TFindOptions options;
  options.Target = std::move(target);
  options.Tolerance = std::move(tolerance);
  options.Parts = std::move(parts);
  options.Resistors = resistors;
  options.Limit = limit;
  options.Units = units;
  options.Connections = connections;
  return options;
}

class FindFaceTest : public ::testing::TestWithParam<TFindCase> {};

// Write lists the engine's results through the listing's labels; Run hands over the face's
// results, whose parts are indices and whose texts are made one network at a time. Both must
// give every column alike.
TEST_P(FindFaceTest, ResultsAreTheListingsRows) {
  // The same const search serves both Write and Run, so a difference can only come from how the
  // results are handed over, not from the options.
  const TNetworkSearch search(GetParam().Options);
  std::ostringstream written;
  search.Write(TFormat::Tsv, written);
  const auto records = TsvRecords(written.str());
  const std::vector<TNetworkResult> results = search.Run();
  // The extra record is the header. This has to be an ASSERT, as the loop below indexes records by
  // the results' count.
  ASSERT_EQ(records.size(), results.size() + 1);
  EXPECT_EQ(records[0].front(), "total");
  // An empty listing would match an empty result list and prove nothing.
  ASSERT_FALSE(results.empty());
  for (std::size_t i = 0; i < results.size(); ++i) {
    const TNetworkResult& result = results[i];
    const auto& record = records[i + 1];
    // Five columns from total to series, four for the parts, then the two bounds and the worst
    // percent. A fixed count also makes the indices used below valid.
    ASSERT_EQ(record.size(), 12U);
    EXPECT_EQ(ShortestText(result.Total), record[0]);
    EXPECT_EQ(ErrorPercentText(result.ErrorPercent), record[1]);
    EXPECT_EQ(TopologyText(result.Network.Topology), record[2]);
    EXPECT_EQ(search.NetworkText(result.Network), record[3]);
    EXPECT_EQ(search.SeriesText(result.Network), record[4]);
    // Part columns start at index 5 and are blank past the network's own parts: with two parts,
    // columns 5 and 6 hold values while 7 and 8 must be empty.
    for (int k = 0; k < MaxNetworkParts; ++k) {
      const std::string part = k < PartCount(result.Network.Topology)
                                   ? ShortestText(search.PartValue(result.Network, k))
                                   : "";
      EXPECT_EQ(part, record[static_cast<std::size_t>(5 + k)]) << "part " << k;
    }
    // The flag must agree with the error: an exact result has an error of exactly zero, and no
    // other result may have one.
    EXPECT_EQ(result.Exact, result.ErrorPercent == 0);
    // The bounds: the shortest texts of the outward-rounded totals; the printed worst percent is
    // its four digits rounded up, never below the result's.
    ASSERT_TRUE(result.TotalMin && result.TotalMax && result.WorstPercent);
    EXPECT_EQ(ShortestText(*result.TotalMin), record[9]);
    EXPECT_EQ(ShortestText(*result.TotalMax), record[10]);
    // The limit is the double just above the parsed text, so a result one step over the printed
    // number still passes.
    EXPECT_LE(*result.WorstPercent, std::nextafter(std::strtod(record[11].c_str(), nullptr),
                                                   std::numeric_limits<double>::infinity()));
  }
}

// With no range given, Range stays empty and the search uses its own default span of values.
TPartOptions SeriesParts(std::string series, std::optional<std::string> range = std::nullopt) {
  TPartOptions parts;
  parts.Series = std::move(series);
  parts.Range = std::move(range);
  return parts;
}

// Each line is written as in a stock file: a value, then optionally a count and a tolerance, as in
// "1k 2 1%" or "2k2 5%". Series is left alone, so a caller can set it afterwards to search stock
// and series together.
TPartOptions StockParts(std::vector<std::string> lines) {
  TPartOptions parts;
  parts.StockLines = std::move(lines);
  return parts;
}

// The cases differ in units, connections, part source and limit, as each of these changes the
// texts or the set of rows. The 1M case has limit 0 and so lists its whole window; the stock case
// mixes lines with and without counts and tolerances.
INSTANTIATE_TEST_SUITE_P(
    Queries, FindFaceTest,
    ::testing::Values(
        TFindCase{"E96_4k7_1pct", FindOptions("4k7", "1", SeriesParts("E96"), 2, 20)},
        TFindCase{"E192_3_4k7_best50_rkm",
                  FindOptions("4k7", std::nullopt, SeriesParts("E192"), 3, 50, TUnits::Rkm)},
        TFindCase{"E24_3_1M_window",
                  FindOptions("1M", "0.5", SeriesParts("E24", "100k..10M"), 3, 0, TUnits::Plain)},
        TFindCase{"E12_3_parallel_33", FindOptions("33", std::nullopt, SeriesParts("E12"), 3, 30,
                                                   TUnits::Si, TConnections::Parallel)},
        TFindCase{"Stock_3k3",
                  FindOptions("3k3", std::nullopt,
                              StockParts({"1k 2 1%", "2k2 5%", "4k7 1 1%", "470 2%"}), 3, 40)}),
    [](const auto& testInfo) { return testInfo.param.Name; });

// The divider's results against its listing, as for find.
TEST(DividerFaceTest, ResultsAreTheListingsRows) {
  // Both ways to state the target are run: a bare ratio, and a reference with an output voltage.
  // Only the second gives results an output voltage, and with it more columns.
  for (const bool voltages : {false, true}) {
    TDividerOptions options;
    if (voltages) {
      options.ReferenceVoltage = "0.8";
      options.OutputVoltage = "3.3";
    } else {
      options.Ratio = "0.2754";
    }
    options.Parts.Series = "E24";
    options.Legs = 2;
    options.Units = TUnits::Rkm;
    const TDividerSearch search(options);
    EXPECT_EQ(search.HasOutputVoltage(), voltages);
    std::ostringstream written;
    search.Write(TFormat::Tsv, written);
    const auto records = TsvRecords(written.str());
    const std::vector<TDividerResult> results = search.Run();
    ASSERT_EQ(records.size(), results.size() + 1);
    // No limit is set above, so these twenty results come from the default one.
    ASSERT_EQ(results.size(), 20U);
    // The JSON's keys are the tsv's columns with exact after error_percent, then each leg's parts
    // (JSON alone).
    std::vector<std::string_view> keys = search.JsonKeys();
    // The three extra keys are exact and the two lists of leg parts. With voltages the columns
    // read below run to index 12, which makes 13 columns and 16 keys; with a ratio, 10 and 13.
    ASSERT_EQ(keys.size(), records[0].size() + 3);
    ASSERT_EQ(keys[2], "exact");
    // Once exact is taken out, key k and column k name the same thing, so one index serves both in
    // the loop; the two part lists are left at the end.
    keys.erase(keys.begin() + 2);
    for (std::size_t k = 0; k < records[0].size(); ++k) EXPECT_EQ(keys[k], records[0][k]);
    EXPECT_EQ(keys[keys.size() - 2], "r1_parts");
    EXPECT_EQ(keys.back(), "r2_parts");
    for (std::size_t i = 0; i < results.size(); ++i) {
      const TDividerResult& result = results[i];
      const auto& record = records[i + 1];
      EXPECT_EQ(ShortestText(result.Ratio), record[0]);
      EXPECT_EQ(ErrorPercentText(result.ErrorPercent), record[1]);
      // As for find, exact and an error of zero must go together.
      EXPECT_EQ(result.Exact, result.ErrorPercent == 0);
      EXPECT_EQ(search.LegText(result.Upper), record[2]);
      EXPECT_EQ(search.LegText(result.Lower), record[3]);
      EXPECT_EQ(ShortestText(result.UpperTotal), record[4]);
      EXPECT_EQ(ShortestText(result.LowerTotal), record[5]);
      EXPECT_EQ(ShortestText(result.Impedance), record[6]);
      EXPECT_EQ(result.OutputVoltage.has_value(), voltages);
      // The vout column exists only in this form. With a ratio, index 7 already holds the first of
      // the bounds.
      if (voltages) {
        EXPECT_EQ(ShortestText(*result.OutputVoltage), record[7]);
      }
      // The bounds (E24: 5 % parts), after vout with voltages.
      const std::size_t bounds = voltages ? 8 : 7;
      ASSERT_TRUE(result.RatioMin && result.RatioMax && result.WorstPercent);
      EXPECT_EQ(ShortestText(*result.RatioMin), record[bounds]);
      EXPECT_EQ(ShortestText(*result.RatioMax), record[bounds + 1]);
      // Unlike the worst percent in the find test, this one must match the listing's text exactly,
      // through the same function that writes the error.
      EXPECT_EQ(ErrorPercentText(*result.WorstPercent), record[bounds + 2]);
      EXPECT_EQ(result.OutputVoltageMin.has_value(), voltages);
      if (voltages) {
        EXPECT_EQ(ShortestText(*result.OutputVoltageMin), record[bounds + 3]);
        EXPECT_EQ(ShortestText(*result.OutputVoltageMax), record[bounds + 4]);
      }
    }
  }
}

// The argument says whether new values are counted; it puts the key new between series and parts
// and moves nothing else.
TEST(FindFaceTest, JsonKeysAreTheColumnsOfTheJson) {
  EXPECT_EQ(TNetworkSearch::JsonKeys(false),
            (std::vector<std::string_view>{"total", "error_percent", "exact", "topology", "network",
                                           "series", "parts", "total_min", "total_max",
                                           "worst_percent"}));
  EXPECT_EQ(TNetworkSearch::JsonKeys(true),
            (std::vector<std::string_view>{"total", "error_percent", "exact", "topology", "network",
                                           "series", "new", "parts", "total_min", "total_max",
                                           "worst_percent"}));
}

// With a stock list and a series, each result counts its new values as the new column does;
// without the series, none has a count.
TEST(FindFaceTest, NewValuesAreTheNewColumn) {
  // Stock and series together: a network may use values outside the stock list, and those are what
  // NewValues counts.
  TPartOptions parts = StockParts({"1k 2", "2k 1", "10k"});
  parts.Series = "E96";
  const TNetworkSearch search(FindOptions("3k01", std::nullopt, parts, 3, 30));
  ASSERT_TRUE(search.CountsNew());
  std::ostringstream written;
  search.Write(TFormat::Tsv, written);
  const auto records = TsvRecords(written.str());
  const std::vector<TNetworkResult> results = search.Run();
  ASSERT_EQ(records.size(), results.size() + 1);
  // The column is found by its header and not by a fixed index. If it were missing, find would
  // return the end and column would equal the size, which the next check catches before any record
  // is indexed.
  const auto column = std::ranges::find(records[0], "new") - records[0].begin();
  ASSERT_LT(static_cast<std::size_t>(column), records[0].size());
  // Collects the distinct counts, since a constant column would match constant results and the
  // comparison alone would not show that anything is counted.
  std::set<int> counts;
  for (std::size_t i = 0; i < results.size(); ++i) {
    ASSERT_TRUE(results[i].NewValues.has_value());
    EXPECT_EQ(std::to_string(*results[i].NewValues), records[i + 1][column]);
    counts.insert(*results[i].NewValues);
  }
  EXPECT_GT(counts.size(), 1U) << "every result has as many new values";

  // The same stock and target without a series: every value comes from the stock, so there is no
  // count at all, not a count of zero.
  const TNetworkSearch stockOnly(
      FindOptions("3k01", std::nullopt, StockParts({"1k 2", "2k 1", "10k"}), 3, 30));
  EXPECT_FALSE(stockOnly.CountsNew());
  for (const TNetworkResult& result : stockOnly.Run()) EXPECT_FALSE(result.NewValues);
}

// A stock list given as lines keeps its counts: 1k twice at most, 4k7 once.
TEST(FindFaceTest, StockLinesKeepTheirCounts) {
  // The third line is a comment and adds no part, hence two parts from three lines.
  const TNetworkSearch search(
      FindOptions("1k", std::nullopt, StockParts({"4k7 1", "1k 2", "# drawer 3"}), 3, 100));
  ASSERT_EQ(search.Parts().size(), 2U);
  // Parts come in ascending order of value, so 1k is first although 4k7 was written first.
  EXPECT_EQ(search.Parts()[0].Value, 1000);
  EXPECT_EQ(search.Parts()[0].MaxUses, 2U);
  EXPECT_EQ(search.Parts()[1].MaxUses, 1U);
  for (const TNetworkResult& result : search.Run()) {
    // Up to three resistors are allowed, so there is room for a third 1k and only its count of two
    // keeps it out. Comparing doubles with == is fine here, as 1000 is represented exactly.
    int thousands = 0;
    for (int k = 0; k < PartCount(result.Network.Topology); ++k)
      thousands += search.PartValue(result.Network, k) == 1000 ? 1 : 0;
    EXPECT_LE(thousands, 2) << search.NetworkText(result.Network);
  }
}

// The failing call is wrapped in a function so that it runs inside the test's try block and not
// while the parameters are being built.
struct TMessageCase {
  std::string Name;
  std::function<void()> Call;
  std::string Message;
};

void PrintTo(const TMessageCase& test, std::ostream* out) { *out << test.Name; }

class FaceMessageTest : public ::testing::TestWithParam<TMessageCase> {};

// The whole message must match, not just the kind of error. A call that returns normally fails the
// test, and an exception not derived from Exception passes this handler by and is reported by
// GoogleTest as a failure.
TEST_P(FaceMessageTest, IsTheCommandLines) {
  try {
    GetParam().Call();
    FAIL() << "no error";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), GetParam().Message);
  }
}

// Each case has one wrong option, so that no other check can answer first. The two sort cases use
// each other's names: impedance is an order for dividers only and value for networks only, so each
// must be refused by the other's reader.
INSTANTIATE_TEST_SUITE_P(
    Options, FaceMessageTest,
    ::testing::Values(
        TMessageCase{
            "Series",
            [] { TNetworkSearch(FindOptions("4k7", std::nullopt, SeriesParts("E5"), 2, 20)); },
            "--series: 'E5' is not a series: write E3, E6, E12, E24, E48, E96 or E192"},
        TMessageCase{"Resistors",
                     [] { TNetworkSearch(FindOptions("4k7", std::nullopt, {}, 5, 20)); },
                     "--resistors: '5' is not 1, 2, 3 or 4"},
        TMessageCase{"Legs",
                     [] {
                       TDividerOptions options;
                       options.Ratio = "0.5";
                       // The ratio is valid, which leaves the number of legs as the only thing to
                       // refuse.
                       options.Legs = 0;
                       // The braces matter: with parentheses this statement would declare a
                       // variable named options instead of building a search from it.
                       TDividerSearch{options};
                     },
                     "--legs: '0' is not 1 or 2"},
        TMessageCase{"Connections", [] { ConnectionsFromName("star"); },
                     "--connections: 'star' is not any, series or parallel"},
        TMessageCase{"FindSort", [] { NetworkOrderFromName("impedance"); },
                     "--sort: 'impedance' is not error, value, worst or new"},
        TMessageCase{"DividerSort", [] { DividerOrderFromName("value"); },
                     "--sort: 'value' is not error, impedance or new"},
        TMessageCase{"Units", [] { UnitsFromName("eng"); },
                     "--units: 'eng' is not a notation: write si, rkm or plain"},
        TMessageCase{"Format", [] { FormatFromName("xml"); },
                     "--format: 'xml' is not tsv, csv or json"},
        TMessageCase{"Limit", [] { LimitFromText("-1"); }, "--limit: '-1' is not a whole number"},
        TMessageCase{"MaxNewWithoutSeries",
                     [] {
                       TPartOptions parts = StockParts({"4k7"});
                       // A stock list alone offers nothing new to count, so a limit on new values
                       // is refused even though a stock is given.
                       parts.MaxNew = 1;
                       TNetworkSearch(FindOptions("4k7", std::nullopt, parts, 2, 20));
                     },
                     "--max-new and --sort new count the values a network adds to a stock list: "
                     "give --stock and --series"},
        TMessageCase{"WholeWindowWithoutTolerance",
                     [] { TNetworkSearch(FindOptions("4k7", std::nullopt, {}, 2, 0)); },
                     "--limit 0 lists every network in the window: give a TOLERANCE"},
        TMessageCase{"Target", [] { TNetworkSearch(FindOptions("0", std::nullopt, {}, 2, 20)); },
                     "'0' is not a resistance: a resistance is greater than zero"},
        TMessageCase{
            "StockLine",
            [] {
              // The number in the message counts the given lines from one: "1k" is accepted, and
              // the x after 4k7 in the second line is read as a count.
              TNetworkSearch(FindOptions("4k7", std::nullopt, StockParts({"1k", "4k7 x"}), 2, 20));
            },
            "stock:2: 'x' is not a count: write a whole number of parts"},
        TMessageCase{"RatioForms",
                     [] {
                       TDividerOptions options;
                       // An input voltage alone completes none of the three accepted forms.
                       options.InputVoltage = "5";
                       TDividerSearch{options};
                     },
                     "give --ratio R, or --vin V and --vout V, or --vref V and --vout V"},
        TMessageCase{"SeriesName", [] { ListSeries("E5"); },
                     "NAME: 'E5' is not a series: write E3, E6, E12, E24, E48, E96 or E192"},
        TMessageCase{"SeriesRange", [] { ListSeries("E6", "3k..1k"); },
                     "--range: '3k..1k' is not a range: its MIN is greater than its MAX"},
        TMessageCase{"WindowValue",
                     [] {
                       // The window's calculation takes plain numbers, so a value with a suffix is
                       // refused, and it answers in Japanese, unlike the options above.
                       CalculateGrid({"4.7K", "5"});
                     },
                     "'4.7K' は浮動小数点数ではありません."}),
    [](const auto& testInfo) { return testInfo.param.Name; });

// A control that asks to stop after the third result stops the search there.
TEST(SearchControlTest, StopsTheSearch) {
  // Limit 0 with a tolerance lists the whole window, so there are plenty of results beyond the
  // third.
  const TNetworkSearch search(FindOptions("4k7", "1", SeriesParts("E96"), 2, 0));
  int handed = 0;
  TSearchControl control;
  // Reads the counter that the result callback raises, so it turns true once the third result is
  // handed over. The count of exactly 3 below shows that the search asks again before it hands
  // over a fourth.
  control.StopRequested = [&] { return handed >= 3; };
  EXPECT_THROW(search.Run([&](const TNetworkResult&) { ++handed; }, control), ESearchStopped);
  EXPECT_EQ(handed, 3);
  // An uncontrolled run must give more than three, or the stop would have cut nothing short. It
  // also shows that a stopped search can be run again.
  EXPECT_GT(search.Run().size(), 3U);
  // Asked in the sweeps too: a stop at once hands over nothing, and the progress reached is short
  // of the whole.
  handed = 0;
  double progress = 0.0;
  control.StopRequested = [] { return true; };
  // Keeps the last fraction reported. If the search stops before any report, progress stays 0.0
  // and the check below still holds.
  control.Progress = [&](double done) { progress = done; };
  EXPECT_THROW(search.Run([&](const TNetworkResult&) { ++handed; }, control), ESearchStopped);
  EXPECT_EQ(handed, 0);
  EXPECT_LT(progress, 1.0);
}

TEST(SeriesFaceTest, ListsAsTheSeriesCommand) {
  // Series names are read in either case. The next E6 value after 2200 is 3300, past the range's
  // end.
  EXPECT_EQ(ListSeries("e6", "1k..3k"), (std::vector<double>{1000, 1500, 2200}));
  const std::vector<double> all = ListSeries("E192");
  EXPECT_EQ(all.size(), 1345U);  // 1..10M: seven decades of 192, and 10M
  EXPECT_EQ(all.front(), 1);
  EXPECT_EQ(all.back(), 1e7);
  // Both ends belong to the range: 1 opens the decade, and 10 is already the first value of the
  // next.
  EXPECT_EQ(SeriesValues(TSeries::E3, 1, 10), (std::vector<double>{1, 2.2, 4.7, 10}));
  EXPECT_EQ(SeriesFromName("E48"), TSeries::E48);
  EXPECT_EQ(SeriesName(TSeries::E192), "E192");
}

// Covers both directions. A unit letter can stand for the decimal point, so 4k7 is 4.7 times 1000
// and R47 is 0.47; written back, 4700 is 4.7k in one notation and 4k7 in another.
TEST(NotationFaceTest, ReadsAndWritesAsTheCommandLine) {
  EXPECT_EQ(ParseResistance("4k7"), 4700);
  EXPECT_EQ(ParseResistance("R47"), 0.47);
  EXPECT_EQ(ParseVoltage("800mV"), 0.8);
  EXPECT_EQ(ParsePercent("1%"), 1);
  EXPECT_EQ(ParseResistanceRange("1k..2M").Max, 2e6);
  EXPECT_EQ(FormatResistance(4700, TUnits::Si), "4.7k");
  EXPECT_EQ(FormatResistance(4700, TUnits::Rkm), "4k7");
  EXPECT_EQ(FormatResistance(0.47, UnitsFromName("plain")), "0.47");
  EXPECT_EQ(UnitsName(TUnits::Rkm), "rkm");
  EXPECT_EQ(ConnectionsName(TConnections::Parallel), "parallel");
  EXPECT_EQ(NetworkOrderName(TNetworkOrder::Value), "value");
  EXPECT_EQ(DividerOrderName(TDividerOrder::Impedance), "impedance");
  // A negative resistance is refused with the library's own exception and not written out.
  EXPECT_THROW(FormatResistance(-1, TUnits::Si), Exception);
  EXPECT_EQ(ShortestText(1.5e-5), "1.5e-05");
  // Four significant digits: 12345.6 rounds to 1.235 times ten to the fourth, and an exponent that
  // large brings the scientific form.
  EXPECT_EQ(ErrorPercentText(12345.6), "1.235e+04");
}

// The grid mode's rows: heading, legends, then the results, as kelvaro-cli 100 5 prints them.
TEST(GridFaceTest, GivesTheGridModesRows) {
  const std::vector<TGridRow> rows = CalculateGrid({"100", "5"});
  // Has to stop the test if it fails, as rows up to index 3 are read below.
  ASSERT_GT(rows.size(), 3U);
  EXPECT_EQ(rows[0], (TGridRow{"total A,B", "Standard", "Connections", "Value A", "Value B"}));
  EXPECT_EQ(rows[1], (TGridRow{"A + B", "-", "series", "A", "B"}));
  // The first result after the heading and the legends: 68 + 27 = 95, which is the lower edge of
  // the window around 100.
  EXPECT_EQ(rows[3], (TGridRow{"95", "E12", "series", "68", "27"}));
  // The library's version text must be the header's two numbers joined by a dot, so the two can't
  // drift apart unnoticed.
  EXPECT_EQ(Version,
            std::to_string(KELVARO_VERSION_MAJOR) + "." + std::to_string(KELVARO_VERSION_MINOR));
}

}  // namespace
}  // namespace kelvaro::api
