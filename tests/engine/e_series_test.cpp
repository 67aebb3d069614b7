/*
 * Checks the E-series tables, the names of series and unions, and the lists of values, exact
 * decimals and members built from them. The expected results come from slower independent
 * readings: a significand and a power of ten are written as text and read back with
 * std::from_chars, or a table is compared with the geometric formula. The later tests lean on the
 * earlier ones: binary searches and inclusion checks need the tables ascending, and the member and
 * union tests take SeriesValues as their reference. Doubles are compared for exact equality
 * throughout, so an error of one unit in the last place fails.
 */
#include "search/e_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "arithmetic/errors.h"
#include "notation/resistance_text.h"
#include "test_name.h"

namespace kelvaro {

// Failures name the series.
void PrintTo(TSeries series, std::ostream* out) { *out << SeriesName(series); }

namespace {

// The number a series' name carries: 3 for E3, 192 for E192.
std::size_t NamedCount(TSeries series) {
  // Drops the leading letter and reads the rest, so the expected table size comes from the name
  // and not from a second list of counts.
  return static_cast<std::size_t>(std::stoi(std::string(SeriesName(series).substr(1))));
}

// The plain reading of a decimal text, correctly rounded: the reference for every value.
double ReadDecimal(const std::string& text) {
  double value = 0;
  // Stopping before the end of the text would mean that part of it was not read as a number, and
  // the reference would be wrong without notice; hence the check of ptr.
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
  // Out of range, from_chars leaves value untouched, so the side has to come from the text:
  // 100e-330 has a negative exponent and becomes 0, 100e310 becomes infinity.
  if (result.ec == std::errc::result_out_of_range)
    return text.find("e-") != std::string::npos ? 0.0 : INFINITY;
  return value;
}

// The significand is a whole number, so 470 and 1 give "470e1", which is 4700. Reading such a text
// rounds once, where multiplying by a power of ten could round twice.
std::string DecimalText(int significand, int exponent) {
  return std::to_string(significand) + "e" + std::to_string(exponent);
}

// The binary search needs an ascending table, which ESeriesTableTest checks.
bool Holds(TSeries series, int significand) {
  return std::ranges::binary_search(SeriesSignificands(series), significand);
}

class ESeriesTableTest : public ::testing::TestWithParam<TSeries> {};

TEST_P(ESeriesTableTest, HoldsItsNumberOfThreeDigitValuesStrictlyAscending) {
  const auto values = SeriesSignificands(GetParam());
  EXPECT_EQ(values.size(), NamedCount(GetParam()));
  // With greater_equal, adjacent_find stops at the first value not below its successor, so a
  // repeated value fails as well as a falling one. Together with the first value being 100 and the
  // last below 1000, this keeps the whole table at three digits.
  EXPECT_TRUE(std::ranges::adjacent_find(values, std::greater_equal<>()) == values.end());
  EXPECT_EQ(values.front(), 100);
  EXPECT_LT(values.back(), 1000);
}

INSTANTIATE_TEST_SUITE_P(EverySeries, ESeriesTableTest, ::testing::ValuesIn(AllSeries),
                         [](const auto& test) { return std::string(SeriesName(test.param)); });

// Each smaller series of a family takes every second value of the next.
TEST(ESeriesTable, SmallerSeriesTakeEverySecondValue) {
  // There is no pair from E24 to E48, because the families part there: E24 has 120 where every
  // second value of E48 gives 121.
  const std::pair<TSeries, TSeries> halves[] = {{TSeries::E3, TSeries::E6},
                                                {TSeries::E6, TSeries::E12},
                                                {TSeries::E12, TSeries::E24},
                                                {TSeries::E48, TSeries::E96},
                                                {TSeries::E96, TSeries::E192}};
  for (const auto& [smaller, larger] : halves) {
    const auto small = SeriesSignificands(smaller);
    const auto large = SeriesSignificands(larger);
    // An assertion and not an expectation: the loop reads large[2 * i], which would run past the
    // end of a shorter table.
    ASSERT_EQ(large.size(), 2 * small.size());
    for (std::size_t i = 0; i < small.size(); ++i)
      EXPECT_EQ(small[i], large[2 * i]) << SeriesName(smaller) << " value " << i;
  }
}

// The geometric 10^(i/n), rounded to the series' digits, against the table: they differ exactly
// at the values the standard made irregular.
std::set<int> DifferencesFromTheFormula(TSeries series, int digits) {
  const auto values = SeriesSignificands(series);
  const long double scale = digits == 2 ? 10.0L : 100.0L;
  // Two-digit series are rounded to two digits and then widened to the table's three: 2.61 becomes
  // 26, then 260.
  const int toThreeDigits = digits == 2 ? 10 : 1;
  std::set<int> irregular;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const long double geometric =
        std::pow(10.0L, static_cast<long double>(i) / static_cast<long double>(values.size()));
    const int rounded = static_cast<int>(std::lround(geometric * scale)) * toThreeDigits;
    // The set keeps the table's value, not the formula's. For E24 at i = 10 the formula gives
    // 10^(10/24) = 2.61, so 260, while the table has 270, and 270 is inserted.
    if (rounded != values[i]) irregular.insert(values[i]);
  }
  return irregular;
}

TEST(ESeriesTable, E24DiffersFromTheFormulaAtItsEightIrregularValues) {
  EXPECT_EQ(DifferencesFromTheFormula(TSeries::E24, 2),
            (std::set<int>{270, 300, 330, 360, 390, 430, 470, 820}));
}

TEST(ESeriesTable, ThreeDigitSeriesFollowTheFormulaButForE192s920) {
  EXPECT_EQ(DifferencesFromTheFormula(TSeries::E192, 3), std::set<int>{920});
  // The set above shows just the table's side of a difference. The formula gives 919 at i = 185,
  // and this makes sure that 920 replaces it and does not stand beside it.
  EXPECT_FALSE(Holds(TSeries::E192, 919));
}

struct TNameCase {
  std::string Text;
  TSeries Series;
};

// The quotes keep an empty text or a blank at either end visible in a failure.
void PrintTo(const TNameCase& name, std::ostream* out) { *out << '"' << name.Text << '"'; }

class SeriesNameTest : public ::testing::TestWithParam<TNameCase> {};

TEST_P(SeriesNameTest, ReadsTheName) {
  EXPECT_EQ(SeriesFromName(GetParam().Text), GetParam().Series);
}

// The last two cases show that a small e is read like the capital.
INSTANTIATE_TEST_SUITE_P(
    Names, SeriesNameTest,
    ::testing::Values(TNameCase{"E3", TSeries::E3}, TNameCase{"E6", TSeries::E6},
                      TNameCase{"E12", TSeries::E12}, TNameCase{"E24", TSeries::E24},
                      TNameCase{"E48", TSeries::E48}, TNameCase{"E96", TSeries::E96},
                      TNameCase{"E192", TSeries::E192}, TNameCase{"e24", TSeries::E24},
                      TNameCase{"e192", TSeries::E192}),
    [](const auto& name) { return testing::TextTestName(name.param.Text); });

TEST(SeriesName, WritesWhatItReads) {
  for (const TSeries series : AllSeries) EXPECT_EQ(SeriesFromName(SeriesName(series)), series);
}

TEST(SeriesName, RejectsOtherNamesListingTheSeries) {
  // Each text is close to a valid name: a bare number, a blank on either side, a leading zero, a
  // valid name with a digit too many or too few. So neither trimming nor matching a prefix may be
  // accepted.
  for (const std::string text :
       {"", "E", "E5", "E1", "E384", "24", "E24 ", " E24", "E024", "E1920", "X24", "E2"}) {
    try {
      SeriesFromName(text);
      // Reached only if no exception was thrown; without it an accepted name would pass silently.
      // The loop goes on to the remaining texts.
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const ENotationError& error) {
      EXPECT_EQ(error.Message(), "'" + text +
                                     "' is not a series: write E3, E6, E12, E24, E48, E96 or "
                                     "E192");
    }
  }
}

// Every three-digit significand at every power of ten a double reaches, against the correctly
// rounded reading of its decimal text.
TEST(SeriesValue, IsTheDoubleNearestTheExactDecimalValue) {
  // The range goes past both ends of double, so underflow and overflow are compared too. At
  // exponent -326, 247 reads as 0 and 248 as the least subnormal, since half of that subnormal is
  // about 2.4703e-324. At 310 every significand is infinite.
  for (int exponent = -330; exponent <= 310; ++exponent)
    for (int significand = 100; significand <= 999; ++significand)
      ASSERT_EQ(SeriesValue(static_cast<std::uint16_t>(significand), exponent),
                ReadDecimal(DecimalText(significand, exponent)))
          << DecimalText(significand, exponent);
}

TEST(SeriesValue, IsNotTheValueScaledByRepeatedMultiplication) {
  EXPECT_EQ(SeriesValue(470, 1), 4700.0);
  EXPECT_EQ(SeriesValue(470, -3), 0.47);
  EXPECT_EQ(SeriesValue(470, -5), 4.7e-3);
  // 1.87 times ten, ten and ten is one unit in the last place above 1870.
  double scaled = 1.87;
  for (int i = 0; i < 3; ++i) scaled *= 10;
  // Proves that the example does drift; if the product were exactly 1870, the next check would
  // show nothing about repeated multiplication.
  EXPECT_NE(scaled, 1870.0);
  EXPECT_EQ(SeriesValue(187, 1), 1870.0);
}

// The values of a range by the plain way: every significand of every decade, from their decimal
// texts, filtered and sorted.
std::vector<double> ReferenceValues(TSeries series, double min, double max) {
  std::vector<double> values;
  // Wider than the exponents a double can hold. The texts beyond them read as 0 or infinity, which
  // the filter drops as long as min is positive and max finite.
  for (int exponent = -340; exponent <= 320; ++exponent)
    for (const std::uint16_t significand : SeriesSignificands(series)) {
      const double value = ReadDecimal(DecimalText(significand, exponent));
      // Equal doubles are not merged. Near the least subnormal, different significands meet:
      // 300e-326 and 390e-326 both read as 5e-324. The lowest range tested starts at 3.3e-320,
      // about 6680 such steps up, where neighbouring values still differ.
      if (value >= min && value <= max) values.push_back(value);
    }
  std::ranges::sort(values);
  return values;
}

// The two ends carry no promise of order or sign, since the test of rejected ranges uses the same
// type.
struct TRangeCase {
  double Min;
  double Max;
};

void PrintTo(const TRangeCase& range, std::ostream* out) { *out << range.Min << ".." << range.Max; }

class SeriesValuesTest : public ::testing::TestWithParam<std::tuple<TSeries, TRangeCase>> {};

TEST_P(SeriesValuesTest, AreEveryValueInTheRangeAscending) {
  const auto [series, range] = GetParam();
  EXPECT_EQ(SeriesValues(series, range.Min, range.Max),
            ReferenceValues(series, range.Min, range.Max));
}

// Each series is run with each of the nine ranges. 4701 is empty for all of them because it needs
// four significant digits and the tables hold three.
INSTANTIATE_TEST_SUITE_P(
    Ranges, SeriesValuesTest,
    ::testing::Combine(::testing::ValuesIn(AllSeries),
                       ::testing::Values(TRangeCase{1, 1e7},           // the default decades
                                         TRangeCase{1e-2, 1e9},        // below 1 and above 1G
                                         TRangeCase{4700, 4700},       // a single value
                                         TRangeCase{4701, 4701},       // none
                                         TRangeCase{0.0047, 0.0047},   // a single small value
                                         TRangeCase{1.01, 9.99},       // inside one decade
                                         TRangeCase{1e-300, 1e-290},   // far below
                                         TRangeCase{1e300, 1.7e308},   // up to the largest
                                         TRangeCase{3.3e-320, 1e-315}  // subnormal
                                         )),
    // E24 from 1 to 10 million is named E24_1_to_10000000.
    [](const auto& values) {
      const TRangeCase& range = std::get<1>(values.param);
      return std::string(SeriesName(std::get<0>(values.param))) + "_" +
             testing::NumberTestName(range.Min) + "_to_" + testing::NumberTestName(range.Max);
    });

TEST(SeriesValues, IncludeBothEnds) {
  EXPECT_EQ(SeriesValues(TSeries::E24, 4700, 5100), (std::vector<double>{4700, 5100}));
  EXPECT_EQ(SeriesValues(TSeries::E3, 0.47, 10), (std::vector<double>{0.47, 1, 2.2, 4.7, 10}));
  // Seven full decades from 1, and one more for 10000000 itself, which opens the next decade: 169
  // values for E24.
  EXPECT_EQ(SeriesValues(TSeries::E24, 1, 1e7).size(), 7 * 24 + 1);
  EXPECT_EQ(SeriesValues(TSeries::E192, 1, 1e7).size(), 7 * 192 + 1);
}

TEST(SeriesValues, RejectsRangesThatAreNotPositiveAndOrdered) {
  // NaN is tried at each end because every ordered comparison with it is false: a check such as
  // min > max alone would let it through.
  const TRangeCase ranges[] = {{0, 10}, {-1, 10}, {10, 1}, {1, INFINITY}, {NAN, 10}, {1, NAN}};
  for (const auto& range : ranges)
    EXPECT_THROW(SeriesValues(TSeries::E24, range.Min, range.Max), Exception)
        << range.Min << ".." << range.Max;
}

TEST(SeriesDecimal, IsTheTableDigitsTimesAPowerOfTenExactly) {
  EXPECT_EQ(SeriesDecimal(102, -2), TExactDecimal::FromDigits(false, "102", -2));
  // 470 times 10 and 47 times 100 are the same number, so trailing zeros in the digits must not
  // affect equality.
  EXPECT_EQ(SeriesDecimal(470, 1), TExactDecimal::FromDigits(false, "47", 2));
  for (const TSeries series : AllSeries)
    for (int exponent = -330; exponent <= 310; ++exponent)
      for (const std::uint16_t significand : SeriesSignificands(series))
        ASSERT_EQ(SeriesDecimal(significand, exponent).NearestDouble(),
                  SeriesValue(significand, exponent))
            << significand << "e" << exponent;
}

// The ends are texts so that they can be read exactly, without passing through a double. Name is
// separate because a test name may not contain the point or minus sign of texts such as 1.01 and
// 1e-300.
struct TDecimalRangeCase {
  const char* Name;
  const char* Min;
  const char* Max;
};

class SeriesDecimalsTest : public ::testing::TestWithParam<std::tuple<TSeries, TDecimalRangeCase>> {
};

TEST_P(SeriesDecimalsTest, AreTheSeriesValuesExactly) {
  const auto [series, range] = GetParam();
  const TExactDecimal min = ExactResistanceFromText(range.Min);
  const TExactDecimal max = ExactResistanceFromText(range.Max);
  std::vector<double> nearest;
  for (const TExactDecimal& value : SeriesDecimals(series, min, max))
    nearest.push_back(value.NearestDouble());
  // The exact list and the list of doubles agree here because rounding these ends moves no series
  // value across them. SeriesDecimals.CompareExactlyWithTheRange has an end where it does.
  EXPECT_EQ(nearest, SeriesValues(series, min.NearestDouble(), max.NearestDouble()));
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, SeriesDecimalsTest,
    ::testing::Combine(::testing::ValuesIn(AllSeries),
                       ::testing::Values(TDecimalRangeCase{"Default", "1", "10M"},
                                         TDecimalRangeCase{"Wide", "10m", "1G"},
                                         TDecimalRangeCase{"Single", "4k7", "4k7"},
                                         TDecimalRangeCase{"None", "4701", "4701"},
                                         TDecimalRangeCase{"InsideADecade", "1.01", "9.99"},
                                         TDecimalRangeCase{"FarBelow", "1e-300", "1e-290"},
                                         TDecimalRangeCase{"UpToTheLargest", "1e300", "1.7e308"})),
    [](const auto& test) {
      return std::string(SeriesName(std::get<0>(test.param))) + "_" + std::get<1>(test.param).Name;
    });

TEST(SeriesDecimals, CompareExactlyWithTheRange) {
  // 1 lies below the range's exact MIN, though both are the double 1.
  const TExactDecimal min = TExactDecimal::FromDigits(false, "100000000000000000001", -20);
  const TExactDecimal two = TExactDecimal::FromDigits(false, "2", 0);
  // The exact comparison leaves out 1 and keeps 1.5, while the same range in doubles, checked
  // below, keeps both.
  EXPECT_EQ(SeriesDecimals(TSeries::E6, min, two),
            std::vector<TExactDecimal>{SeriesDecimal(150, -2)});
  EXPECT_EQ(SeriesValues(TSeries::E6, 1.0, 2.0), (std::vector<double>{1.0, 1.5}));
  // A reversed range is an empty list here, whereas SeriesValues throws for one. A
  // default-constructed minimum, on the next line, does throw.
  EXPECT_TRUE(SeriesDecimals(TSeries::E6, two, min).empty());
  EXPECT_THROW(SeriesDecimals(TSeries::E6, TExactDecimal(), two), Exception);
}

// Inclusion as the tables have it: every value of the inner series is among the outer's.
TEST(SeriesIncludes, AgreesWithTheTables) {
  for (const TSeries outer : AllSeries)
    for (const TSeries inner : AllSeries)
      EXPECT_EQ(SeriesIncludes(outer, inner),
                std::ranges::includes(SeriesSignificands(outer), SeriesSignificands(inner)))
          << SeriesName(outer) << " " << SeriesName(inner);
}

// Every member of a series over several decades, below 1 included: its value is the series
// value, and its series the smallest of the chosen one's family, no larger than it, whose table
// holds the significand.
TEST(SeriesMembers, AreTheValuesEachWithTheSmallestSeriesHoldingIt) {
  for (const TSeries chosen : AllSeries) {
    const auto members = SeriesMembers(chosen, 1e-3, 1e9);
    // From 1e-3 to 1e9 there are twelve decades, plus the value 1e9 itself: 37 members for E3.
    ASSERT_EQ(members.size(), 12 * NamedCount(chosen) + 1) << SeriesName(chosen);
    std::vector<double> values;
    for (const TSeriesMember& member : members) values.push_back(member.Value);
    EXPECT_EQ(values, SeriesValues(chosen, 1e-3, 1e9));
    std::size_t at = 0;
    for (int exponent = -5; exponent <= 7; ++exponent) {
      for (const std::uint16_t significand : SeriesSignificands(chosen)) {
        // 100e-5 is 1e-3, the lower end, and 100e7 is 1e9, the upper end, so the last decade
        // contributes its first value alone.
        if (exponent == 7 && significand > 100) break;
        std::optional<TSeries> expected;
        // The first match is taken as the smallest, which relies on AllSeries running from the
        // smallest series to the largest. Inclusion is needed as well as Holds: with E48 chosen,
        // 100 is also in E3, but E3 belongs to the other family, so E48 is expected.
        for (const TSeries series : AllSeries)
          if (SeriesIncludes(chosen, series) && Holds(series, significand)) {
            expected = series;
            break;
          }
        // Guards the indexing below if the list is shorter than the walk through the decades.
        ASSERT_LT(at, members.size());
        EXPECT_EQ(members[at].Value, SeriesValue(significand, exponent));
        EXPECT_EQ(members[at].Smallest, expected)
            << SeriesName(chosen) << " " << DecimalText(significand, exponent);
        ++at;
      }
    }
  }
}

// Examples: 10 kOhm of E96 is an E48 value, 15 kOhm an E96 one; 4.7 kOhm of E24 is an E3 value.
TEST(SeriesMembers, NameTheSmallestSeriesOfTheFamily) {
  EXPECT_EQ(SeriesMembers(TSeries::E96, 10000, 15000).front(),
            (TSeriesMember{10000, TSeries::E48}));
  // 150 stands at the odd index 17 of E96, so E48, which takes the even ones, lacks it.
  EXPECT_EQ(SeriesMembers(TSeries::E96, 10000, 15000).back(), (TSeriesMember{15000, TSeries::E96}));
  EXPECT_EQ(SeriesMembers(TSeries::E24, 4700, 5100),
            (std::vector<TSeriesMember>{{4700, TSeries::E3}, {5100, TSeries::E24}}));
  EXPECT_THROW(SeriesMembers(TSeries::E24, 10, 1), Exception);
}

// A union's name: members joined by "+", each read as a series name, none twice.
TEST(SeriesUnionFromName, ReadsTheMembersInTheirOrder) {
  EXPECT_EQ(SeriesUnionFromName("E96+E24"), TSeriesUnion({TSeries::E96, TSeries::E24}));
  EXPECT_EQ(SeriesUnionFromName("e24"), TSeriesUnion(TSeries::E24));
  // The members keep the order in which they were written, and a small e comes back as a capital.
  EXPECT_EQ(SeriesUnionFromName("E3+e192+E12").Name(), "E3+E192+E12");
  // Turns the outcome into text, so that a name accepted by mistake shows up as "no error" in the
  // comparison.
  const auto messageOf = [](std::string_view name) {
    try {
      SeriesUnionFromName(name);
    } catch (const ENotationError& error) {
      return error.Message();
    }
    return std::string("no error");
  };
  const std::string forms = "is not a series: write E3, E6, E12, E24, E48, E96 or E192";
  EXPECT_EQ(messageOf("E96+E5"), "'E5' " + forms);
  // Blanks around the plus stay with the member, and the first bad member is the one quoted.
  EXPECT_EQ(messageOf("E96 + E24"), "'E96 ' " + forms);
  // An empty member has nothing to quote, so the message gives the whole name and adds the form of
  // a union.
  EXPECT_EQ(messageOf("E96+"), "'E96+' " + forms + ", or several joined by + (E96+E24)");
  EXPECT_EQ(messageOf("+E96"), "'+E96' " + forms + ", or several joined by + (E96+E24)");
  EXPECT_EQ(messageOf(""), "'' " + forms + ", or several joined by + (E96+E24)");
  // The repeat is found by series and not by spelling: e24 repeats E24, while the message quotes
  // the name as typed.
  EXPECT_EQ(messageOf("E24+E96+e24"), "'E24+E96+e24' names E24 twice");
}

// Every union of the seven series, over decades below and above 1: its values are those of any
// member, ascending and each once, each with every series whose values hold it.
TEST(UnionMembers, AreTheMembersValuesWithTheSeriesHoldingThem) {
  // Indexed like AllSeries and computed once, ahead of the loop over all unions.
  std::vector<std::vector<double>> seriesValues;
  for (const TSeries series : AllSeries) seriesValues.push_back(SeriesValues(series, 1e-3, 1e9));
  const auto holds = [&](std::size_t series, double value) {
    // Exact search works across series because a shared value, such as 470e1 in E24 and E192, is
    // the same double in both.
    return std::ranges::binary_search(seriesValues[series], value);
  };
  // Each bit of chosen picks the series at that index: 5 is binary 101 and picks AllSeries[0] and
  // AllSeries[2]. Counting starts at 1 to leave out the union of no series.
  for (unsigned chosen = 1; chosen < (1U << std::size(AllSeries)); ++chosen) {
    std::vector<TSeries> members;
    for (std::size_t at = 0; at < std::size(AllSeries); ++at)
      if ((chosen >> at & 1U) != 0) members.push_back(AllSeries[at]);
    const TSeriesUnion series(members);
    std::vector<double> expected;
    for (std::size_t at = 0; at < std::size(AllSeries); ++at)
      if ((chosen >> at & 1U) != 0)
        expected.insert(expected.end(), seriesValues[at].begin(), seriesValues[at].end());
    std::ranges::sort(expected);
    // std::unique removes only neighbouring repeats, hence the sort before it. Repeats are common:
    // each table starts at 100, so any two members share the powers of ten.
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    const std::vector<TUnionMember> listed = UnionMembers(series, 1e-3, 1e9);
    ASSERT_EQ(listed.size(), expected.size()) << series.Name();
    for (std::size_t i = 0; i < listed.size(); ++i) {
      ASSERT_EQ(listed[i].Value, expected[i]) << series.Name();
      TSeriesMask holding = 0;
      // Goes over all series, not just the members of the union: the value 1 carries the bit of
      // every series even when the union is E24 alone.
      for (std::size_t at = 0; at < std::size(AllSeries); ++at)
        if (holds(at, expected[i])) holding |= SeriesBit(AllSeries[at]);
      ASSERT_EQ(listed[i].Holding, holding) << series.Name() << " " << expected[i];
    }
  }
  EXPECT_THROW(UnionMembers(SeriesUnionFromName("E24+E96"), 10, 1), Exception);
}

}  // namespace
}  // namespace kelvaro
