// TMpfrExtended against the x87 long double of this machine, operation by operation and bit for
// bit: the MPFR path must give the hardware's result on every input, denormals, overflow and ties
// included.

#include "arithmetic/extended_mpfr.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "arithmetic/extended_bits.h"
#include "arithmetic/extended_native.h"

namespace kelvaro {
namespace {

constexpr std::uint16_t MaxFiniteExponent = 0x7FFE;
constexpr std::uint16_t ExponentOfOne = TExtendedBits::ExponentBias;

std::string Describe(TExtendedBits bits) {
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%04x:%016llx", bits.SignAndExponent,
                static_cast<unsigned long long>(bits.Significand));
  return text.data();
}

// NaN results match any NaN: neither x87 nor MPFR promises a particular NaN.
::testing::AssertionResult SameBits(TExtendedBits actual, TExtendedBits expected) {
  if (actual == expected || (actual.IsNan() && expected.IsNan()))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Describe(actual) << ", x87 gives " << Describe(expected);
}

// Canonical encodings of the extended format, drawn to reach the cases where rounding is hard.
class TOperandSource {
 public:
  explicit TOperandSource(std::uint64_t seed) : Random(seed) {}

  // A value with the given biased exponent (0 for zero and denormals) and a random sign.
  TExtendedBits WithExponent(int biasedExponent) {
    const auto sign = static_cast<std::uint16_t>((Random() & 1) != 0 ? TExtendedBits::SignBit : 0);
    std::uint64_t significand = Significand();
    if (biasedExponent == 0) {
      significand &= ~TExtendedBits::IntegerBit;
    } else {
      significand |= TExtendedBits::IntegerBit;
    }
    return {significand, static_cast<std::uint16_t>(sign | biasedExponent)};
  }
  TExtendedBits Any() { return WithExponent(Between(0, MaxFiniteExponent)); }
  TExtendedBits Near(int biasedExponent, int spread) {
    return WithExponent(
        std::clamp(biasedExponent + Between(-spread, spread), 0, int{MaxFiniteExponent}));
  }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Random); }
  std::uint64_t Next() { return Random(); }

 private:
  // Dense, sparse (a few high bits, so that sums and products are exact or exactly half-way) and
  // runs of ones (so that rounding carries through every bit).
  std::uint64_t Significand() {
    const std::uint64_t bits = Random();
    switch (Random() % 4) {
      case 0:
        return bits & (~std::uint64_t{0} << Between(0, 63));
      case 1:
        return bits | ((std::uint64_t{1} << Between(0, 63)) - 1);
      case 2:
        return (std::uint64_t{1} << Between(0, 63)) | (std::uint64_t{1} << Between(0, 63));
      default:
        return bits;
    }
  }
  std::mt19937_64 Random;
};

enum class TOperation { Add, Subtract, Multiply, Divide };

std::string OperationName(TOperation operation) {
  switch (operation) {
    case TOperation::Add:
      return "Add";
    case TOperation::Subtract:
      return "Subtract";
    case TOperation::Multiply:
      return "Multiply";
    case TOperation::Divide:
      return "Divide";
  }
  return "";
}

void PrintTo(TOperation operation, std::ostream* out) { *out << OperationName(operation); }

TExtendedBits WithMpfr(TOperation operation, TExtendedBits a, TExtendedBits b) {
  const auto x = TMpfrExtended::FromBits(a);
  const auto y = TMpfrExtended::FromBits(b);
  switch (operation) {
    case TOperation::Add:
      return (x + y).ToBits();
    case TOperation::Subtract:
      return (x - y).ToBits();
    case TOperation::Multiply:
      return (x * y).ToBits();
    case TOperation::Divide:
      return (x / y).ToBits();
  }
  return {};
}

