/*
 * Checks the conversion of doubles to their shortest decimal text and the placing of a point among
 * the digits. Tables pin chosen values, and a generated set of doubles is then held to three
 * properties: the text reads back to the same value, one digit fewer would not, and the choice
 * between positional and exponent form follows the magnitude. The last suite feeds the digits of a
 * value to the positional writer with an exponent of the test's choosing, which is how a prefix
 * letter can come to stand for the point.
 */
#include "notation/round_trip_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "notation_test_support.h"

namespace kelvaro {
namespace {

struct TTextCase {
  double Value;
  std::string Text;
};

void PrintTo(const TTextCase& c, std::ostream* os) { *os << c.Text; }

class ShortestTextTest : public ::testing::TestWithParam<TTextCase> {};

TEST_P(ShortestTextTest, WritesTheShortestDigitsInTheirForm) {
  EXPECT_EQ(ShortestText(GetParam().Value), GetParam().Text);
}

// The pairs around the limits matter most: 0.0001 is positional and 9.9999e-05 is not,
// 999999999999999.9 is positional and 1e+15 is not. Negative zero keeps its sign, and an exponent
// has a sign and at least two digits.
INSTANTIATE_TEST_SUITE_P(
    Values, ShortestTextTest,
    ::testing::Values(TTextCase{0, "0"}, TTextCase{-0.0, "-0"}, TTextCase{4.7, "4.7"},
                      TTextCase{4700, "4700"}, TTextCase{-4700, "-4700"},
                      TTextCase{1e7, "10000000"}, TTextCase{0.1 + 0.2, "0.30000000000000004"},
                      TTextCase{1e-4, "0.0001"}, TTextCase{0.00012345, "0.00012345"},
                      TTextCase{9.9999e-5, "9.9999e-05"}, TTextCase{1e-5, "1e-05"},
                      TTextCase{1.5e-5, "1.5e-05"},
                      TTextCase{999999999999999.9, "999999999999999.9"}, TTextCase{1e15, "1e+15"},
                      TTextCase{9007199254740992, "9.007199254740992e+15"},
                      TTextCase{1.7976931348623157e308, "1.7976931348623157e+308"},
                      TTextCase{5e-324, "5e-324"}, TTextCase{2.2e-308, "2.2e-308"},
                      TTextCase{1e100, "1e+100"}, TTextCase{-1.25e-7, "-1.25e-07"}),
    [](const ::testing::TestParamInfo<TTextCase>& param) {
      return NumberTestName(param.param.Text);
    });

// Doubles of every binade, their neighbours and the powers of ten around the form's bounds.
std::vector<double> GeneratedDoubles() {
  std::vector<double> values;
  // A fixed starting state gives the same values in each run, so a failure can be repeated. It
  // must not be zero, because the shifts and exclusive ors below would then yield zero for ever.
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  for (int i = 0; i < 200000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    double value = 0;
    // Clearing the lowest exponent bit keeps the exponent field from being all ones, which would
    // mean an infinity or a NaN. Negative values come from the powers of ten further down.
    std::uint64_t bits = state & 0x7FEFFFFFFFFFFFFFu;  // finite, either sign bit cleared
    // Copying the bytes reinterprets the bits without breaking the aliasing rules.
    std::memcpy(&value, &bits, sizeof value);
    values.push_back(value);
  }
  // Adds 41 powers with both neighbours and both signs, 246 values, among them the doubles right
  // beside 1e-4 and 1e15, where the form changes.
  for (int exponent = -20; exponent <= 20; ++exponent) {
    const double power = std::pow(10.0, exponent);
    for (const double near : {power, std::nextafter(power, 0.0), std::nextafter(power, INFINITY)})
      values.insert(values.end(), {near, -near});
  }
  return values;
}

// With the C library's %.*e in the C locale as the plain reference: the text reads back to the
// value, no correctly rounded text of one digit fewer does, and the form follows the decade.
TEST(ShortestText, ReadsBackWithNoShorterDigitsAndTakesTheFormOfItsDecade) {
  for (const double value : GeneratedDoubles()) {
    const std::string text = ShortestText(value);
    double read = 0;
    // Comparing the end pointer shows that the whole text was consumed, not just a readable
    // beginning.
    ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), read).ptr,
              text.data() + text.size())
        << text;
    ASSERT_EQ(read, value) << text;
    const TDoubleDigits digits = ShortestDigits(value);
    // %.*e writes one digit more than its precision, so Count - 2 gives Count - 1 digits: 4.7 has
    // two, and precision 0 writes 5e+00, which is not 4.7. With a single digit the precision would
    // be negative, which printf treats as if none were given.
    if (digits.Count > 1) {
      char shorter[64];
      std::snprintf(shorter, sizeof shorter, "%.*e", digits.Count - 2, value);
      ASSERT_NE(std::strtod(shorter, nullptr), value) << text << " " << shorter;
    }
    const double magnitude = std::fabs(std::strtod(text.c_str(), nullptr));
    // Zero has no decade and is named separately. The lower limit is included and the upper one is
    // not.
    const bool positional = magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e15);
    ASSERT_EQ(text.find('e') == std::string::npos, positional) << text;
  }
}

TEST(ShortestText, AppendsToTheText) {
  std::string text = "total ";
  AppendShortestText(text, 2200000);
  EXPECT_EQ(text, "total 2200000");
}

// Exponent is the power of ten given to the first digit, in place of the value's own. WrotePoint
// is the expected return value: whether Point was put into the text.
struct TPositionalCase {
  double Value;
  int Exponent;
  char Point;
  bool LeadingZero;
  std::string Text;
  bool WrotePoint;
};

void PrintTo(const TPositionalCase& c, std::ostream* os) {
  *os << LibraryText(c.Value) << " from 10^" << c.Exponent << " with '" << c.Point << "' as "
      << c.Text;
}

class AppendPositionalTest : public ::testing::TestWithParam<TPositionalCase> {};

TEST_P(AppendPositionalTest, PlacesThePointByTheExponent) {
  const TPositionalCase& test = GetParam();
  std::string text;
  EXPECT_EQ(AppendPositional(text, ShortestDigits(test.Value), test.Exponent, test.Point,
                             test.LeadingZero),
            test.WrotePoint);
  EXPECT_EQ(text, test.Text);
}

// The digits of 4700 are 4 and 7. With exponent 0 they become 4k7, with 3 they are filled up to
// 4700, and with 5 to 470000, where no point is written and the result is false. LeadingZero
// decides between R47 and 0.47; a negative exponent below -1 adds zeros after the point.
INSTANTIATE_TEST_SUITE_P(Shifts, AppendPositionalTest,
                         ::testing::Values(TPositionalCase{4700, 0, 'k', true, "4k7", true},
                                           TPositionalCase{4700, 3, '.', true, "4700", false},
                                           TPositionalCase{4700, 5, '.', true, "470000", false},
                                           TPositionalCase{0.47, -1, 'R', false, "R47", true},
                                           TPositionalCase{0.47, -1, '.', true, "0.47", true},
                                           TPositionalCase{0.47, -3, '.', true, "0.0047", true},
                                           TPositionalCase{123.45, 1, '.', true, "12.345", true}),
                         [](const ::testing::TestParamInfo<TPositionalCase>& param) {
                           return NumberTestName(param.param.Text);
                         });

}  // namespace
}  // namespace kelvaro
