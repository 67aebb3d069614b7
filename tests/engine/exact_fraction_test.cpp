// The exact fraction's arithmetic and order against rationals written out again, over random
// operands from a few bits to hundreds, so that 128-bit results, overflows into cpp_int and the
// way back all occur.

#include "search/exact_fraction.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <random>
#include <vector>

#include "arithmetic/errors.h"
#include "exact_rational_reference.h"

namespace kelvaro {
namespace {

// Draws pairs of fractions from a seeded generator, applies each operator and converts the result
// with RationalOf, so that it can be compared with the same operation on the converted operands.
// Fixed cases then pin what random draws would hardly reach: a sign in the denominator at -2^127,
// results shrinking back to 128 bits, inputs that throw, and conversions from doubles and
// decimals. The generator's state moves on with every draw, so an added or reordered draw changes
// all later operands.
class TRandomFractions {
 public:
  explicit TRandomFractions(std::uint64_t seed) : Random(seed) {}

  // An integer of 1 to maxBits bits, either sign unless positive.
  TBigInteger Integer(int maxBits, bool positive) {
    const int bits = std::uniform_int_distribution<int>(1, maxBits)(Random);
    TBigInteger value = 0;
    for (int done = 0; done < bits; done += 64) value = (value << 64) | Random();
    // Whole 64-bit words were drawn, so the surplus is shifted out: 100 bits take two words, and
    // 128 - 28 leaves 100. The outer % 64 makes the shift 0 when bits is a multiple of 64, where a
    // shift by 64 would drop a whole word.
    value >>= (64 - bits % 64) % 64;
    // Setting the top bit gives exactly the drawn length and keeps the value from being zero,
    // which Fraction needs for its denominator.
    value |= TBigInteger(1) << (bits - 1);
    if (!positive && Random() % 2 == 0) value = -value;
    return value;
  }

  TExactFraction Fraction(int maxBits) {
    const long long exponent = std::uniform_int_distribution<long long>(-40, 40)(Random);
    // About one numerator in 16 is zero, which random bits would never give, so zero operands meet
    // every operator.
    TBigInteger numerator = Random() % 16 == 0 ? TBigInteger(0) : Integer(maxBits, false);
    return TExactFraction(numerator, Integer(maxBits, Random() % 2 == 0), exponent);
  }

