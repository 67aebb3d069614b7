// The exact readers of the notations: the exact value of a text, and the same acceptance, messages
// and nearest doubles as the double readers over random texts.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "arithmetic/exact_decimal.h"
#include "notation/notation_decimal.h"
#include "notation/resistance_text.h"
#include "notation_test_support.h"

namespace kelvaro {
namespace {

// Checks the exact readers in two ways. A table pairs texts with the decimal each must give,
// written as sign, digits and exponent, and sends them through one parameterised test. Then random
// texts go to each exact reader and its double counterpart, and the two outcomes captured by
// ReadingOf must be equal. A separate case covers a range whose ends differ by less than doubles
// can tell.
struct TExactCase {
  // Becomes part of the test's name, where GoogleTest takes only letters, digits and underscores,
  // so a point in the text is written as an underscore.
  const char* Name;
  // Holding the reader in the case lets one table and one test body serve resistances, voltages,
  // ratios and percents.
  std::function<TExactDecimal(std::string_view)> Read;
  std::string Text;
  bool Negative;
  std::string Digits;  // the value is (-)Digits * 10^Exponent
  long long Exponent;

  // GoogleTest finds this by argument-dependent lookup and prints the text for a failing case;
  // without it the struct would be shown as raw bytes.
  friend void PrintTo(const TExactCase& reading, std::ostream* out) { *out << reading.Text; }
};

class ExactReadingTest : public testing::TestWithParam<TExactCase> {};

TEST_P(ExactReadingTest, IsTheDecimalTyped) {
  const TExactCase& reading = GetParam();
  // The table writes 470R as 470 * 10^0 but 00470 as 47 * 10^1, so trailing zeros must not affect
  // the comparison.
  const TExactDecimal expected =
      TExactDecimal::FromDigits(reading.Negative, reading.Digits, reading.Exponent);
  const TExactDecimal read = reading.Read(reading.Text);
  EXPECT_EQ(read, expected) << read.Text() << " against " << expected.Text();
}

// These wrappers give the readers the single-argument form that TExactCase::Read calls.
TExactDecimal Resistance(std::string_view text) { return ExactResistanceFromText(text); }
TExactDecimal Voltage(std::string_view text) { return ExactVoltageFromText(text); }
// This reader takes a second argument, which is fixed here so that it fits the same form.
TExactDecimal Ratio(std::string_view text) { return ExactDecimalFromText(text, "ratio"); }
TExactDecimal Percent(std::string_view text) { return ExactPercentFromText(text); }

// The exponent joins the decimals and the prefix: 4k7 is 4.7 * 10^3, so 47 * 10^2, and 4m7 is 47 *
// 10^-4. In 9007199254740.9930001k seven decimals give 10^-7 and the k gives 10^3, which leaves
// 10^-4.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExactReadingTest,
    testing::Values(TExactCase{"Rkm_4k7", Resistance, "4k7", false, "47", 2},
                    TExactCase{"Si_4_7k", Resistance, "4.7k", false, "47", 2},
                    TExactCase{"Rkm_0R47", Resistance, "0R47", false, "47", -2},
                    TExactCase{"Rkm_R47", Resistance, "R47", false, "47", -2},
                    TExactCase{"Rkm_470R", Resistance, "470R", false, "470", 0},
                    TExactCase{"Rkm_1G5", Resistance, "1G5", false, "15", 8},
                    TExactCase{"Rkm_4m7", Resistance, "4m7", false, "47", -4},
                    TExactCase{"Ohm_4k7", Resistance, "4k7\u03A9", false, "47", 2},
                    TExactCase{"Plain_00470", Resistance, "00470", false, "47", 1},
                    TExactCase{"Exponent_1e_300", Resistance, "1e-300", false, "1", -300},
                    // Beyond the double's digits: the text's value, not its double's.
                    TExactCase{"Tie_2p53_plus_1", Resistance, "9007199254740993", false,
                               "9007199254740993", 0},
                    TExactCase{"Beyond17Digits", Resistance, "9007199254740993.0000000001", false,
                               "90071992547409930000000001", -10},
                    TExactCase{"DoubleOf0_1", Resistance,
                               "0.1000000000000000055511151231257827021181583404541015625", false,
                               "1000000000000000055511151231257827021181583404541015625", -55},
                    TExactCase{"Si_ManyDigits", Resistance, "9007199254740.9930001k", false,
                               "90071992547409930001", -4},
                    TExactCase{"Volts_800mV", Voltage, "800mV", false, "8", -1},
                    TExactCase{"Volts_1_2kV", Voltage, "1.2kV", false, "12", 2},
                    TExactCase{"Volts_3_3", Voltage, "3.3", false, "33", -1},
                    TExactCase{"Volts_5e_1V", Voltage, "5e-1V", false, "5", -1},
                    TExactCase{"Ratio_Negative", Ratio, "-1.5", true, "15", -1},
                    TExactCase{"Ratio_Plus", Ratio, "+2", false, "2", 0},
                    // Its double is 0, its value is not.
                    TExactCase{"Ratio_BelowDoubles", Ratio, "1e-400", false, "1", -400},
                    TExactCase{"Percent_12_5", Percent, "12.5%", false, "125", -1},
                    TExactCase{"Percent_Negative", Percent, "-2", true, "2", 0},
                    TExactCase{"Percent_Fifty", Percent, "50", false, "5", 1}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST(ExactResistanceRange, EndsMayDifferBeyondTheirDoubles) {
  const TExactResistanceRange range = ExactResistanceRangeFromText("1.00000000000000000001..1");
  EXPECT_EQ(range.Min, TExactDecimal::FromDigits(false, "100000000000000000001", -20));
  EXPECT_EQ(range.Max, TExactDecimal::FromDigits(false, "1", 0));
  // The range is accepted although its lower end is above its upper end by 10^-20, so a caller of
  // the exact reader cannot rely on Min <= Max.
  EXPECT_GT(range.Min, range.Max);
  // The double reader sees 1.0 at both ends and accepts the text; the exact reader has to accept
  // the same texts.
  EXPECT_EQ(ResistanceRangeFromText("1.00000000000000000001..1").Min, 1.0);
}

// Random texts: pieces of every notation strung together, and well-formed numbers of many digits
// and exponents over and beyond the double range with the notations' suffixes.
class TRandomTexts {
 public:
  explicit TRandomTexts(std::uint64_t seed) : Random(seed) {}

  std::string Pieces() {
    static const std::vector<std::string> pieces = {
        "0", "1", "4", "7", "9", ".", "e", "E",  "-", "+", "k",      "K",   "m", "M",
        "G", "T", "R", "r", "V", "v", "%", "..", "x", " ", "\u03A9", "ohm", "5", "00"};
    std::string text;
    const int count = Between(1, 12);
    // Between includes both ends, so 27 is the last index of the 28 pieces and must change with
    // the list. Pieces are joined without regard to grammar: "4", "k", "7" makes a valid code,
    // "e", "+", "e" does not.
    for (int i = 0; i < count; ++i) text += pieces[static_cast<std::size_t>(Between(0, 27))];
    return text;
  }

  std::string Number() {
    // The empty suffix is listed three times so that 3 of 14 draws leave the number without a
    // unit.
    static const std::vector<std::string> suffixes = {"",  "",  "",   "k",  "M", "m",      "G",
                                                      "T", "V", "mV", "kV", "%", "\u03A9", "ohm"};
    std::string text;
    if (Between(0, 5) == 0) text += Between(0, 1) == 0 ? "-" : "+";
    // No digits at all is a possible draw, which gives texts such as ".5", a lone sign or even an
    // empty text.
    text += Digits(Between(0, 25));
    if (Between(0, 2) > 0) {
      text += '.';
      text += Digits(Between(1, 25));
    }
    const std::string suffix = suffixes[static_cast<std::size_t>(Between(0, 13))];
    if (Between(0, 2) == 0) {
      text += Between(0, 1) == 0 ? "e" : "E";
      if (Between(0, 1) == 0) text += Between(0, 1) == 0 ? "-" : "+";
      // Exponents up to 400 of either sign pass both ends of the double range, about 10^308 and
      // 10^-324. The suffix is still added below, so forms such as 5e-1V occur too.
      text += std::to_string(Between(0, 400));
    } else if (!suffix.empty() && Between(0, 3) == 0 && text.find('.') != std::string::npos) {
      // An RKM code: the letter in the place of the point.
      const char letters[] = {'R', 'k', 'M', 'm', 'G'};
      // The drawn suffix only opens this branch and is then dropped: 4.7 with suffix V may become
      // 4k7. Returning at once keeps a second unit off the end.
      text[text.find('.')] = letters[Between(0, 4)];
      return text;
    }
    text += suffix;
    return text;
  }

 private:
  // Both ends are included. The standard fixes the engine's output but not this distribution's, so
  // another standard library may draw other texts from the same seed.
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Random); }
  std::string Digits(int count) {
    std::string digits;
    // Leading zeros are allowed, and a count of 0 gives an empty string.
    for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + Between(0, 9));
    return digits;
  }

