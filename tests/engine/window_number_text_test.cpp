/*
 * Checks how numbers pass between text and value in the grid window: text is read into an extended
 * value with a given decimal separator, and a double is written with at most 15 significant
 * digits, positional or scientific. Reading is compared bit by bit, because the extended value
 * carries more than a double can show. Writing is first checked on chosen cases and then, at the
 * end, against a second implementation of the rule built on printf. Whole numbers and the full
 * stop added to error messages have short tests of their own.
 */
#include "grid/window_number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "arithmetic/errors.h"
#include "arithmetic/extended.h"
#include "record_lists.h"
#include "test_name.h"

namespace kelvaro {
namespace {

// Extended values compare by their 80 value bits (the sign, exponent and significand).
bool SameExtended(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

// Expected is written with the L suffix in the cases. A plain 0.1 would be the nearest double
// widened, and its bits differ from those of the extended 0.1L.
struct TReadCase {
  const char* Text;
  const char* Separator;
  long double Expected;
};

// Shows the separator as well, because the same text can be valid with one separator and refused
// with another.
void PrintTo(const TReadCase& c, std::ostream* os) {
  *os << '"' << c.Text << "\" with '" << c.Separator << "'";
}

// "1E_plus_2", "4_comma_7_with_comma": the text, and the separator where it is not the point.
template <class TCase>
std::string ReadTestName(const ::testing::TestParamInfo<TCase>& info) {
  // A template, because accepted and refused cases are different types that both have Text and
  // Separator.
  const std::string separator = info.param.Separator;
  // The separator goes into the name so that "4.7" read with a comma can't collide with "4.7" read
  // with a point.
  return testing::TextTestName(info.param.Text) +
         (separator == "." ? "" : "_with_" + testing::TextTestName(separator));
}

class NumberFromTextReads : public ::testing::TestWithParam<TReadCase> {};

// The result is checked before any rounding to a double, so an error in the extra bits of the
// extended format is caught.
TEST_P(NumberFromTextReads, TheExtendedValue) {
  const auto& c = GetParam();
  const long double actual = NumberFromText(c.Text, c.Separator).Native();
  // A comparison with == would take 0.0 and -0.0 as equal. The bits keep them apart, which the
  // cases "-0", "-." and "-1E-4999" depend on.
  EXPECT_TRUE(SameExtended(actual, c.Expected))
      << std::hexfloat << actual << " expected " << c.Expected;
}

// The grammar is lenient in places: an exponent without digits counts as zero (1E and 1e+ are 1),
// and a lone point is zero. Spaces around the number are ignored, and zeros leading the exponent
// don't count (1E0500 is 1e500). The minus survives on a zero, so "-." gives -0.0.
INSTANTIATE_TEST_SUITE_P(
    Grammar, NumberFromTextReads,
    ::testing::Values(TReadCase{"100", ".", 100.0L}, TReadCase{"  100  ", ".", 100.0L},
                      TReadCase{"+100", ".", 100.0L}, TReadCase{"-100", ".", -100.0L},
                      TReadCase{"0100", ".", 100.0L}, TReadCase{"100.0", ".", 100.0L},
                      TReadCase{"1e2", ".", 100.0L}, TReadCase{"1E+2", ".", 100.0L},
                      TReadCase{"5", ".", 5.0L}, TReadCase{"1E", ".", 1.0L},
                      TReadCase{"1e+", ".", 1.0L}, TReadCase{"1e-", ".", 1.0L},
                      TReadCase{".", ".", 0.0L}, TReadCase{"-.", ".", -0.0L},
                      TReadCase{".5", ".", 0.5L}, TReadCase{"5.", ".", 5.0L},
                      TReadCase{".E5", ".", 0.0L}, TReadCase{"-0", ".", -0.0L},
                      TReadCase{"1E0500", ".", 1e500L}, TReadCase{"1E-0000000000", ".", 1.0L},
                      TReadCase{"4,7", ",", 4.7L}, TReadCase{"-0,047", ",", -0.047L},
                      TReadCase{"1,5E20", ",", 1.5e20L}),
    ReadTestName<TReadCase>);

// The value is the digit integer times or divided by a correctly rounded power of ten, one
// rounding: for these the result is the correctly rounded decimal value.
INSTANTIATE_TEST_SUITE_P(
    Rounding, NumberFromTextReads,
    ::testing::Values(TReadCase{"0.1", ".", 0.1L}, TReadCase{"4.7", ".", 4.7L},
                      TReadCase{"0.05", ".", 0.05L}, TReadCase{"1e-2", ".", 0.01L},
                      TReadCase{"1E500", ".", 1e500L}, TReadCase{"1e-300", ".", 1e-300L},
                      TReadCase{"1e400", ".", 1e400L},
                      TReadCase{"9999999999999999999", ".", 9999999999999999999.0L},
                      TReadCase{"18446744073709551615", ".", 18446744073709551615.0L},
                      TReadCase{"100000000000000000000000", ".", 1e23L},
                      TReadCase{"0.000000000000000000000001", ".", 1e-24L},
                      TReadCase{"1.2345678901234567", ".", 1.2345678901234567L},
                      // Far below the extended range the quotient is zero.
                      TReadCase{"1E-4999", ".", 0.0L}, TReadCase{"-1E-4999", ".", -0.0L}),
    ReadTestName<TReadCase>);

// No expected value is needed, since the message follows from the text.
struct TRejectCase {
  const char* Text;
  const char* Separator;
};

void PrintTo(const TRejectCase& c, std::ostream* os) {
  *os << '"' << c.Text << "\" with '" << c.Separator << "'";
}

// Refused texts are kept apart from the accepted ones because the check is on the exception.
class NumberFromTextRejects : public ::testing::TestWithParam<TRejectCase> {};

TEST_P(NumberFromTextRejects, WithTheWholeTextInTheMessage) {
  const auto& c = GetParam();
  try {
    // A return from this call is the failure. FAIL is then reached and ends the test, and another
    // exception type would not be caught here.
    NumberFromText(c.Text, c.Separator);
    FAIL() << "accepted";
  } catch (const EConvertError& error) {
    // The message quotes the text as given, with the spaces around it, although the reader ignores
    // those in a valid number.
    EXPECT_EQ(error.Message(), std::string("'") + c.Text + "' は浮動小数点数ではありません");
  }
}

// Spaces are skipped but tabs are not, and a comma is never a grouping mark. The last groups
// separate two reasons: in 1E5000 the exponent is already 500 when another digit comes, while
// 1E4999 passes that check (499, then 4999) but exceeds the largest extended value, about
// 1.19e4932. 1E-4999 passes the same check and is read as zero.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberFromTextRejects,
    ::testing::Values(TRejectCase{"", "."}, TRejectCase{"   ", "."}, TRejectCase{"+", "."},
                      TRejectCase{"-", "."}, TRejectCase{"E5", "."}, TRejectCase{"e5", "."},
                      TRejectCase{"-E5", "."}, TRejectCase{"4.7K", "."}, TRejectCase{"1M", "."},
                      TRejectCase{"1,000", "."}, TRejectCase{"4.7", ","}, TRejectCase{"\t100", "."},
                      TRejectCase{"100\t", "."}, TRejectCase{"0x10", "."}, TRejectCase{"INF", "."},
                      TRejectCase{"NAN", "."}, TRejectCase{"1 0", "."}, TRejectCase{"--1", "."},
                      TRejectCase{"+-1", "."}, TRejectCase{"1.2.3", "."}, TRejectCase{"1e1.5", "."},
                      TRejectCase{"1e++1", "."}, TRejectCase{"5%", "."}, TRejectCase{" 1 x ", "."},
                      TRejectCase{"１００", "."}, TRejectCase{"1E2E3", "."},
                      // A digit after the exponent has reached 500.
                      TRejectCase{"1E5000", "."}, TRejectCase{"1E-5000", "."},
                      TRejectCase{"1E0005000", "."},
                      // Beyond the extended range.
                      TRejectCase{"1E4999", "."}, TRejectCase{"-1E4933", "."}),
    ReadTestName<TRejectCase>);

// Reading and storing have separate limits. 1e400 fits the extended format and is read without
// error, and the overflow is raised only when it is stored as a double.
TEST(NumberFromText, ValuesBeyondTheDoubleRangeOverflowWhenStored) {
  for (const char* text : {"1e400", "-1e400", "1.8e308"}) {
    const TExtended value = NumberFromText(text, ".");
    // The reading is done outside EXPECT_THROW, so an exception from the reader itself would fail
    // the test.
    EXPECT_THROW(StoreDouble(value), EOverflow) << text;
  }
  EXPECT_EQ(StoreDouble(NumberFromText("1.7e308", ".")), 1.7e308);
  // Too small is not an error: a value below the double range is stored as zero, in contrast to
  // the overflow above.
  EXPECT_EQ(StoreDouble(NumberFromText("1e-400", ".")), 0.0);
}

// Expected is the complete text, including the separator given.
struct TWriteCase {
  double Value;
  const char* Separator;
  const char* Expected;
};

// Printed in hexadecimal because neighbouring doubles, such as 47 and 46.99999999999999, may look
// the same in short decimal form.
void PrintTo(const TWriteCase& c, std::ostream* os) {
  *os << std::hexfloat << c.Value << " with '" << c.Separator << "'";
}

// A case by its value's shortest digits, and its separator when that is not the point:
// "31_972789115646258", "4_7_with_comma".
std::string WriteCaseName(const ::testing::TestParamInfo<TWriteCase>& info) {
  std::string name = kelvaro::testing::NumberTestName(info.param.Value);
  // The string_view makes this a comparison of characters. Comparing the two char pointers would
  // compare addresses.
  if (std::string_view(info.param.Separator) != ".") {
    name += "_with_" + kelvaro::testing::TextTestName(info.param.Separator);
  }
  return name;
}

// Used by a positional and a scientific suite, which differ only in the size of their values.
class NumberToTextWrites : public ::testing::TestWithParam<TWriteCase> {};

TEST_P(NumberToTextWrites, TheGeneralFormat) {
  const auto& c = GetParam();
  EXPECT_EQ(NumberToText(c.Value, c.Separator), c.Expected);
}

// Computes 1 / (1/a + 1/b) in extended precision and rounds to a double once, at the end. Rounding
// after each step could change the last digits: 100 and 47 give 4700/147 = 31.97278911564625...,
// written as 31.9727891156463.
double Parallel(double a, double b) {
  return StoreDouble(TExtended::FromDouble(1.0) /
                     (TExtended::FromDouble(1.0) / TExtended::FromDouble(a) +
                      TExtended::FromDouble(1.0) / TExtended::FromDouble(b)));
}

// Digits are rounded to 15 and trailing zeros dropped, so 46.99999999999999 with its 16 digits
// becomes 47, and 0.1 + 0.2 becomes 0.3. Minus zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Positional, NumberToTextWrites,
    ::testing::Values(
        TWriteCase{0.0, ".", "0"}, TWriteCase{-0.0, ".", "0"}, TWriteCase{0.005, ".", "0.005"},
        TWriteCase{0.047, ".", "0.047"}, TWriteCase{4.7, ".", "4.7"}, TWriteCase{100, ".", "100"},
        TWriteCase{182000000, ".", "182000000"}, TWriteCase{-4.7, ".", "-4.7"},
        TWriteCase{Parallel(100, 47), ".", "31.9727891156463"},
        TWriteCase{Parallel(68, 33), ".", "22.2178217821782"},
        TWriteCase{46.99999999999999, ".", "47"}, TWriteCase{0.1 + 0.2, ".", "0.3"},
        TWriteCase{1.0 / 3, ".", "0.333333333333333"},
        TWriteCase{2.0 / 3, ".", "0.666666666666667"}, TWriteCase{0.0001, ".", "0.0001"},
        // Rounds up to 0.0001 and so is positional.
        TWriteCase{0.00009999999999999999, ".", "0.0001"},
        TWriteCase{999999999999999.0, ".", "999999999999999"},
        // The sixteenth digit is 5 only after rounding to 18 digits.
        TWriteCase{0x1.3c0ca428c61dep+0, ".", "1.23456789012391"}, TWriteCase{4.7, ",", "4,7"},
        TWriteCase{95.2380952380952, ",", "95,2380952380952"}),
    WriteCaseName);

// The stored parallel total of 150 and 300 is 100 exactly and writes as the whole number.
TEST(NumberText, AParallelTotalOfAWholeValueWritesAsTheWholeNumber) {
  // The exact total is 150 * 300 / 450 = 100, but 1/150 and 1/300 have no finite binary form, so
  // the result depends on how the roundings fall.
  EXPECT_EQ(NumberToText(Parallel(150, 300), "."), "100");
}

// The form is chosen after rounding: 999999999999999.5 has 15 digits before the point, rounds up
// to 1000000000000000 and is therefore written 1E15. The exponent has no plus sign and no leading
// zeros, and a single digit is written without the separator.
INSTANTIATE_TEST_SUITE_P(
    Scientific, NumberToTextWrites,
    ::testing::Values(TWriteCase{1e-5, ".", "1E-5"}, TWriteCase{1.5e20, ".", "1.5E20"},
                      TWriteCase{1e15, ".", "1E15"}, TWriteCase{999999999999999.5, ".", "1E15"},
                      TWriteCase{-2.5e-7, ".", "-2.5E-7"}, TWriteCase{1e300, ".", "1E300"},
                      TWriteCase{123456789012345678.0, ".", "1.23456789012346E17"},
                      TWriteCase{DBL_MAX, ".", "1.79769313486232E308"},
                      TWriteCase{0x1p-1074, ".", "4.94065645841247E-324"},
                      TWriteCase{1.5e20, ",", "1,5E20"}),
    WriteCaseName);

// The longest texts, with a one-byte and a two-byte separator, written in place: the text comes
// out whole and nothing is written beyond the room NumberTextRoom gives.
TEST(NumberText, TheLongestTextsFitTheRoomGiven) {
  // U+066B takes two bytes in UTF-8, so the room has to be counted in bytes. The value
  // -1.23456789012345e-300 needs 22 bytes with a point (sign, 15 digits, point, E-300) and 23 with
  // this separator. The positional -0.000123456789012345 comes close with 21.
  for (const std::string separator : {".", "\u066B"}) {
    for (const double value : {-1.23456789012345e-300, -0.000123456789012345, -123456789012345.6,
                               -0x1p-1074, 0x1p-1074, DBL_MAX, -DBL_MAX, 0.1}) {
      // One byte more than the room asked for, filled with '#', so that a write past the end shows
      // up in the last byte.
      std::string room(NumberTextRoom(separator) + 1, '#');
      // The writer returns the position after the text, and the length is taken from it and not
      // from a terminating zero.
      const char* end = WriteNumberText(room.data(), value, separator);
      EXPECT_EQ(std::string_view(room.data(), static_cast<std::size_t>(end - room.data())),
                NumberToText(value, separator))
          << value;
      // The marker lies just behind the room given, so it must still be there after the longest
      // text.
      EXPECT_EQ(room.back(), '#') << value;
    }
  }
}

TEST(NumberText, WrittenTotalsReadBackToTheSameDouble) {
  // What the grid shows for a total reads back as the same value whenever 15 digits suffice.
  for (const double value : {95.0, 4.3, 0.018, 1820000.0, 0.005, 47.0}) {
    // Two roundings happen on the way back, from decimal to extended and from extended to double,
    // and together they must restore the value.
    EXPECT_EQ(StoreDouble(NumberFromText(NumberToText(value, "."), ".")), value) << value;
  }
}

// Thousands are not grouped, and no separator is passed in, unlike for the other numbers.
TEST(IntegerToText, WritesPlainDecimals) {
  EXPECT_EQ(IntegerToText(0), "0");
  EXPECT_EQ(IntegerToText(49056), "49056");
  EXPECT_EQ(IntegerToText(-12), "-12");
}

// Has a name of its own because one message is empty and others are Japanese, which gives no
// usable test name.
struct TBoxCase {
  const char* Name;
  const char* Message;
  const char* Expected;
};

void PrintTo(const TBoxCase& c, std::ostream* os) { *os << '"' << c.Message << '"'; }

class ErrorBox : public ::testing::TestWithParam<TBoxCase> {};

// The message itself is never altered. The rule looks at its last character and either adds a full
// stop or doesn't.
TEST_P(ErrorBox, AppendsTheFullStopByTheLastCharacter) {
  EXPECT_EQ(ErrorBoxText(GetParam().Message), GetParam().Expected);
}

// In these cases a last character up to '.' in ASCII order (space, '!', ')', '-', '.') leaves the
// message as it is. One from '/' on, a letter or a Japanese character gets the full stop, so
// "why?" becomes "why?.". An empty message stays empty.
INSTANTIATE_TEST_SUITE_P(
    Rule, ErrorBox,
    ::testing::Values(TBoxCase{"Empty", "", ""}, TBoxCase{"Word", "done", "done."},
                      TBoxCase{"FullStop", "done.", "done."},
                      TBoxCase{"QuestionMark", "why?", "why?."}, TBoxCase{"Hyphen", "a-", "a-"},
                      TBoxCase{"ExclamationMark", "a!", "a!"},
                      TBoxCase{"Parenthesis", "(x)", "(x)"}, TBoxCase{"Slash", "a/", "a/."},
                      TBoxCase{"Space", "a ", "a "},
                      TBoxCase{"Japanese", "浮動小数点数のオーバーフロー",
                               "浮動小数点数のオーバーフロー."},
                      TBoxCase{"JapaneseAfterQuote", "'4.7K' は浮動小数点数ではありません",
                               "'4.7K' は浮動小数点数ではありません."}),
    [](const ::testing::TestParamInfo<TBoxCase>& param) { return std::string(param.param.Name); });

}  // namespace
}  // namespace kelvaro