 private:
  std::mt19937_64 Random;
};

TEST(ExactFraction, ArithmeticIsTheRationalArithmetic) {
  TRandomFractions random(11);
  int small = 0;
  int big = 0;
  // The three sizes take turns: 40 bits mostly stay small, 250 bits mostly do not, and 100 bits
  // lie near the limit, where sums and products can cross it.
  for (int i = 0; i < 20000; ++i) {
    const int maxBits = i % 3 == 0 ? 40 : (i % 3 == 1 ? 100 : 250);
    const TExactFraction a = random.Fraction(maxBits);
    const TExactFraction b = random.Fraction(maxBits);
    const TRational ra = RationalOf(a);
    const TRational rb = RationalOf(b);
    ASSERT_EQ(RationalOf(a + b), ra + rb) << a.Text() << " + " << b.Text();
    ASSERT_EQ(RationalOf(a - b), ra - rb) << a.Text() << " - " << b.Text();
    ASSERT_EQ(RationalOf(a * b), ra * rb) << a.Text() << " * " << b.Text();
    if (b.Sign() != 0) {
      ASSERT_EQ(RationalOf(a / b), ra / rb) << a.Text() << " / " << b.Text();
    }
    ASSERT_EQ(a <=> b, ra <=> rb) << a.Text() << " <=> " << b.Text();
    ASSERT_EQ(RationalOf(-a), TRational{} - ra);
    ASSERT_EQ(RationalOf(Abs(a)), ra < TRational{} ? TRational{} - ra : ra);
    ASSERT_EQ(RationalOf(ScaledByPowerOfTen(a, -2)), ra / Rational(100, 1));
    // Parallel throws unless both operands are positive, so other pairs are left out here.
    if (a.Sign() > 0 && b.Sign() > 0) {
      ASSERT_EQ(RationalOf(Parallel(a, b)), Reciprocal(Reciprocal(ra) + Reciprocal(rb)))
          << a.Text() << " || " << b.Text();
    }
    ++((a + b).Fits128() ? small : big);
  }
  // These floors fail the test if a change to the generator leaves one of the two representations
  // barely exercised.
  EXPECT_GT(small, 1000);
  EXPECT_GT(big, 1000);
}

TEST(ExactFraction, ComparesEqualValuesOfOtherFields) {
  const TExactFraction half(1, 2);
  const TExactFraction twoQuarters(2, 4);
  // The third argument is a power of ten: 5/1 * 10^-1 is 1/2. Equality must go by value, since the
  // three fractions are given different fields.
  const TExactFraction fiveTenths(5, 1, -1);
  EXPECT_EQ(half, twoQuarters);
  EXPECT_EQ(half, fiveTenths);
  EXPECT_EQ(half.NearestDouble(), 0.5);
  EXPECT_EQ(fiveTenths.NearestDouble(), 0.5);
  EXPECT_LT(TExactFraction(-1, 2), TExactFraction());
  // 999 * 10^297 is 0.999 * 10^300, so neither the exponents nor the numerators alone decide the
  // order.
  EXPECT_GT(TExactFraction(1, 1, 300), TExactFraction(999, 1, 297));
}

TEST(ExactFraction, KeepsTheDenominatorPositive) {
  constexpr TInt128 Smallest = std::numeric_limits<TInt128>::min();
  const TExactFraction negative(3, -4);
  EXPECT_EQ(RationalOf(negative), Rational(-3, 4));
  EXPECT_EQ(negative.Sign(), -1);
  // -(-2^127) does not fit 128 bits: the fraction is held in cpp_int.
  const TExactFraction wide(Smallest, -1);
  EXPECT_FALSE(wide.Fits128());
  EXPECT_EQ(RationalOf(wide), Rational(TBigInteger(1) << 127, 1));
  // Moving the sign off this denominator needs +2^127, one more than the largest signed 128-bit
  // integer.
  EXPECT_EQ(RationalOf(TExactFraction(1, Smallest)), Rational(-1, TBigInteger(1) << 127));
  EXPECT_EQ(RationalOf(TExactFraction(5, 1) / TExactFraction(-10, 1)), Rational(-1, 2));
}

TEST(ExactFraction, ReturnsTo128BitsWhenAResultFits) {
  const TBigInteger huge = TBigInteger(1) << 200;
  const TExactFraction a(huge, TBigInteger(1));
  const TExactFraction b(huge - 5, TBigInteger(1));
  EXPECT_FALSE(a.Fits128());
  // Both operands are beyond 128 bits but their difference is 5, so the size must be judged anew
  // for each result, not inherited from the operands.
  const TExactFraction difference = a - b;
  EXPECT_TRUE(difference.Fits128());
  EXPECT_EQ(RationalOf(difference), Rational(5, 1));
}

TEST(ExactFraction, RejectsWhatHasNoValue) {
  EXPECT_THROW(TExactFraction(1, 0), Exception);
  EXPECT_THROW(TExactFraction(TBigInteger(1), TBigInteger(0)), Exception);
  EXPECT_THROW(TExactFraction(1, 1) / TExactFraction(), Exception);
  EXPECT_THROW(Parallel(TExactFraction(1, 1), TExactFraction(-1, 1)), Exception);
  // Zero is refused as well as a negative operand, although the product over the sum would be 0/1
  // here.
  EXPECT_THROW(Parallel(TExactFraction(), TExactFraction(1, 1)), Exception);
}

TEST(ExactFraction, OfADoubleIsItsExactValue) {
  // The double 0.1 is 7205759403792794 / 2^56, which halves to the fraction expected here; 1/10
  // itself would be wrong.
  EXPECT_EQ(RationalOf(TExactFraction::OfDouble(0.1)),
            Rational(3602879701896397, TBigInteger(1) << 55));
  EXPECT_EQ(RationalOf(TExactFraction::OfDouble(-0x1p60)), Rational(-(TBigInteger(1) << 60), 1));
  EXPECT_EQ(RationalOf(TExactFraction::OfDouble(0x1p-1074)), Rational(1, TBigInteger(1) << 1074));
  EXPECT_EQ(TExactFraction::OfDouble(0.0).Sign(), 0);
  std::mt19937_64 random(5);
  for (int i = 0; i < 10000; ++i) {
    // Any finite double: random bits with an exponent field below the all-ones of infinity.
    const std::uint64_t bits =
        (random() & ~(std::uint64_t{0x7ff} << 52)) | ((random() % 0x7ff) << 52);
    const double value = std::bit_cast<double>(bits);
    // The nearest double of an exact value is the double it came from, so a rounding in either
    // direction would show. Exponent field 0 is among the draws, which brings in subnormals.
    ASSERT_EQ(TExactFraction::OfDouble(value).NearestDouble(), value) << value;
  }
  EXPECT_THROW(TExactFraction::OfDouble(std::numeric_limits<double>::infinity()), Exception);
  EXPECT_THROW(TExactFraction::OfDouble(std::numeric_limits<double>::quiet_NaN()), Exception);
}

TEST(ExactFraction, FromADecimal) {
  const TExactDecimal decimal = TExactDecimal::FromDigits(true, "102", -2);
  EXPECT_EQ(RationalOf(TExactFraction(decimal)), Rational(-102, 100));
  // These 55 digits need about 180 bits, so the numerator cannot be held in 128 bits.
  const TExactDecimal longDecimal = TExactDecimal::FromDigits(
      false, "1000000000000000055511151231257827021181583404541015625", -55);
  EXPECT_FALSE(TExactFraction(longDecimal).Fits128());
  EXPECT_EQ(RationalOf(TExactFraction(longDecimal)), RationalOf(longDecimal));
}

}  // namespace
}  // namespace kelvaro