TExtendedBits WithX87(TOperation operation, TExtendedBits a, TExtendedBits b) {
  const long double x = LongDoubleFromBits(a);
  const long double y = LongDoubleFromBits(b);
  switch (operation) {
    case TOperation::Add:
      return BitsOfLongDouble(x + y);
    case TOperation::Subtract:
      return BitsOfLongDouble(x - y);
    case TOperation::Multiply:
      return BitsOfLongDouble(x * y);
    case TOperation::Divide:
      return BitsOfLongDouble(x / y);
  }
  return {};
}

// Operand pairs of one kind.
struct TOperandPairs {
  const char* Name;
  void (*Draw)(TOperandSource& source, TExtendedBits& a, TExtendedBits& b);
};

const std::array<TOperandPairs, 6> PairKinds = {{
    {"AnyWithAny",
     [](TOperandSource& s, TExtendedBits& a, TExtendedBits& b) { a = s.Any(), b = s.Any(); }},
    // Aligned significands: rounding of sums, cancellation in differences.
    {"CloseExponents", [](TOperandSource& s, TExtendedBits& a,
                          TExtendedBits& b) { a = s.Any(), b = s.Near(a.BiasedExponent(), 70); }},
    // Results at the top of the range, where rounding up overflows.
    {"NearOverflow",
     [](TOperandSource& s, TExtendedBits& a, TExtendedBits& b) {
       a = s.Near(MaxFiniteExponent, 70),
       b = s.Next() % 2 == 0 ? s.Near(MaxFiniteExponent, 70) : s.Near(ExponentOfOne, 70);
     }},
    // Denormal operands and results near the bottom of the range.
    {"NearUnderflow",
     [](TOperandSource& s, TExtendedBits& a, TExtendedBits& b) {
       a = s.Near(0, 70), b = s.Next() % 2 == 0 ? s.Near(0, 70) : s.Near(ExponentOfOne, 70);
     }},
    // Products of two small values and quotients of a small by a large one that land among the
    // denormals or below them.
    {"ResultsAmongDenormals",
     [](TOperandSource& s, TExtendedBits& a, TExtendedBits& b) {
       const int half = ExponentOfOne / 2;
       a = s.Near(half, 40);
       b = s.Next() % 2 == 0 ? s.Near(half, 40) : s.Near(2 * ExponentOfOne - half, 40);
     }},
    // Ordinary magnitudes, as the engine meets them.
    {"AroundOne",
     [](TOperandSource& s, TExtendedBits& a, TExtendedBits& b) {
       a = s.Near(ExponentOfOne, 40), b = s.Near(ExponentOfOne, 40);
     }},
}};

class MpfrOperationEqualsX87
    : public ::testing::TestWithParam<std::tuple<TOperation, std::size_t>> {};