  std::mt19937_64 Random;
};

TEST(ExactReading, AgreesWithTheDoubleReadingOnRandomTexts) {
  TRandomTexts texts(0x5eed);
  int accepted = 0;
  for (int i = 0; i < 60000; ++i) {
    // One text in three is strung from pieces and two are built as numbers, so 20000 and 40000 of
    // the 60000.
    const std::string text = i % 3 == 0 ? texts.Pieces() : texts.Number();
    std::string range = texts.Number();
    // The range is built in separate statements because the order in which the operands of a
    // single + expression draw from the generator would be unspecified.
    range += "..";
    range += texts.Number();
    // Kept in a variable because it is both the reference for the exact reader and the basis of
    // the count below.
    const TReading resistance = ReadingOf([&] { return ResistanceFromText(text); });
    ASSERT_EQ(ReadingOf([&] { return ExactResistanceFromText(text); }), resistance) << text;
    // Each text goes to every reader whatever its unit, so a text such as 12V also tests that both
    // resistance readers treat a foreign suffix alike.
    ASSERT_EQ(ReadingOf([&] { return ExactVoltageFromText(text); }),
              ReadingOf([&] { return VoltageFromText(text); }))
        << text;
    // Both readers get the same second argument, so it cannot be the cause of a difference.
    ASSERT_EQ(ReadingOf([&] { return ExactDecimalFromText(text, "ratio"); }),
              ReadingOf([&] { return DecimalFromText(text, "ratio"); }))
        << text;
    ASSERT_EQ(ReadingOf([&] { return ExactPercentFromText(text); }),
              ReadingOf([&] { return PercentFromText(text); }))
        << text;
    ASSERT_EQ(ReadingOf([&] { return ExactResistanceRangeFromText(range); }),
              ReadingOf([&] { return ResistanceRangeFromText(range); }))
        << range;
    // Bits is empty when the reader refused the text. Only the resistance reading is counted.
    if (!resistance.Bits.empty()) ++accepted;
  }
  // Both kinds are well represented.
  EXPECT_GT(accepted, 10000);
  // With the floor above, this leaves more than 10000 texts on each side; readers that refused
  // everything would otherwise agree without testing any value.
  EXPECT_LT(accepted, 50000);
}

}  // namespace
}  // namespace kelvaro
