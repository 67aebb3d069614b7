/*
 * Checks the reading of resistances, ranges, voltages and powers from text, and the writing of
 * resistances in three notations. Resistances, ranges and voltages have two readers, one giving a
 * double and one an exact decimal, and the tests hold both to the same values, limits and error
 * messages. Accepted texts are compared with the double nearest to a plain decimal, and refused
 * ones with the full message. Towards the end the two directions meet: written values are read
 * back, and a large set of short texts is compared with a reference built on regular expressions.
 */
#include "notation/resistance_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "arithmetic/errors.h"
#include "notation_test_support.h"
#include "notation_text_check.h"
#include "search/e_series.h"
#include "test_name.h"

namespace kelvaro {
namespace {

// Shared by the resistance and the voltage suites, since both compare a notation with a plain
// decimal of the same value.
struct TReadCase {
  std::string Text;
  std::string Decimal;  // the exact value as a plain decimal text
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TReadCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const TReadCase& read, std::ostream* out) {
  *out << '"' << read.Text << "\" reads as " << read.Decimal;
}

// A reading case by its text: "4.7k" is named 4_7k.
std::string ReadCaseName(const ::testing::TestParamInfo<TReadCase>& read) {
  // GoogleTest takes only letters, digits and underscores in a case name and refuses duplicates
  // within a suite, so the text can't be used as it stands.
  return testing::TextTestName(read.param.Text);
}

// Carries nothing but the parameter. Several suites below instantiate it, one for each kind of
// notation.
class ResistanceFromTextTest : public ::testing::TestWithParam<TReadCase> {};

// A new accepted form needs just one more TReadCase in a suite below, and both readers are then
// held to it.
TEST_P(ResistanceFromTextTest, IsTheDoubleNearestTheExactValue) {
  // EXPECT_EQ compares the doubles exactly, so a reading that is off in the last bit fails. A
  // tolerance here would hide a rounding done twice.
  EXPECT_EQ(ResistanceFromText(GetParam().Text), ReadDecimal(GetParam().Decimal));
  // The exact reader keeps the decimal, and the rounding to a double comes last. It must therefore
  // land on the same double as the direct reading.
  EXPECT_EQ(ExactResistanceFromText(GetParam().Text).NearestDouble(),
            ReadDecimal(GetParam().Decimal));
}

// Doubles just above 2^53 = 9007199254740992 are 2 apart, so ...993 lies midway between ...992 and
// ...994, and a tail of 1e-10 is enough to decide it. The last case spells out the exact value of
// the double nearest 0.1 and has to come back as that double.
INSTANTIATE_TEST_SUITE_P(
    PlainNumbers, ResistanceFromTextTest,
    ::testing::Values(TReadCase{"4700", "4700"}, TReadCase{"4.7e3", "4700"},
                      TReadCase{"4.7E+3", "4700"}, TReadCase{"470e-3", "0.47"},
                      TReadCase{"0.47", "0.47"}, TReadCase{".47", "0.47"},
                      TReadCase{"1E6", "1000000"}, TReadCase{"00470", "470"},
                      // Beyond 17 digits: 2^53 + 1 is a tie and goes to even, a little more up.
                      TReadCase{"9007199254740993", "9007199254740992"},
                      TReadCase{"9007199254740993.0000000001", "9007199254740994"},
                      TReadCase{"0.1000000000000000055511151231257827021181583404541015625",
                                "0.1"}),
    ReadCaseName);

// Case matters for m and M (470m is 0.47, 2.2M is 2200000) but not for k and K. In the long cases
// 9007199254740.993k is exactly 9007199254740993, the tie again. Rounding the number first and
// multiplying by 1000 afterwards would round twice and could miss the expected neighbour.
INSTANTIATE_TEST_SUITE_P(
    SiPrefixes, ResistanceFromTextTest,
    ::testing::Values(TReadCase{"4.7k", "4700"}, TReadCase{"4.7K", "4700"},
                      TReadCase{"2.2M", "2200000"}, TReadCase{"470m", "0.47"},
                      TReadCase{"1G", "1e9"}, TReadCase{"1.5T", "1.5e12"},
                      TReadCase{"0.1m", "0.0001"}, TReadCase{".5k", "500"},
                      // The prefix moves the point in the decimal text: no rounding on the way.
                      TReadCase{"9007199254740.993k", "9007199254740992"},
                      TReadCase{"9007199254740.9930001k", "9007199254740994"},
                      TReadCase{"1.87k", "1870"}, TReadCase{"3.09M", "3090000"}),
    ReadCaseName);

// The letter stands where the point would be and also gives the scale: 4k7 is 4.7 times 1000, and
// 4m7 is 4.7 thousandths, 0.0047. Digits may be absent before the letter (R47 is 0.47) or after it
// (470R is 470). The last case is the tie at 2^53 + 1 once more, now with the letter inside the
// digits.
INSTANTIATE_TEST_SUITE_P(RkmCodes, ResistanceFromTextTest,
                         ::testing::Values(TReadCase{"4k7", "4700"}, TReadCase{"4K7", "4700"},
                                           TReadCase{"2M2", "2200000"}, TReadCase{"0R47", "0.47"},
                                           TReadCase{"R47", "0.47"}, TReadCase{"r47", "0.47"},
                                           TReadCase{"470R", "470"}, TReadCase{"1G5", "1.5e9"},
                                           TReadCase{"4m7", "0.0047"}, TReadCase{"47m", "0.047"},
                                           TReadCase{"1T2", "1.2e12"}, TReadCase{"4k", "4000"},
                                           TReadCase{"1R0", "1"}, TReadCase{"1k87", "1870"},
                                           TReadCase{"9007199254740k993", "9007199254740992"}),
                         ReadCaseName);

// U+03A9 is the Greek capital omega and U+2126 the ohm sign. They look alike but are different
// bytes in UTF-8, so both need a case. The unit may follow an RKM code, a prefix, a plain number
// or an exponent.
INSTANTIATE_TEST_SUITE_P(OhmUnits, ResistanceFromTextTest,
                         ::testing::Values(TReadCase{"4k7\u03A9", "4700"},
                                           TReadCase{"4.7k\u03A9", "4700"},
                                           TReadCase{"4k7\u2126", "4700"},
                                           TReadCase{"470ohm", "470"}, TReadCase{"470Ohm", "470"},
                                           TReadCase{"470OHM", "470"}, TReadCase{"R47ohm", "0.47"},
                                           TReadCase{"1e3\u03A9", "1000"},
                                           TReadCase{"100\u03A9", "100"}),
                         ReadCaseName);

// The tail of the message for a malformed resistance. It begins with the colon, so the tests
// append it straight after "is not a resistance". A change to the accepted forms has to be made
// here and in the reader's message together.
const std::string ResistanceForms =
    ": write a number (4700, 4.7e3, 0.47), a number with one of the prefixes m k M G T (470m, "
    "4.7k, 2.2M) or RKM code with the letter for the point (4k7, 2M2, R47, 470R), optionally "
    "followed by Ω or ohm";

// The parameter is a std::string and not a char pointer, so that a text may contain a zero byte.
class ResistanceRejectedTest : public ::testing::TestWithParam<std::string> {};

// These texts are malformed. Well-formed texts with a zero or negative value get a different
// message, tested further down.
TEST_P(ResistanceRejectedTest, ShowsTheAcceptedForms) {
  // The whole message is compared, so the offending text and the list of accepted forms are both
  // fixed by this test.
  EXPECT_EQ(NotationMessage([] { ResistanceFromText(GetParam()); }),
            QuotedText(GetParam()) + " is not a resistance" + ResistanceForms);
  // A caller may swap the double reader for the exact one without its users seeing another
  // message.
  EXPECT_EQ(NotationMessage([] { ExactResistanceFromText(GetParam()); }),
            QuotedText(GetParam()) + " is not a resistance" + ResistanceForms);
}

// Several texts are near misses of accepted ones: 470R is read but 4.7R is not, because R already
// marks the point, and 1e3 is read but 1e3k is not, because an exponent and a prefix don't
// combine. The zero-byte case passes its length of 4 explicitly. Without it the string would end
// at the zero byte and become the valid 4k7.
INSTANTIATE_TEST_SUITE_P(NotResistances, ResistanceRejectedTest,
                         ::testing::Values("4k7k", "k", "1e3k", "4,7k", "", " 4k7", "4k7 ", "4 k7",
                                           "4.7R", "4.7.1", "47.", "4k.7", "Ω", "ohm", "4k7Ωohm",
                                           "4kk", "4.7kk", "1e", "1e+", "e3", "+4k7", "4x7", "0x10",
                                           "inf", "nan", "1e3m", "4M7k", "R", "RR47", "4R7R", "4u7",
                                           "4.7µ", "4k7ohms", "4k7\u03A9\u03A9",
                                           std::string("4k7\0", 4), "--4k7", "4k-7"),
                         [](const auto& text) { return testing::TextTestName(text.param); });

// These texts are well formed but their value isn't a resistance, so the message states the rule
// instead of listing the forms. A leading minus is thus recognised as a sign: -4k7 ends up here,
// while --4k7 is malformed.
TEST(ResistanceFromText, RejectsZeroAndNegativeValues) {
  for (const std::string text : {"0", "0R", "0.0", "0k0", "-4k7", "-0", "-470m", "0e5"}) {
    // The text is quoted as typed, so 0k0 and 0e5 appear in the message and not as a bare 0.
    EXPECT_EQ(NotationMessage([&] { ResistanceFromText(text); }),
              "'" + text + "' is not a resistance: a resistance is greater than zero");
    // The exact reader could tell zero without rounding, yet it has to refuse these texts in the
    // same words.
    EXPECT_EQ(NotationMessage([&] { ExactResistanceFromText(text); }),
              "'" + text + "' is not a resistance: a resistance is greater than zero");
  }
}

// The limits lie close to the ends of the double range. 1.8e308 is just above the largest double,
// about 1.7977e308. 2e-324 is less than half of the smallest positive double, about 4.94e-324, and
// would round to zero. The exponents with twenty digits don't fit a 64-bit integer, so they also
// test that the exponent doesn't wrap round to a small one.
TEST(ResistanceFromText, RejectsValuesBeyondTheDoubleRange) {
  for (const std::string text : {"1e400", "1e-400", "1e99999999999999999999", "1.8e308", "2e-324",
                                 "1e-99999999999999999999"}) {
    // A value too small is reported like one too large. It must not come back as zero, which would
    // break the rule that a resistance is greater than zero.
    EXPECT_EQ(NotationMessage([&] { ResistanceFromText(text); }),
              "'" + text + "' is beyond the range of numbers");
    // The exact reader keeps to the double range as well, so a value it accepts has a finite,
    // positive nearest double.
    EXPECT_EQ(NotationMessage([&] { ExactResistanceFromText(text); }),
              "'" + text + "' is beyond the range of numbers");
  }
  // The largest finite double itself is still accepted.
  EXPECT_EQ(ResistanceFromText("1.7976931348623157e308"), 1.7976931348623157e308);
  // 4.9e-324 isn't exactly a double, but the nearest one is the smallest positive double, so it is
  // read and not refused.
  EXPECT_EQ(ResistanceFromText("4.9e-324"), 4.9e-324);
}

// One range text with the doubles expected for its two ends.
struct TRangeCase {
  std::string Text;
  double Min;
  double Max;
};

void PrintTo(const TRangeCase& range, std::ostream* out) { *out << '"' << range.Text << '"'; }

// Holds accepted ranges. The refused ones are in plain tests below, since their messages differ
// from case to case.
class ResistanceRangeTest : public ::testing::TestWithParam<TRangeCase> {};

// Reads the text twice, as doubles and as exact decimals, and expects the same ends from both.
TEST_P(ResistanceRangeTest, ReadsBothEnds) {
  const TResistanceRange range = ResistanceRangeFromText(GetParam().Text);
  EXPECT_EQ(range.Min, GetParam().Min);
  EXPECT_EQ(range.Max, GetParam().Max);
  // The exact ends are rounded only here, for the comparison with the expected doubles.
  const TExactResistanceRange exact = ExactResistanceRangeFromText(GetParam().Text);
  EXPECT_EQ(exact.Min.NearestDouble(), GetParam().Min);
  EXPECT_EQ(exact.Max.NearestDouble(), GetParam().Max);
}

// The ends may use different notations (4m7..0R47), and equal ends are a valid range of one value
// (4k7..4k7). The cases .5..1.5 and R1..1G put a decimal point or its letter near the separator,
// which the reader has to tell apart from the two dots.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ResistanceRangeTest,
    ::testing::Values(TRangeCase{"1..10M", 1, 1e7}, TRangeCase{"4k7..4k7", 4700, 4700},
                      TRangeCase{"R1..1G", 0.1, 1e9}, TRangeCase{"4m7..0R47", 0.0047, 0.47},
                      TRangeCase{".5..1.5", 0.5, 1.5}, TRangeCase{"1e3..1e4\u03A9", 1000, 10000}),
    [](const auto& range) {
      // "1..10M" is named 1_to_10M.
      const std::string& text = range.param.Text;
      // The first ".." divides the text: in ".5..1.5" it is at index 2, which leaves ".5" before
      // it and "1.5" after it. The cases above all contain it, and the name relies on that.
      const std::size_t dots = text.find("..");
      return testing::TextTestName(text.substr(0, dots)) + "_to_" +
             testing::TextTestName(text.substr(dots + 2));
    });

// A text may fail because it has no usable separator or because one of its ends is not a
// resistance. The test accepts either message and so leaves open which check comes first.
TEST(ResistanceRangeFromText, RejectsTextsThatAreNotARange) {
  for (const std::string text : {"", "..", "1..", "..10M", "1...10", "1-10", "10M", "1 .. 10"}) {
    // Kept in a variable because the exact reader is compared with this very message below.
    const std::string message = NotationMessage([&] { ResistanceRangeFromText(text); });
    EXPECT_TRUE(message == "'" + text +
                               "' is not a range: write MIN..MAX, both in resistance notation "
                               "(1..10M)" ||
                message.find("is not a resistance") != std::string::npos)
        << text << ": " << message;
    // Whichever of the two messages the double reader chose, the exact reader has to choose the
    // same.
    EXPECT_EQ(NotationMessage([&] { ExactResistanceRangeFromText(text); }), message) << text;
  }
}

// Compares the outcomes of the two readers directly, without naming a message. In 1k..999 the ends
// are inverted by a single ohm, 1000 against 999, although the number written first looks smaller.
TEST(ResistanceRangeFromText, ExactReadingRejectsWhatTheDoubleReadingRejects) {
  for (const std::string text : {"10M..1", "0..10", "-1..10", "1..10M..20M", "1k..999"})
    EXPECT_EQ(ReadingOf([&] { return ExactResistanceRangeFromText(text); }),
              ReadingOf([&] { return ResistanceRangeFromText(text); }))
        << text;
}

// Equal ends are allowed, so the refusal needs MIN to be strictly greater. A bad end is reported
// alone, as '0' and not as '0..10', while an inverted pair is reported with the whole text.
TEST(ResistanceRangeFromText, RejectsInvertedAndNonPositiveRanges) {
  EXPECT_EQ(NotationMessage([] { ResistanceRangeFromText("10M..1"); }),
            "'10M..1' is not a range: its MIN is greater than its MAX");
  EXPECT_EQ(NotationMessage([] { ResistanceRangeFromText("0..10"); }),
            "'0' is not a resistance: a resistance is greater than zero");
  EXPECT_EQ(NotationMessage([] { ResistanceRangeFromText("-1..10"); }),
            "'-1' is not a resistance: a resistance is greater than zero");
  // The split is at the first "..", which leaves 10M..20M as the MAX. That is then refused as a
  // resistance, and its message lists the accepted forms.
  EXPECT_EQ(NotationMessage([] { ResistanceRangeFromText("1..10M..20M"); }),
            "'10M..20M' is not a resistance" + ResistanceForms);
}

// A fixture of its own, though the parameter type is the same, so the voltage cases never run
// through the resistance readers.
class VoltageFromTextTest : public ::testing::TestWithParam<TReadCase> {};

// Same contract as for resistances: the nearest double, and the same double from the exact
// reading.
TEST_P(VoltageFromTextTest, IsTheDoubleNearestTheExactValue) {
  EXPECT_EQ(VoltageFromText(GetParam().Text), ReadDecimal(GetParam().Decimal));
  EXPECT_EQ(ExactVoltageFromText(GetParam().Text).NearestDouble(), ReadDecimal(GetParam().Decimal));
}

// The unit is optional, and V and K are taken in either case. In 3V3 the V stands for the point,
// as the letter does in an RKM code. An exponent may precede a bare V (5e-1V is 0.5) but not a
// prefixed one, see 1e3mV below.
INSTANTIATE_TEST_SUITE_P(Voltages, VoltageFromTextTest,
                         ::testing::Values(TReadCase{"3.3", "3.3"}, TReadCase{"3.3V", "3.3"},
                                           TReadCase{"3.3v", "3.3"}, TReadCase{"800mV", "0.8"},
                                           TReadCase{"1.2kV", "1200"}, TReadCase{"1.2KV", "1200"},
                                           TReadCase{"5e-1V", "0.5"}, TReadCase{"12", "12"},
                                           TReadCase{".8V", "0.8"}, TReadCase{"0.8V", "0.8"},
                                           TReadCase{"1.25mV", "0.00125"}, TReadCase{"3V3", "3.3"},
                                           TReadCase{"3v3", "3.3"}, TReadCase{"0V8", "0.8"},
                                           TReadCase{"12V", "12"}, TReadCase{"1.8V", "1.8"},
                                           TReadCase{"1800mV", "1.8"}, TReadCase{"1V25", "1.25"},
                                           TReadCase{"12V0", "12"}),
                         ReadCaseName);

// A prefix counts only together with V, so 3.3m and 3.3k are refused although they are valid
// resistances. The V can stand for the point only between digits (V3 fails), and it can't be
// combined with a second unit, a prefix or an exponent (3V3V, 3k3V, 3V3e1).
TEST(VoltageFromText, RejectsOtherFormsShowingTheAcceptedOnes) {
  for (const std::string text :
       {"3,3V", "3.3 V", "V", "mV", "1e3mV", "3.3MV", "3.3VV", "", "3.3m", "3.3k", "3.3Ω", "+-3",
        "V3", "3V3V", "3.3V3", "3V3e1", "3m3V", "3k3V", "3V+3"}) {
    EXPECT_EQ(
        NotationMessage([&] { VoltageFromText(text); }),
        "'" + text +
            "' is not a voltage: write a decimal number with '.' as the point and an "
            "optional V, mV or kV (3.3, 3.3V, 800mV, 1.2kV), or the V for the point (3V3, 0V8)");
    // Compared with the double reader's message, which the check above has already pinned to the
    // full text.
    EXPECT_EQ(NotationMessage([&] { ExactVoltageFromText(text); }),
              NotationMessage([&] { VoltageFromText(text); }));
  }
}

// Zero and negative voltages are refused in each accepted form, including the one with V for the
// point (0V0, -3V3), with the rule as the message.
TEST(VoltageFromText, RejectsZeroAndNegativeVoltages) {
  for (const std::string text : {"0", "0V", "-5V", "-0.8", "0mV", "0V0", "00V000", "-3V3"}) {
    EXPECT_EQ(NotationMessage([&] { VoltageFromText(text); }),
              "'" + text + "' is not a voltage: a voltage is greater than zero");
    EXPECT_EQ(NotationMessage([&] { ExactVoltageFromText(text); }),
              "'" + text + "' is not a voltage: a voltage is greater than zero");
  }
}

// A power: watts, or milliwatts with mW; exactly the decimal typed.
TEST(ExactPowerFromText, ReadsWattsAndMilliwatts) {
  // The expected value is Digits times ten to the Exponent. 62.5mW is 62.5 thousandths of a watt,
  // 0.0625, hence 625 and -4. Writing it this way keeps binary rounding out of the expectation.
  const struct {
    const char* Text;
    const char* Digits;
    long long Exponent;
  } cases[] = {{"0.25", "25", -2},    {"0.25W", "25", -2}, {"0.25w", "25", -2},
               {"250mW", "25", -2},   {"1W", "1", 0},      {"1.5e-2", "15", -3},
               {"1.5e-2W", "15", -3}, {".1W", "1", -1},    {"62.5mW", "625", -4}};
  for (const auto& power : cases) {
    // No double is involved on either side, so this is equality of the decimals themselves.
    EXPECT_EQ(ExactPowerFromText(power.Text),
              TExactDecimal::FromDigits(false, power.Digits, power.Exponent))
        << power.Text;
  }
}

// Fractions, kilowatts and a comma for the point are not accepted, and neither is an exponent
// together with mW, the same limit as for mV.
TEST(ExactPowerFromText, RejectsOtherFormsAndNonPositivePowers) {
  for (const std::string text : {"", "W", "mW", "1/4W", "0.25 W", "0,25W", "1e3mW", "0.25kW",
                                 "0.25WW", "0.25V", "quarter"}) {
    EXPECT_EQ(NotationMessage([&] { ExactPowerFromText(text); }),
              "'" + text +
                  "' is not a power: write a decimal number with '.' as the point and an "
                  "optional W or mW (0.25, 0.25W, 250mW)");
  }
  // Well-formed powers that aren't positive get the rule as their message, not the list of forms.
  for (const std::string text : {"0", "0W", "-1W", "0mW"}) {
    EXPECT_EQ(NotationMessage([&] { ExactPowerFromText(text); }),
              "'" + text + "' is not a power: a power is greater than zero");
  }
  // The power is kept as an exact decimal, but its size is still held to the range of numbers.
  EXPECT_EQ(NotationMessage([] { ExactPowerFromText("1e400W"); }),
            "'1e400W' is beyond the range of numbers");
}

// Names match exactly: capitals and a trailing space are refused, so a caller has to trim and
// lower the text itself.
TEST(ResistanceUnitsFromName, ReadsTheThreeNames) {
  EXPECT_EQ(ResistanceUnitsFromName("si"), TResistanceUnits::Si);
  EXPECT_EQ(ResistanceUnitsFromName("rkm"), TResistanceUnits::Rkm);
  EXPECT_EQ(ResistanceUnitsFromName("plain"), TResistanceUnits::Plain);
  for (const std::string text : {"", "SI", "RKM", "si ", "iec"})
    EXPECT_EQ(NotationMessage([&] { ResistanceUnitsFromName(text); }),
              "'" + text + "' is not a notation: write si, rkm or plain");
}

// One value with the text expected in each of the three notations.
struct TWriteCase {
  double Value;
  std::string Si;
  std::string Rkm;
  std::string Plain;
};

// The plain text identifies the value in a failure message.
void PrintTo(const TWriteCase& write, std::ostream* out) { *out << write.Plain; }

class ResistanceToTextTest : public ::testing::TestWithParam<TWriteCase> {};

// The three notations are checked independently, so a failure in one still shows the results of
// the others.
TEST_P(ResistanceToTextTest, WritesEachNotation) {
  const TWriteCase& write = GetParam();
  EXPECT_EQ(ResistanceToText(write.Value, TResistanceUnits::Si), write.Si);
  EXPECT_EQ(ResistanceToText(write.Value, TResistanceUnits::Rkm), write.Rkm);
  EXPECT_EQ(ResistanceToText(write.Value, TResistanceUnits::Plain), write.Plain);
}

// Si and Rkm part below one ohm: 0.1 is 100m in Si but R1 in Rkm, while 0.047 is 47m in both.
// Prefixes are used from 0.001 (1m) up to 999.5e12 (999.5T). At 5e-4 and at 1e15 the three
// notations fall back to the same text.
INSTANTIATE_TEST_SUITE_P(
    Values, ResistanceToTextTest,
    ::testing::Values(
        TWriteCase{0.47, "470m", "R47", "0.47"}, TWriteCase{4700, "4.7k", "4k7", "4700"},
        TWriteCase{2.2e6, "2.2M", "2M2", "2200000"}, TWriteCase{100, "100", "100R", "100"},
        TWriteCase{1, "1", "1R", "1"}, TWriteCase{999.9, "999.9", "999R9", "999.9"},
        TWriteCase{0.0047, "4.7m", "4m7", "0.0047"}, TWriteCase{0.047, "47m", "47m", "0.047"},
        TWriteCase{0.1, "100m", "R1", "0.1"}, TWriteCase{0.12345, "123.45m", "R12345", "0.12345"},
        TWriteCase{0.001, "1m", "1m", "0.001"}, TWriteCase{10000, "10k", "10k", "10000"},
        TWriteCase{1870, "1.87k", "1k87", "1870"}, TWriteCase{1e9, "1G", "1G", "1000000000"},
        TWriteCase{1.5e9, "1.5G", "1G5", "1500000000"},
        TWriteCase{4.99e12, "4.99T", "4T99", "4990000000000"},
        TWriteCase{999.5e12, "999.5T", "999T5", "999500000000000"},
        // Outside the prefixes: the shortest text.
        TWriteCase{1e15, "1e+15", "1e+15", "1e+15"}, TWriteCase{5e-4, "0.0005", "0.0005", "0.0005"},
        TWriteCase{1e-5, "1e-05", "1e-05", "1e-05"},
        // Shortest digits, the point moved: 0.1 + 0.2 is not 0.3.
        TWriteCase{0.1 + 0.2, "300.00000000000004m", "R30000000000000004", "0.30000000000000004"}),
    // Named by the RKM text: 4k7, R47, 1e_plus_15.
    [](const auto& write) { return testing::TextTestName(write.param.Rkm); });

// Every E192 value over the decades an engineer uses, and every E24 value far beyond them, read
// back from each notation as the same double.
TEST(ResistanceText, EverySeriesValueReadsBackFromEachNotation) {
  // The second span reaches far outside the prefixes, so it also covers the fallback texts with an
  // exponent, such as those for 1e-30 or 1e30.
  const std::pair<TSeries, std::pair<double, double>> spans[] = {{TSeries::E192, {1e-2, 1e9}},
                                                                 {TSeries::E24, {1e-30, 1e30}}};
  for (const auto& [series, range] : spans)
    for (const double value : SeriesValues(series, range.first, range.second))
      for (const TResistanceUnits units :
           {TResistanceUnits::Si, TResistanceUnits::Rkm, TResistanceUnits::Plain}) {
        // The writer gives the shortest digits that identify the double, so reading them back must
        // return it bit for bit in all three notations.
        const std::string text = ResistanceToText(value, units);
        // ASSERT stops at the first mismatch. One wrong rule would otherwise fail for thousands of
        // values.
        ASSERT_EQ(ResistanceFromText(text), value) << text;
        ASSERT_EQ(ExactResistanceFromText(text).NearestDouble(), value) << text;
      }
}

// Builds the texts of up to four pieces and compares the reader with the reference on each. With
// 17 pieces that makes 1 + 17 + 289 + 4913 + 83521 = 88741 texts. Adding a piece multiplies the
// longest group, so the run time grows quickly.
TEST(ResistanceFromText, AgreesWithTheRegularExpressionsOnEveryShortText) {
  const std::vector<std::string> pieces = {"0", "4", "7", ".", "e", "-", "+",      "k",  "K",
                                           "m", "M", "R", "G", "x", ",", "\u03A9", "ohm"};
  std::vector<std::string> texts = {""};
  // Grows the list one piece at a time. The texts between begin and end are those made in the
  // previous round, and only they are extended, so a text isn't built twice.
  for (std::size_t length = 0, begin = 0; length < 4; ++length) {
    const std::size_t end = texts.size();
    // Goes by index and up to a fixed end, because push_back may move the elements and lengthens
    // the list during the loop.
    for (std::size_t i = begin; i < end; ++i)
      for (const std::string& piece : pieces) texts.push_back(texts[i] + piece);
    // The next round starts at the texts this one added.
    begin = end;
  }
  int accepted = 0;
  for (const std::string& text : texts) {
    // The notation as regular expressions, and the value of the decimal text they describe.
    const reference::TReading reading = reference::ReferenceResistance(text);
    // The reference tells several kinds of outcome apart. Here anything but a value counts as a
    // refusal, an empty optional.
    const std::optional<double> expected = reading.Kind == reference::TReadingKind::Value
                                               ? std::optional(reading.Value)
                                               : std::nullopt;
    // Stays empty when the reader throws, which makes a refusal comparable with the reference.
    std::optional<double> read;
    try {
      // Only ENotationError counts as a refusal. Another exception would leave the test body and
      // fail the test.
      read = ResistanceFromText(text);
    } catch (const ENotationError&) {
    }
    // Covers both directions: a text accepted wrongly and one refused wrongly both make the
    // optionals differ.
    ASSERT_EQ(read, expected) << "'" << text << "'";
    // The outcome of the exact reader must match too, for accepted and refused texts alike.
    ASSERT_EQ(ReadingOf([&] { return ExactResistanceFromText(text); }),
              ReadingOf([&] { return ResistanceFromText(text); }))
        << "'" << text << "'";
    if (read) ++accepted;
  }
  // Both kinds are well represented: thousands of texts accepted, most rejected.
  EXPECT_GT(accepted, 1000);
  // With 88741 texts the limit is 44370. The two bounds guard against a comparison that passes
  // because reader and reference refuse, or accept, nearly everything.
  EXPECT_LT(accepted, static_cast<int>(texts.size()) / 2);
}

// What the string already holds has to stay, so a caller can build a formula piece by piece in one
// string.
TEST(ResistanceText, AppendsToTheText) {
  std::string text = "(10k || ";
  AppendResistanceText(text, 15000, TResistanceUnits::Si);
  EXPECT_EQ(text, "(10k || 15k");
}

}  // namespace
}  // namespace kelvaro