namespace kelvaro {
namespace {

// The general format straight from the rule, on printf's correctly rounded 18 digits.
std::string ReferenceGeneralFormat(double value) {
  // Also catches -0.0, which compares equal to 0.0, so no minus is written for it.
  if (value == 0.0) return "0";
  char buffer[64];
  // The sign is left out here and added at the end, which keeps the positions in the buffer fixed:
  // the first digit at 0, the point at 1 and the other 17 digits from 2 on.
  std::snprintf(buffer, sizeof buffer, "%.17e", std::fabs(value));  // d.ddddddddddddddddde+XX
  // Joins the first digit and the 17 after the point to 18 digits, leaving out the point.
  std::string digits = std::string(1, buffer[0]) + std::string(buffer + 2, 17);
  // atoi takes the sign and the padding zero, so "-05" gives -5.
  int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
  // Looks at the sixteenth digit alone, and does so before the resize below cuts it off. The
  // digits have then been rounded twice, first to 18 and now to 15, which is part of the rule.
  const bool up = digits[15] >= '5';
  digits.resize(15);
  if (up) {
    // Carries the rounding leftwards: nines at the end become zeros until a smaller digit is found
    // or the digits run out.
    int i = 14;
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
      digits[static_cast<std::size_t>(i--)] = '0';
    // All 15 digits were nines. 999999999999999.5 becomes a 1 with 14 zeros, and its exponent goes
    // from 14 to 15, which moves it to the scientific form.
    if (i < 0) {
      digits = "1" + digits.substr(0, 14);
      ++exponent;
    } else {
      // For 46.99999999999999 the carry stops at the 6, giving 47 followed by zeros, which the
      // next loop removes.
      ++digits[static_cast<std::size_t>(i)];
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string text = value < 0 ? "-" : "";
  // Tested after the rounding, since a carry may have raised the exponent from -5 to -4 or from 14
  // to 15.
  if (exponent >= -4 && exponent < 15) {
    // For 0.005 the exponent is -3, so two zeros come between "0." and the digit 5.
    if (exponent < 0)
      return text + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    // The number of digits before the point: 1 for 4.7 with exponent 0, and 9 for 182000000 with
    // exponent 8.
    const auto integer = static_cast<std::size_t>(exponent + 1);
    // Gives back the zeros trimmed above: 182000000 is down to "182" and gets 9 - 3 = 6 of them. A
    // whole number has no point.
    if (digits.size() <= integer) return text + digits + std::string(integer - digits.size(), '0');
    return text + digits.substr(0, integer) + "." + digits.substr(integer);
  }
  text += digits.substr(0, 1);
  // A single digit stands without a point, as in 1E15.
  if (digits.size() > 1) text += "." + digits.substr(1);
  return text + "E" + std::to_string(exponent);
}

// Compares the writer with the reference on the numbers of the candidate sequences and on 600000
// random ones, two from each of the 300000 rounds.
TEST(NumberToText, EqualsTheRuleOnEveryCandidateAndOnRandomDoubles) {
  // Both ranges are listed, as they are separate candidate sequences.
  for (const bool low : {false, true}) {
    for (const TCombination& c : testing::CandidateList(low)) {
      for (const double v : {c.Total, c.ValueA})
        ASSERT_EQ(NumberToText(v, "."), ReferenceGeneralFormat(v)) << std::hexfloat << v;
    }
  }
  // A fixed seed repeats the same sequence of bits, so a failure can be reproduced.
  std::mt19937_64 random(15);
  std::uniform_real_distribution<double> decimalExponent(-30, 30);
  // The mask on the random bits clears the sign and the lowest bit of the exponent. The exponent
  // field can then never be all ones, so neither an infinity nor a NaN comes up.
  for (int i = 0; i < 300000; ++i) {
    // Doubles of every kind of bit pattern, and doubles near short decimals (where 18-digit
    // rounding and the sixteenth digit interact).
    const double any = std::bit_cast<double>(random() & 0x7fefffffffffffffULL);
    // Rounds a power of ten to six decimals and moves one double down for odd i or up for even i.
    // Powers too small for six decimals become zero, which then stays zero or turns into the
    // smallest positive double.
    const double near = std::nextafter(
        std::round(std::pow(10.0, decimalExponent(random)) * 1e6) / 1e6, (i % 2) ? 0.0 : 1e300);
    // The first value has its sign cleared by the mask, so the second is negated to cover the
    // minus sign.
    for (const double v : {any, -near}) {
      const std::string text = NumberToText(v, ".");
      ASSERT_EQ(text, ReferenceGeneralFormat(v)) << std::hexfloat << v;
      // Holds the room promised for this separator against the random values too, not just the
      // longest texts picked above.
      ASSERT_LE(text.size(), NumberTextRoom("."));
    }
  }
}

}  // namespace
}  // namespace kelvaro
