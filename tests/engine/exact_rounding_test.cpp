// The exact fraction rounded to the nearest double against MPFR, which rounds a quotient of exact
// integers correctly at any precision: random fractions from a few bits to thousands, exact ties
// between neighbouring doubles, subnormal and overflowing values, and the values and errors of
// networks of parts from 1e-100 to 1e100 ohms.

#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "exact_rational_reference.h"
#include "notation/resistance_text.h"
#include "search/exact_decision.h"
#include "search/exact_fraction.h"
#include "search/exact_value.h"
#include "search/network.h"

namespace kelvaro {
namespace {

class TMpz {
 public:
  explicit TMpz(const TBigInteger& value) {
    mpz_init_set_str(Value, IntegerText(value).c_str(), 10);
  }
  TMpz(const TMpz&) = delete;
  TMpz& operator=(const TMpz&) = delete;
  ~TMpz() { mpz_clear(Value); }
  mpz_t Value;
};

class TMpfr {
 public:
  explicit TMpfr(mpfr_prec_t precision) { mpfr_init2(Value, precision); }
  TMpfr(const TMpfr&) = delete;
  TMpfr& operator=(const TMpfr&) = delete;
  ~TMpfr() { mpfr_clear(Value); }
  mpfr_t Value;
};

mpfr_prec_t PrecisionOf(const mpz_t value) {
  return std::max<mpfr_prec_t>(2, static_cast<mpfr_prec_t>(mpz_sizeinbase(value, 2)));
}

// The double nearest n / d for integers n >= 0, d > 0. A double of the binade [2^b, 2^(b+1))
// has 53 bits, or b + 1075 below 2^-1022 (the subnormals' quantum is 2^-1074): MPFR rounds the
// quotient at that precision, in its own wide exponent range.
double MpfrNearest(const mpz_t n, const mpz_t d) {
  if (mpz_sgn(n) == 0) return 0.0;
  TMpfr numerator(PrecisionOf(n));
  TMpfr denominator(PrecisionOf(d));
  mpfr_set_z(numerator.Value, n, MPFR_RNDN);  // exact at these precisions
  mpfr_set_z(denominator.Value, d, MPFR_RNDN);
  TMpfr truncated(64);
  mpfr_div(truncated.Value, numerator.Value, denominator.Value, MPFR_RNDZ);
  const long binade = mpfr_get_exp(truncated.Value) - 1;  // MPFR's significands are in [1/2, 1)
  if (binade >= 1024) return std::numeric_limits<double>::infinity();
  const long precision = binade >= -1022 ? 53 : binade + 1075;
  if (precision <= 0) {
    // Below 2^-1074: 0 up to half the smallest subnormal (a tie goes to the even 0), else it.
    mpz_t scaled;
    mpz_init(scaled);
    mpz_mul_2exp(scaled, n, 1075);
    const bool aboveHalf = mpz_cmp(scaled, d) > 0;
    mpz_clear(scaled);
    return aboveHalf ? 0x1p-1074 : 0.0;
  }
  TMpfr rounded(precision);
  mpfr_div(rounded.Value, numerator.Value, denominator.Value, MPFR_RNDN);
  return mpfr_get_d(rounded.Value, MPFR_RNDN);  // exact: the value has a double's bits
}

// The fraction's value numerator * 10^exponent / denominator, rounded by MPFR.
double MpfrNearest(const TExactFraction& fraction) {
  TMpz numerator(boost::multiprecision::abs(fraction.Numerator()));
  TMpz denominator(fraction.Denominator());
  mpz_t power;
  mpz_init(power);
  mpz_ui_pow_ui(power, 10, static_cast<unsigned long>(std::llabs(fraction.Exponent())));
  mpz_mul(fraction.Exponent() >= 0 ? numerator.Value : denominator.Value,
          fraction.Exponent() >= 0 ? numerator.Value : denominator.Value, power);
  mpz_clear(power);
  const double magnitude = MpfrNearest(numerator.Value, denominator.Value);
  return fraction.Sign() < 0 ? -magnitude : magnitude;
}

double MpfrNearest(const TRational& value) {
  return MpfrNearest(TExactFraction(value.Numerator, value.Denominator));
}

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

TBigInteger RandomInteger(std::mt19937_64& random, int bits) {
  TBigInteger value = 0;
  for (int done = 0; done < bits; done += 64) value = (value << 64) | random();
  value >>= (64 - bits % 64) % 64;
  return value | (TBigInteger(1) << (bits - 1));
}

struct TSizeClass {
  const char* Name;
  int MaxNumeratorBits;
  int MaxDenominatorBits;
  long long MaxExponent;
};

class NearestDoubleTest : public testing::TestWithParam<TSizeClass> {};

TEST_P(NearestDoubleTest, IsMpfrsRounding) {
  const TSizeClass& size = GetParam();
  std::mt19937_64 random(
      static_cast<std::uint64_t>(size.MaxNumeratorBits * 1000 + size.MaxExponent));
  std::uniform_int_distribution<int> numeratorBits(1, size.MaxNumeratorBits);
  std::uniform_int_distribution<int> denominatorBits(1, size.MaxDenominatorBits);
  std::uniform_int_distribution<long long> exponent(-size.MaxExponent, size.MaxExponent);
  for (int i = 0; i < 20000; ++i) {
    TBigInteger numerator = RandomInteger(random, numeratorBits(random));
    if (random() % 2 == 0) numerator = -numerator;
    const TExactFraction fraction(numerator, RandomInteger(random, denominatorBits(random)),
                                  exponent(random));
    ASSERT_EQ(Bits(fraction.NearestDouble()), Bits(MpfrNearest(fraction))) << fraction.Text();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, NearestDoubleTest,
    testing::Values(TSizeClass{"ExactDoubles", 53, 53, 0},       // one IEEE division
                    TSizeClass{"Within128Bits", 126, 74, 0},     // one 128-bit division
                    TSizeClass{"WideDenominator", 126, 126, 0},  // 128 bits do not do
                    TSizeClass{"PowersOfTen", 60, 60, 30},       // folded into 128 bits
                    TSizeClass{"Large", 400, 400, 20},           // cpp_int
                    TSizeClass{"WholeRange", 200, 200, 400}),    // subnormals and infinity
    [](const auto& test) { return std::string(test.param.Name); });

// x = m * 2^k with an integer m of at most 53 bits.
void Decompose(double x, TBigInteger& m, long long& k) {
  int exponent = 0;
  const double fraction = std::frexp(x, &exponent);
  m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  k = exponent - 53;
}

// The midpoint between x and the next double up, x + ulp / 2, as an integer over a power of two,
// numerator and denominator times `spread`, and a power of ten moved into the exponent when
// `decimal`.
TExactFraction Midpoint(double x, const TBigInteger& spread, bool decimal) {
  TBigInteger m;
  long long k = 0;
  Decompose(x, m, k);
  int ulpExponent = 0;
  std::frexp(std::nextafter(x, std::numeric_limits<double>::infinity()) - x, &ulpExponent);
  const long long half = ulpExponent - 2;  // ulp / 2 = 2^half
  const long long common = std::min(k, half);
  TBigInteger numerator = ((m << static_cast<unsigned>(k - common)) +
                           (TBigInteger(1) << static_cast<unsigned>(half - common))) *
                          spread;
  TBigInteger denominator = spread;
  if (common >= 0) {
    numerator <<= static_cast<unsigned>(common);
  } else {
    denominator <<= static_cast<unsigned>(-common);
  }
  if (!decimal) return TExactFraction(numerator, denominator);
  return TExactFraction(numerator, denominator * 1000, 3);
}

TEST(NearestDouble, TiesGoToTheEvenNeighbour) {
  std::mt19937_64 random(7);
  const std::vector<double> doubles = {1.0,
                                       1.5,
                                       3.0,
                                       0x1p52,
                                       0x1.fffffffffffffp1023 / 2,
                                       0x1p-1022,
                                       0x1p-1074,
                                       0x1.8p-1070,
                                       4.9406564584124654e-320,
                                       0.1,
                                       1e300,
                                       1e-300};
  std::vector<double> cases = doubles;
  std::uniform_int_distribution<std::uint64_t> bits(1, 0x7fefffffffffffffULL);
  for (int i = 0; i < 3000; ++i) cases.push_back(std::bit_cast<double>(bits(random)));
  for (const double x : cases) {
    const double next = std::nextafter(x, std::numeric_limits<double>::infinity());
    const double even = (Bits(x) & 1) == 0 ? x : next;
    for (const TBigInteger& spread : {TBigInteger(1), TBigInteger(3), TBigInteger(1) << 70})
      for (const bool decimal : {false, true}) {
        const TExactFraction midpoint = Midpoint(x, spread, decimal);
        ASSERT_EQ(Bits(midpoint.NearestDouble()), Bits(even)) << x << " " << midpoint.Text();
        ASSERT_EQ(Bits((-midpoint).NearestDouble()), Bits(-even));
        ASSERT_EQ(Bits(MpfrNearest(midpoint)), Bits(even));
        // Just above and below the midpoint the tie is broken.
        const TExactFraction tiny(TBigInteger(1), midpoint.Denominator() << 300);
        ASSERT_EQ(Bits((midpoint + tiny).NearestDouble()), Bits(next)) << x;
        ASSERT_EQ(Bits((midpoint - tiny).NearestDouble()), Bits(x)) << x;
      }
  }
  // Half way from the largest double to 2^1024 is infinity, just below it the largest double.
  const TExactFraction top(((TBigInteger(1) << 54) - 1) << 970, TBigInteger(1));
  EXPECT_EQ(top.NearestDouble(), std::numeric_limits<double>::infinity());
  EXPECT_EQ((top - TExactFraction(1, 1)).NearestDouble(), std::numeric_limits<double>::max());
  // Half the smallest subnormal is 0, a little more the subnormal.
  const TExactFraction bottom(TBigInteger(1), TBigInteger(1) << 1075);
  EXPECT_EQ(Bits(bottom.NearestDouble()), Bits(0.0));
  EXPECT_EQ((bottom + TExactFraction(TBigInteger(1), TBigInteger(1) << 1200)).NearestDouble(),
            0x1p-1074);
}

// Networks of parts from 1e-100 to 1e100 ohms and of parts of many digits: each value rounded
// once, and each error against a target computed exactly and rounded once.
TEST(NearestDouble, OfNetworkValuesAndErrorsIsMpfrsRounding) {
  const std::vector<std::string> texts = {
      "1e-100", "4.7e-100",   "1",
      "1.02",   "4k7",        "9.99e99",
      "1e100",  "12345.6789", "0.1000000000000000055511151231257827021181583404541015625"};
  std::vector<TExactFraction> parts;
  std::vector<TRational> references;
  for (const std::string& text : texts) {
    parts.emplace_back(ExactResistanceFromText(text));
    references.push_back(RationalOf(ExactResistanceFromText(text)));
  }
  const TExactFraction target(ExactResistanceFromText("3.3k"));
  const TRational referenceTarget = RationalOf(target);
  for (const TTopology topology : Topologies) {
    const TFormula formula = FormulaOf(TopologyText(topology));
    for (std::size_t a = 0; a < parts.size(); ++a)
      for (std::size_t b = 0; b < parts.size(); ++b)
        for (std::size_t c = 0; c < parts.size(); ++c)
          // A fourth part of a few: the smallest, 1, the largest and one of many digits.
          for (const std::size_t d :
               {std::size_t{0}, std::size_t{2}, std::size_t{6}, std::size_t{7}}) {
            if (PartCount(topology) < 4 && d > 0) continue;
            const std::vector<TExactFraction> chosen = {parts[a], parts[b], parts[c], parts[d]};
            const std::vector<TRational> referenceParts = {references[a], references[b],
                                                           references[c], references[d]};
            const TExactFraction value = NetworkValue(formula, chosen);
            const TRational reference = ReferenceNetworkValue(topology, referenceParts);
            ASSERT_EQ(Bits(value.NearestDouble()), Bits(MpfrNearest(reference)))
                << TopologyText(topology) << " " << value.Text();
            const TRational error =
                (reference - referenceTarget) / referenceTarget * Rational(100, 1);
            ASSERT_EQ(Bits(ExactErrorPercent(value, target)), Bits(MpfrNearest(error)))
                << TopologyText(topology) << " " << value.Text();
          }
  }
}

}  // namespace
}  // namespace kelvaro