TEST_P(MpfrOperationEqualsX87, OnRandomOperands) {
  const auto [operation, kind] = GetParam();
  TOperandSource source(0x6B656C7661726FULL + kind * 4 + static_cast<std::uint64_t>(operation));
  int disagreements = 0;
  for (int i = 0; i < 150000 && disagreements < 10; ++i) {
    TExtendedBits a;
    TExtendedBits b;
    PairKinds[kind].Draw(source, a, b);
    const auto result = SameBits(WithMpfr(operation, a, b), WithX87(operation, a, b));
    EXPECT_TRUE(result) << "operands " << Describe(a) << " and " << Describe(b);
    if (!result) ++disagreements;
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, MpfrOperationEqualsX87,
                         ::testing::Combine(::testing::Values(TOperation::Add, TOperation::Subtract,
                                                              TOperation::Multiply,
                                                              TOperation::Divide),
                                            ::testing::Range<std::size_t>(0, PairKinds.size())),
                         [](const auto& test) {
                           return OperationName(std::get<0>(test.param)) + "_" +
                                  PairKinds[std::get<1>(test.param)].Name;
                         });

// The boundaries of the format, each against each, in every operation.
std::vector<TExtendedBits> SpecialValues() {
  std::vector<TExtendedBits> values;
  const std::vector<TExtendedBits> positives = {
      {0, 0},                                          // zero
      {1, 0},                                          // smallest denormal
      {3, 0},                                          // a denormal with two bits
      {TExtendedBits::IntegerBit - 1, 0},              // largest denormal
      {TExtendedBits::IntegerBit, 1},                  // smallest normal
      {TExtendedBits::IntegerBit | 1, 1},              // just above it
      {TExtendedBits::IntegerBit, ExponentOfOne},      // 1
      {TExtendedBits::IntegerBit | 1, ExponentOfOne},  // 1 + 2^-63
      {~std::uint64_t{0}, ExponentOfOne - 1},          // just below 1
      {TExtendedBits::IntegerBit, ExponentOfOne + 1},  // 2
      {0xC000000000000000, ExponentOfOne + 1},         // 3
      {0xA000000000000000, ExponentOfOne + 3},         // 10
      {~std::uint64_t{0}, MaxFiniteExponent},          // largest finite
      {TExtendedBits::IntegerBit, MaxFiniteExponent},  // 2^16383
      {TExtendedBits::IntegerBit, 0x7FFF},             // infinity
      {0xC000000000000000, 0x7FFF},                    // a quiet NaN
  };
  for (const auto& value : positives) {
    values.push_back(value);
    values.push_back({value.Significand,
                      static_cast<std::uint16_t>(value.SignAndExponent | TExtendedBits::SignBit)});
  }
  return values;
}

TEST(MpfrExtended, EqualsX87OnEveryPairOfBoundaryValues) {
  const auto values = SpecialValues();
  for (const auto operation :
       {TOperation::Add, TOperation::Subtract, TOperation::Multiply, TOperation::Divide}) {
    for (const auto a : values) {
      for (const auto b : values) {
        EXPECT_TRUE(SameBits(WithMpfr(operation, a, b), WithX87(operation, a, b)))
            << OperationName(operation) << " of " << Describe(a) << " and " << Describe(b);
      }
    }
  }
}

TEST(MpfrExtended, ReadsEveryKindOfDoubleExactly) {
  std::mt19937_64 random(53);
  std::vector<double> values = {
      0.0,          -0.0,          1.0,
      0.1,          DBL_MIN,       DBL_MAX,
      DBL_TRUE_MIN, -DBL_TRUE_MIN, std::nextafter(DBL_MIN, 0.0),
      HUGE_VAL,     -HUGE_VAL,     std::numeric_limits<double>::quiet_NaN()};
  for (int i = 0; i < 200000; ++i) values.push_back(std::bit_cast<double>(random()));
  // Denormal doubles: a random fraction under a zero exponent.
  for (int i = 0; i < 20000; ++i)
    values.push_back(std::bit_cast<double>(random() >> 12 >> (random() % 52)));
  for (const double value : values) {
    EXPECT_TRUE(SameBits(TMpfrExtended::FromDouble(value).ToBits(), BitsOfLongDouble(value)))
        << std::hexfloat << value;
  }
}

TEST(MpfrExtended, ReadsEvery64BitIntegerExactly) {
  std::mt19937_64 random(64);
  std::vector<std::uint64_t> values = {
      0, 1, 2, 10, std::numeric_limits<std::uint64_t>::max(), TExtendedBits::IntegerBit};
  for (int i = 0; i < 100000; ++i) values.push_back(random() >> (random() % 64));
  for (const auto value : values) {
    EXPECT_TRUE(SameBits(TMpfrExtended::FromUInt64(value).ToBits(),
                         BitsOfLongDouble(static_cast<long double>(value))))
        << value;
  }
}

// The stored rounding: ties at the 53rd bit, the double's denormals and its overflow threshold.
TEST(MpfrExtended, RoundsToTheDoubleX87Stores) {
  TOperandSource source(1075);
  std::vector<TExtendedBits> values = SpecialValues();
  const int doubleBias = 1023;
  for (int i = 0; i < 300000; ++i) {
    switch (i % 3) {
      case 0:
        values.push_back(source.Near(ExponentOfOne, doubleBias + 60));
        break;
      case 1:
        values.push_back(source.Near(ExponentOfOne + doubleBias, 3));
        break;  // overflow threshold
      default:
        values.push_back(source.Near(ExponentOfOne - doubleBias - 52, 6));
        break;  // double denormals
    }
  }
  for (const auto value : values) {
    const double expected = static_cast<double>(LongDoubleFromBits(value));
    const double actual = TMpfrExtended::FromBits(value).RoundToDouble();
    EXPECT_TRUE(std::bit_cast<std::uint64_t>(actual) == std::bit_cast<std::uint64_t>(expected) ||
                (std::isnan(actual) && std::isnan(expected)))
        << Describe(value) << ": " << std::hexfloat << actual << ", x87 gives " << expected;
  }
}

// 10^k from MPFR, from the hand-built table of the native path and from the C library's
// correctly rounded strtold are one and the same, up to the first infinite power and beyond.
TEST(MpfrExtended, PowersOfTenEqualTheNativeTableAndStrtold) {
  for (int k = 0; k <= 5000; ++k) {
    const std::string text = "1e" + std::to_string(k);
    const TExtendedBits expected = BitsOfLongDouble(std::strtold(text.c_str(), nullptr));
    EXPECT_TRUE(SameBits(TMpfrExtended::PowerOfTen(k).ToBits(), expected)) << text;
    EXPECT_TRUE(SameBits(TNativeExtended::PowerOfTen(k).ToBits(), expected)) << text;
  }
  EXPECT_TRUE(TMpfrExtended::PowerOfTen(4932).IsFinite());
  EXPECT_FALSE(TMpfrExtended::PowerOfTen(4933).IsFinite());
}

TEST(MpfrExtended, NegatesAndClassifiesLikeX87) {
  for (const auto value : SpecialValues()) {
    const long double x = LongDoubleFromBits(value);
    const auto y = TMpfrExtended::FromBits(value);
    EXPECT_TRUE(SameBits((-y).ToBits(), BitsOfLongDouble(-x))) << Describe(value);
    EXPECT_EQ(y.IsFinite(), std::isfinite(x)) << Describe(value);
  }
}

// Every canonical encoding comes back unchanged; NaNs come back as a NaN.
TEST(MpfrExtended, KeepsEveryEncodingItReads) {
  TOperandSource source(80);
  for (int i = 0; i < 200000; ++i) {
    const auto bits = source.Any();
    EXPECT_EQ(TMpfrExtended::FromBits(bits).ToBits(), bits) << Describe(bits);
  }
  for (const auto bits : SpecialValues()) {
    EXPECT_TRUE(SameBits(TMpfrExtended::FromBits(bits).ToBits(), bits)) << Describe(bits);
  }
}

// Other MPFR users in the process (the reference parser of the tests, say) keep their own
// exponent range across our operations.
TEST(MpfrExtended, LeavesTheCallersExponentRangeAsItWas) {
  const mpfr_exp_t savedMin = mpfr_get_emin();
  const mpfr_exp_t savedMax = mpfr_get_emax();
  ASSERT_EQ(mpfr_set_emin(-100), 0);
  ASSERT_EQ(mpfr_set_emax(100), 0);
  const auto three = TMpfrExtended::FromUInt64(3);
  const auto nine = three * three;
  // 10^40 lies beyond this narrow range but inside the extended one.
  const auto power = TMpfrExtended::PowerOfTen(40);
  const double stored = (three / three + three - three).RoundToDouble();
  const mpfr_exp_t minAfter = mpfr_get_emin();
  const mpfr_exp_t maxAfter = mpfr_get_emax();
  mpfr_set_emin(savedMin);
  mpfr_set_emax(savedMax);
  EXPECT_EQ(minAfter, -100);
  EXPECT_EQ(maxAfter, 100);
  EXPECT_EQ(nine.ToBits(), BitsOfLongDouble(9.0L));
  EXPECT_EQ(power.ToBits(), BitsOfLongDouble(1e40L));
  EXPECT_EQ(stored, 1.0);
}

}  // namespace
}  // namespace kelvaro
