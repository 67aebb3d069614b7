// The digits of a double, shortest and to a given count, against what std::to_chars writes: the
// count's exact integer method must give the library's digits wherever it answers.

#include "arithmetic/double_digits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro {
namespace {

// Sign, digits, "e" and the exponent of the first digit: "-47e-3".
std::string DigitText(const TDoubleDigits& digits) {
  return std::string(digits.Negative ? "-" : "") +
         std::string(digits.Digits, static_cast<std::size_t>(digits.Count)) + "e" +
         std::to_string(digits.Exponent);
}

std::string DigitText(const TSignificantDigits& digits) {
  return std::to_string(digits.Digits) + "e" + std::to_string(digits.Exponent);
}

struct TDigitsCase {
  const char* Name;
  double Value;
  int Count;             // 0: the shortest digits
  const char* Expected;  // as DigitText writes them
};

void PrintTo(const TDigitsCase& c, std::ostream* os) {
  char text[32];
  const char* end = std::to_chars(std::begin(text), std::end(text), c.Value).ptr;
  *os << std::string_view(text, static_cast<std::size_t>(end - text));
  if (c.Count == 0)
    *os << " shortest";
  else
    *os << " to " << c.Count << (c.Count == 1 ? " digit" : " digits");
}

class DoubleDigitsTest : public ::testing::TestWithParam<TDigitsCase> {};

TEST_P(DoubleDigitsTest, AreTheDigitsAndTheExponentOfTheFirst) {
  const TDigitsCase& c = GetParam();
  EXPECT_EQ(c.Count == 0 ? DigitText(ShortestDigits(c.Value))
                         : DigitText(SignificantDigits(c.Value, c.Count)),
            c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DoubleDigitsTest,
    ::testing::Values(
        TDigitsCase{"Shortest_zero", 0, 0, "0e0"},
        TDigitsCase{"Shortest_minus_zero", -0.0, 0, "-0e0"},
        TDigitsCase{"Shortest_4_7", 4.7, 0, "47e0"}, TDigitsCase{"Shortest_4700", 4700, 0, "47e3"},
        TDigitsCase{"Shortest_minus_0_0047", -0.0047, 0, "-47e-3"},
        TDigitsCase{"Shortest_0_1_plus_0_2", 0.1 + 0.2, 0, "30000000000000004e-1"},
        TDigitsCase{"Shortest_smallest_subnormal", 0x1p-1074, 0, "5e-324"},
        TDigitsCase{"Shortest_largest", DBL_MAX, 0, "17976931348623157e308"},
        TDigitsCase{"Eighteen_of_one_third", 1.0 / 3, 18, "333333333333333315e-1"},
        // The sign is not part of the digits.
        TDigitsCase{"Eighteen_of_minus_4_7", -4.7, 18, "470000000000000018e0"},
        // 1.2345678901239049984...: the eighteenth digit rounds up to 5.
        TDigitsCase{"Eighteen_round_up_to_5", 0x1.3c0ca428c61dep+0, 18, "123456789012390500e0"},
        TDigitsCase{"Eighteen_of_zero", 0, 18, "0e0"},
        TDigitsCase{"Eighteen_of_the_largest", DBL_MAX, 18, "179769313486231571e308"},
        TDigitsCase{"Eighteen_of_a_subnormal", 0x1p-1074, 18, "494065645841246544e-324"},
        TDigitsCase{"Nineteen_of_2_to_the_60", 0x1p60, 19, "1152921504606846976e18"},
        // Ties go to the even digit: 2.5, 3.5 and 1.25 are exact.
        TDigitsCase{"One_of_2_5", 2.5, 1, "2e0"}, TDigitsCase{"One_of_3_5", 3.5, 1, "4e0"},
        TDigitsCase{"Two_of_1_25", 1.25, 2, "12e0"}, TDigitsCase{"Four_of_100", 100, 4, "1000e2"},
        // Rounding carries into a new first digit.
        TDigitsCase{"Three_of_9_9999", 9.9999, 3, "100e1"},
        // The double nearest 1e23 is 9.99999999999999916e22: below the power of ten it rounds to.
        TDigitsCase{"Sixteen_below_1e23", 1e23, 16, "9999999999999999e22"},
        TDigitsCase{"Fifteen_of_1e23", 1e23, 15, "100000000000000e23"}),
    [](const ::testing::TestParamInfo<TDigitsCase>& param) {
      return std::string(param.param.Name);
    });

// The digits and exponent of std::to_chars' scientific text of |value| with precision count - 1.
std::string LibraryDigits(double value, int count) {
  char text[64];
  const char* end = std::to_chars(std::begin(text), std::end(text), std::fabs(value),
                                  std::chars_format::scientific, count - 1)
                        .ptr;
  const std::string_view scientific(text, static_cast<std::size_t>(end - text));
  const std::size_t mark = scientific.find('e');
  std::string digits;
  for (const char c : scientific.substr(0, mark))
    if (c != '.') digits += c;
  // The integer has no leading zeros: zero's digits are "0".
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
  return digits + "e" + std::to_string(std::stoi(std::string(scientific.substr(mark + 1))));
}

// Doubles where the exact method decides: arbitrary bit patterns; integers times small powers of
// two, whose decimal expansions end early, so that some are ties at one count or another; and
// the neighbours of the powers of ten, where the guessed exponent is one off.
std::vector<double> GeneratedValues() {
  std::vector<double> values;
  std::mt19937_64 random(18);
  for (int i = 0; i < 40000; ++i)
    values.push_back(std::bit_cast<double>(random() & 0xFFEFFFFFFFFFFFFFu));  // finite, both signs
  for (int i = 0; i < 40000; ++i) {
    const auto integer = static_cast<double>(random() >> (11 + random() % 50));
    values.push_back(std::ldexp(integer, -static_cast<int>(random() % 80)));
  }
  for (int exponent = -30; exponent <= 40; ++exponent) {
    double near = std::pow(10.0, exponent);
    for (int step = 0; step < 3; ++step) near = std::nextafter(near, 0.0);
    for (int step = 0; step < 7; ++step, near = std::nextafter(near, INFINITY))
      values.push_back(near);
  }
  return values;
}

TEST(SignificantDigits, AreTheLibrarysScientificDigitsForEveryCount) {
  for (const double value : GeneratedValues()) {
    for (int count = 1; count <= TSignificantDigits::MostDigits; ++count)
      ASSERT_EQ(DigitText(SignificantDigits(value, count)), LibraryDigits(value, count))
          << std::hexfloat << value << " to " << count << " digits";
  }
}

// The shortest digits read back to the same double, sign included, and end in no zero.
TEST(ShortestDigits, ReadBackAndEndInNoZero) {
  for (const double value : GeneratedValues()) {
    const TDoubleDigits digits = ShortestDigits(value);
    std::string text = digits.Negative ? "-" : "";
    text += digits.Digits[0];
    text += '.';
    text.append(digits.Digits + 1, static_cast<std::size_t>(digits.Count - 1));
    text += 'e';
    text += std::to_string(digits.Exponent);
    double read = 0;
    std::from_chars(text.data(), text.data() + text.size(), read);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(value)) << text;
    ASSERT_TRUE(value == 0 || (digits.Digits[0] != '0' && digits.Digits[digits.Count - 1] != '0'))
        << text;
  }
}

}  // namespace
}  // namespace kelvaro
