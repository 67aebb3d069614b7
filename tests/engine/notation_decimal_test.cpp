#include "notation/notation_decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "arithmetic/errors.h"
#include "notation_test_support.h"

namespace kelvaro {
namespace {

// GCC 12 warns wrongly (-Wrestrict) about "'" + text: quote by appending.
std::string Quoted(const std::string& text) {
  std::string quoted(1, '\'');
  quoted += text;
  quoted += '\'';
  return quoted;
}

// head, `zeros` zeros, tail.
std::string WithZeros(std::string_view head, std::size_t zeros, std::string_view tail) {
  std::string digits(head);
  digits.append(zeros, '0');
  digits += tail;
  return digits;
}

struct TNearestCase {
  const char* Name;
  std::string Digits;
  long long Exponent;
  double Value;
};

// The digits may run to hundreds: a failure shows how many there are, and the exponent.
void PrintTo(const TNearestCase& nearest, std::ostream* out) {
  *out << nearest.Digits.size() << " digits, exponent " << nearest.Exponent;
}

class NearestDoubleTest : public ::testing::TestWithParam<TNearestCase> {};

TEST_P(NearestDoubleTest, RoundsTheExactValueOnce) {
  EXPECT_EQ(NearestDouble(false, GetParam().Digits, GetParam().Exponent), GetParam().Value);
  EXPECT_EQ(NearestDouble(true, GetParam().Digits, GetParam().Exponent), -GetParam().Value);
}

const double Infinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Bounds, NearestDoubleTest,
    ::testing::Values(
        TNearestCase{"Plain", "47", 2, 4700}, TNearestCase{"NoDigits", "", 5, 0},
        TNearestCase{"OnlyZeros", "000", 400, 0},
        TNearestCase{"LargestDouble", "17976931348623157", 292, 1.7976931348623157e308},
        // Below the midpoint between the largest double and 2^1024, and at it (ties to even:
        // infinity).
        TNearestCase{"BelowOverflowMidpoint", "17976931348623158079372897140530341507993", 268,
                     1.7976931348623157e308},
        TNearestCase{"AtOverflowMidpoint", "17976931348623158079372897140530341507994", 268,
                     Infinity},
        TNearestCase{"Overflow", "1", 309, Infinity},
        TNearestCase{"HugeExponent", "1", 1000000000000, Infinity},
        // Half the smallest subnormal rounds to zero (even), a little more to the subnormal.
        TNearestCase{"HalfSmallestSubnormal",
                     "24703282292062327208828439643411068618252990130716238221279284125033775363"
                     "51",
                     -399, 0},
        TNearestCase{"AboveHalfSmallestSubnormal", "24703282292062328", -340, 5e-324},
        TNearestCase{"Underflow", "1", -325, 0},
        TNearestCase{"HugeNegativeExponent", "1", -1000000000000, 0},
        // Leading and trailing zeros change nothing; many digits do not move the exponent.
        TNearestCase{"LeadingZeros", WithZeros("", 400, "1"), -1, 0.1},
        TNearestCase{"TrailingZeros", WithZeros("1", 400, ""), -401, 0.1},
        TNearestCase{"TieToEven", "9007199254740993", 0, 9007199254740992},
        TNearestCase{"AboveTieFarDown", WithZeros("9007199254740993", 300, "1"), -301,
                     9007199254740994}),
    [](const auto& nearest) { return std::string(nearest.param.Name); });

TEST(ScanDecimal, ReadsTheLongestNumberOfTheForm) {
  const TDecimalForm all{.Sign = true, .Point = true, .Exponent = true};
  const TDecimalNumber number = ScanDecimal("-4.70e+3k", all);
  EXPECT_EQ(number.Length, 8u);
  EXPECT_TRUE(number.Negative);
  EXPECT_TRUE(number.HasExponent);
  EXPECT_EQ(number.Digits, "470");
  EXPECT_EQ(number.Exponent, 1);
  // An "e" without exponent digits, or a point without digits after it, is not part of it.
  EXPECT_EQ(ScanDecimal("4e", all).Length, 1u);
  EXPECT_EQ(ScanDecimal("4e+k", all).Length, 1u);
  EXPECT_EQ(ScanDecimal("47.", all).Length, 2u);
  EXPECT_EQ(ScanDecimal(".", all).Length, 0u);
  EXPECT_EQ(ScanDecimal("-", all).Length, 0u);
  EXPECT_EQ(ScanDecimal("+4", {.Sign = false, .Point = true, .Exponent = true}).Length, 0u);
  EXPECT_EQ(ScanDecimal("4.7", {.Sign = false, .Point = false, .Exponent = true}).Length, 1u);
  EXPECT_EQ(ScanDecimal("4e3", {.Sign = false, .Point = true, .Exponent = false}).Length, 1u);
  EXPECT_EQ(ScanDecimal("1e99999999999999999999", all).Exponent, 1'000'000'000'000);
}

TEST(DecimalFromText, ReadsPlainDecimalNumbers) {
  for (const std::string text : {"0.2754", "-1.5", "4.7e3", "1E-3", ".5", "0", "1e-400"}) {
    EXPECT_EQ(DecimalFromText(text, "ratio"), ReadDecimal(text)) << text;
    EXPECT_EQ(ReadingOf([&] { return ExactDecimalFromText(text, "ratio"); }),
              ReadingOf([&] { return DecimalFromText(text, "ratio"); }))
        << text;
  }
  EXPECT_EQ(DecimalFromText("+2", "ratio"), 2);
  EXPECT_EQ(ExactDecimalFromText("+2", "ratio").NearestDouble(), 2);
}

TEST(DecimalFromText, RejectsOtherTextsNamingWhatWasExpected) {
  for (const std::string text : {"", "0,5", "1/3", "5.", "0.5 ", "1k", "e5", "--1", "nan"}) {
    EXPECT_EQ(NotationMessage([&] { DecimalFromText(text, "ratio"); }),
              Quoted(text) +
                  " is not a ratio: write a decimal number with '.' as the point "
                  "(0.5, 2, 1.5e-3)");
    EXPECT_EQ(NotationMessage([&] { ExactDecimalFromText(text, "ratio"); }),
              NotationMessage([&] { DecimalFromText(text, "ratio"); }));
  }
  EXPECT_EQ(NotationMessage([] { DecimalFromText("1e400", "ratio"); }),
            "'1e400' is beyond the range of numbers");
  EXPECT_EQ(NotationMessage([] { ExactDecimalFromText("1e400", "ratio"); }),
            "'1e400' is beyond the range of numbers");
}

TEST(PercentFromText, ReadsPercentWithOrWithoutTheSign) {
  EXPECT_EQ(PercentFromText("1"), 1);
  EXPECT_EQ(PercentFromText("0.5"), 0.5);
  EXPECT_EQ(PercentFromText("1%"), 1);
  EXPECT_EQ(PercentFromText("-2"), -2);
  EXPECT_EQ(PercentFromText("1e-3%"), 1e-3);
  for (const std::string text : {"1", "0.5", "1%", "-2", "1e-3%", "-0"})
    EXPECT_EQ(ReadingOf([&] { return ExactPercentFromText(text); }),
              ReadingOf([&] { return PercentFromText(text); }))
        << text;
  for (const std::string text : {"", "%", "1%%", "1 %", "1,5", "1.5k", "%1"}) {
    EXPECT_EQ(NotationMessage([&] { PercentFromText(text); }),
              Quoted(text) +
                  " is not a tolerance: write a decimal number of percent with '.' "
                  "as the point and an optional % (1, 0.5, 1%)");
    EXPECT_EQ(NotationMessage([&] { ExactPercentFromText(text); }),
              NotationMessage([&] { PercentFromText(text); }));
  }
}

}  // namespace
}  // namespace kelvaro
