/*
 * Checks the exact decimal type: a sign, a big-integer significand and a power of ten. Fixed cases
 * cover how values are normalised, ordered and rounded to a double, mostly at the edges. Random
 * tests then compare the ordering with plain big-integer arithmetic and the rounding with
 * std::from_chars. Their generators have fixed seeds.
 */
#include "arithmetic/exact_decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "arithmetic/errors.h"

namespace kelvaro {
namespace {

struct TDigitsCase {
  const char* Name;
  bool Negative;
  std::string Digits;
  long long Exponent;
  std::string Text;  // normalised: significand without trailing zeros, and its exponent
  // The power of ten of the leading digit: 47e2 is 4700, so 3. For zero it is not checked.
  long long Decade;

  friend void PrintTo(const TDigitsCase& digits, std::ostream* out) { *out << digits.Name; }
};

// The digits as an integer (cpp_int would read a leading zero as an octal prefix).
TBigInteger IntegerOf(std::string_view digits) {
  while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
  return digits.empty() ? TBigInteger(0) : TBigInteger(std::string(digits));
}

class ExactDecimalFromDigitsTest : public testing::TestWithParam<TDigitsCase> {};

// Builds the same value from digits and from an integer; both ways must end in the same text. The
// integer is never negative, as the sign is passed separately.
TEST_P(ExactDecimalFromDigitsTest, NormalisesTheValue) {
  const TDigitsCase& digits = GetParam();
  const TExactDecimal decimal =
      TExactDecimal::FromDigits(digits.Negative, digits.Digits, digits.Exponent);
  EXPECT_EQ(decimal.Text(), digits.Text);
  if (!decimal.IsZero()) {
    EXPECT_EQ(decimal.Decade(), digits.Decade);
  }
  // The same value from its significand as an integer.
  EXPECT_EQ(TExactDecimal(digits.Negative, IntegerOf(digits.Digits), digits.Exponent).Text(),
            digits.Text);
}

// An empty digit string counts as zero, and a negative zero keeps its sign in the text although it
// compares equal to zero.
INSTANTIATE_TEST_SUITE_P(
    Decimals, ExactDecimalFromDigitsTest,
    testing::Values(TDigitsCase{"Plain4k7", false, "47", 2, "47e2", 3},
                    TDigitsCase{"TrailingZeros", false, "4700", 0, "47e2", 3},
                    TDigitsCase{"LeadingZeros", false, "00047", -2, "47e-2", -1},
                    TDigitsCase{"E192_1_02", false, "102", -2, "102e-2", 0},
                    TDigitsCase{"Negative", true, "15", -1, "-15e-1", 0},
                    TDigitsCase{"Zero", false, "000", 7, "0", 0},
                    TDigitsCase{"NoDigits", false, "", 3, "0", 0},
                    TDigitsCase{"NegativeZero", true, "0", 0, "-0", 0},
                    TDigitsCase{"Beyond64Bits", false, "100000000000000005551115123125782702", -35,
                                "100000000000000005551115123125782702e-35", 0},
                    TDigitsCase{"ManyZerosBeyond64Bits", false, "1000000000000000000000000", 0,
                                "1e24", 24}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST(ExactDecimal, RejectsANegativeSignificand) {
  EXPECT_THROW(TExactDecimal(false, -1, 0), Exception);
}

TEST(ExactDecimal, Significand64OnlyWhenItFits) {
  // This is 2^64 - 1, the largest value that fits. The next check uses 2^64 + 1, which must give
  // nullopt and not a wrapped number.
  EXPECT_EQ(TExactDecimal::FromDigits(false, "18446744073709551615", 0).Significand64(),
            std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(TExactDecimal::FromDigits(false, "18446744073709551617", 0).Significand64(),
            std::nullopt);
}

struct TOrderCase {
  const char* Name;
  TExactDecimal A;
  TExactDecimal B;
  // How A stands to B, so "less" means A is below B.
  std::strong_ordering Order;

  friend void PrintTo(const TOrderCase& order, std::ostream* out) { *out << order.Name; }
};

TExactDecimal D(bool negative, const char* digits, long long exponent) {
  return TExactDecimal::FromDigits(negative, digits, exponent);
}

class ExactDecimalOrderTest : public testing::TestWithParam<TOrderCase> {};

TEST_P(ExactDecimalOrderTest, ComparesTheExactValues) {
  const TOrderCase& order = GetParam();
  EXPECT_EQ(order.A <=> order.B, order.Order) << order.A.Text() << " vs " << order.B.Text();
  // Putting 0 on the left reverses an ordering, so this asks that swapping the operands turns less
  // into greater and leaves equal alone.
  EXPECT_EQ(order.B <=> order.A, 0 <=> order.Order);
  EXPECT_EQ(order.A == order.B, order.Order == 0);
}

// The two "ExponentsApart" cases sit on either side of 10^22: 23 nines are above it and 22 nines
// below, so the number of digits has to be weighed together with the exponent.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ExactDecimalOrderTest,
    testing::Values(
        TOrderCase{"SameValueOtherText", D(false, "4700", 0), D(false, "47", 2),
                   std::strong_ordering::equal},
        TOrderCase{"ZeroSigns", D(true, "0", 0), D(false, "", 0), std::strong_ordering::equal},
        TOrderCase{"NegativeBelowZero", D(true, "1", -300), D(false, "0", 0),
                   std::strong_ordering::less},
        TOrderCase{"NegativesReversed", D(true, "2", 0), D(true, "19", -1),
                   std::strong_ordering::less},
        // Beyond the 17th digit, where the nearest doubles are equal.
        TOrderCase{"Beyond17Digits", D(false, "100000000000000000001", -20), D(false, "1", 0),
                   std::strong_ordering::greater},
        TOrderCase{"ExponentsApartLargeSignificand", D(false, "99999999999999999999999", 0),
                   D(false, "1", 22), std::strong_ordering::greater},
        TOrderCase{"ExponentsApartJustBelow", D(false, "9999999999999999999999", 0),
                   D(false, "1", 22), std::strong_ordering::less},
        // Exponents far apart are decided without scaling by 10^(10^12).
        TOrderCase{"ExponentsFarApart", D(false, "1", 1'000'000'000'000),
                   D(false, "999999999999999999999999999999", -1'000'000'000'000),
                   std::strong_ordering::greater}),
    [](const auto& test) { return std::string(test.param.Name); });

// Random decimals of 1 to 40 digits with exponents up to 60 apart, ordered as their values
// scaled to one power of ten are: the shortcut for exponents far apart never decides wrongly.
TEST(ExactDecimal, OrdersAsTheScaledIntegers) {
  std::mt19937_64 random(17);
  std::uniform_int_distribution<int> digitCount(1, 40);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<long long> exponent(-30, 30);
  const auto decimal = [&] {
    std::string digits;
    for (int k = digitCount(random); k > 0; --k) digits += static_cast<char>('0' + digit(random));
    return TExactDecimal::FromDigits(random() % 4 == 0, digits, exponent(random));
  };
  for (int i = 0; i < 20000; ++i) {
    const TExactDecimal a = decimal();
    // Every fifth pair is equal, which independent draws would hardly ever produce.
    const TExactDecimal b = i % 5 == 0 ? a : decimal();
    // Taking the smaller exponent keeps both differences at zero or above, as the cast to unsigned
    // requires. For 47e2 and 15e-1 it is -1, and the scaled integers are 47000 and 15.
    const long long common = std::min(a.Exponent(), b.Exponent());
    const auto scaled = [&](const TExactDecimal& x) {
      const TBigInteger magnitude =
          x.Significand() *
          boost::multiprecision::pow(TBigInteger(10), static_cast<unsigned>(x.Exponent() - common));
      // The explicit type is needed because negating a Boost number may yield an expression
      // object, while both branches must have one type.
      return x.Negative() ? TBigInteger(-magnitude) : magnitude;
    };
    ASSERT_EQ(a <=> b, scaled(a).compare(scaled(b)) <=> 0) << a.Text() << " vs " << b.Text();
  }
}

// The reading of std::from_chars, the correctly rounded value of the decimal text.
double FromChars(const std::string& text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The value is left untouched when out of range, and overflow and underflow share one code, so
  // the exponent's sign decides between infinity and 0.
  if (result.ec == std::errc::result_out_of_range)
    return text.find("e-") != std::string::npos ? 0.0 : std::numeric_limits<double>::infinity();
  return value;
}

// Random significands of 1 to 40 digits times powers of ten over and beyond the double range,
// each rounded as from_chars rounds its text: the exact fast path (significand below 2^53, power
// within 10^+-22) and the text path alike.
TEST(ExactDecimal, NearestDoubleIsTheCorrectlyRoundedValue) {
  std::mt19937_64 random(20240611);
  std::uniform_int_distribution<int> digitCount(1, 40);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<long long> exponent(-380, 330);
  // Reaches a little past 22 on both sides, so that both the fast path and its limit are
  // exercised.
  std::uniform_int_distribution<long long> nearExponent(-25, 25);
  for (int i = 0; i < 40000; ++i) {
    std::string digits;
    // Even rounds draw 1 to 17 digits, around the 16 digits of 2^53; odd rounds draw up to 40. As
    // the exponent range switches every two rounds, four consecutive rounds pair short and long
    // digits with near and wide exponents.
    const int count = i % 2 == 0 ? digitCount(random) % 17 + 1 : digitCount(random);
    for (int k = 0; k < count; ++k) digits += static_cast<char>('0' + digit(random));
    const long long power = i % 4 < 2 ? nearExponent(random) : exponent(random);
    const bool negative = i % 3 == 0;
    const TExactDecimal decimal = TExactDecimal::FromDigits(negative, digits, power);
    std::string text = digits;
    text += 'e';
    text += std::to_string(power);
    // The sign is applied after rounding, which is symmetric around zero. This comparison cannot
    // tell -0.0 from 0.0; the signbit checks in the next test do.
    const double expected = (negative ? -1.0 : 1.0) * FromChars(text);
    ASSERT_EQ(decimal.NearestDouble(), expected) << digits << "e" << power;
  }
}

TEST(ExactDecimal, NearestDoubleAtTheEndsOfTheRange) {
  // The midpoint between the largest double and the next power of two lies between these two
  // numbers, which differ only in the last digit. Below it the result is the largest double, above
  // it infinity.
  EXPECT_EQ(D(false, "17976931348623158079372897140530341507993", 268).NearestDouble(),
            std::numeric_limits<double>::max());
  EXPECT_EQ(D(false, "17976931348623158079372897140530341507994", 268).NearestDouble(),
            std::numeric_limits<double>::infinity());
  EXPECT_EQ(D(false, "1", 1'000'000'000'000).NearestDouble(),
            std::numeric_limits<double>::infinity());
  // Just above half of the least subnormal, so it rounds up to that and not down to 0.
  EXPECT_EQ(D(false, "24703282292062328", -340).NearestDouble(), 5e-324);
  EXPECT_EQ(D(false, "1", -1'000'000'000'000).NearestDouble(), 0.0);
  // 2^53 + 1 lies exactly between two doubles and goes to the even one, 2^53.
  EXPECT_EQ(D(false, "9007199254740993", 0).NearestDouble(), 9007199254740992.0);
  EXPECT_TRUE(std::signbit(D(true, "0", 0).NearestDouble()));
  EXPECT_FALSE(std::signbit(D(false, "0", 0).NearestDouble()));
}

}  // namespace
}  // namespace kelvaro
