// The engine built on the MPFR extended arithmetic against the same steps on this machine's x87
// long double: every candidate of both ranges and the tolerance bounds of many windows, bit for
// bit.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "arithmetic/errors.h"
#include "arithmetic/extended.h"
#include "record_lists.h"
#include "record_matchers.h"
#include "reference_algorithm.h"

static_assert(KELVARO_EXTENDED_MPFR, "these tests prove the MPFR path equal to x87");
static_assert(LDBL_MANT_DIG == 64, "the x87 results are computed on long double");

namespace kelvaro {
namespace {

class PortableCandidates : public ::testing::TestWithParam<bool> {};

// Every table entry, series total and parallel total, in generation order.
TEST_P(PortableCandidates, EqualX87InTheRange) {
  const bool lowRange = GetParam();
  const auto reference = reference::FindCombinations(1.0, 0.0, lowRange);
  const std::vector<TCombination> candidates = testing::CandidateList(lowRange);
  ASSERT_EQ(candidates.size(), static_cast<std::size_t>(CandidateCount));
  EXPECT_TRUE(testing::SameRecords(candidates, reference.Candidates));
}

INSTANTIATE_TEST_SUITE_P(BothRanges, PortableCandidates, ::testing::Values(false, true),
                         [](const auto& test) {
                           return test.param ? std::string("Low") : std::string("High");
                         });

struct TBounds {
  double Lower = 0.0;
  double Upper = 0.0;
};

// The window as the engine forms it; nothing when a bound overflows.
std::optional<TBounds> BoundsOnTExtended(double value, double tolerance) {
  try {
    const TExtended target = TExtended::FromDouble(value);
    const TExtended p = target * TExtended::FromDouble(tolerance);
    return TBounds{StoreDouble(target - p), StoreDouble(p + target)};
  } catch (const EOverflow&) {
    return std::nullopt;
  }
}

std::optional<TBounds> BoundsOnX87(double value, double tolerance) {
  const long double target = value;
  const long double p = target * static_cast<long double>(tolerance);
  const auto lower = static_cast<double>(target - p);
  const auto upper = static_cast<double>(p + target);
  if (std::isinf(lower) || std::isinf(upper)) return std::nullopt;
  return TBounds{lower, upper};
}

double LogUniform(std::mt19937_64& random, double lowExponent, double highExponent) {
  return std::pow(10.0, std::uniform_real_distribution<double>(lowExponent, highExponent)(random));
}

// Any finite double: random sign and fraction bits under an exponent field below the all-ones one.
double FiniteFromBits(std::uint64_t bits, std::uint64_t exponent) {
  const std::uint64_t exponentField = std::uint64_t{0x7FF} << 52;
  return std::bit_cast<double>((bits & ~exponentField) | ((exponent % 0x7FF) << 52));
}

TEST(PortableBounds, EqualX87OnManyWindows) {
  std::mt19937_64 random(4932);
  const std::vector<TCombination> candidates = testing::CandidateList(false);
  std::uniform_int_distribution<std::size_t> pickCandidate(0, candidates.size() - 1);
  const auto sign = [&random] { return (random() & 1) != 0 ? -1.0 : 1.0; };

  int windows = 0;
  int overflows = 0;
  for (int i = 0; i < 300000; ++i) {
    double value = 0.0;
    double tolerance = 0.0;
    switch (i % 5) {
      case 0:  // targets among the totals, percentages as the command divides them
        value = candidates[pickCandidate(random)].Total;
        tolerance =
            StoreDouble(TExtended::FromUInt64(random() % 10001) / TExtended::FromDouble(100.0));
        break;
      case 1:  // ordinary magnitudes of either sign
        value = sign() * LogUniform(random, -3, 9);
        tolerance = sign() * LogUniform(random, -6, 1);
        break;
      case 2:  // the whole double range, products overflowing and underflowing
        value = sign() * LogUniform(random, -320, 308);
        tolerance = sign() * LogUniform(random, -320, 308);
        break;
      case 3:  // arbitrary bit patterns, denormals included
        value = FiniteFromBits(random(), random());
        tolerance = FiniteFromBits(random(), random());
        break;
      default:  // a bound near the overflow threshold
        value = sign() * DBL_MAX / LogUniform(random, 0, 1);
        tolerance = sign() * LogUniform(random, -17, 0);
        break;
    }
    const auto expected = BoundsOnX87(value, tolerance);
    const auto actual = BoundsOnTExtended(value, tolerance);
    ++windows;
    if (!expected) ++overflows;
    ASSERT_EQ(actual.has_value(), expected.has_value())
        << std::hexfloat << value << " " << tolerance;
    if (expected) {
      ASSERT_EQ(std::bit_cast<std::uint64_t>(actual->Lower),
                std::bit_cast<std::uint64_t>(expected->Lower))
          << std::hexfloat << value << " " << tolerance;
      ASSERT_EQ(std::bit_cast<std::uint64_t>(actual->Upper),
                std::bit_cast<std::uint64_t>(expected->Upper))
          << std::hexfloat << value << " " << tolerance;
    }
  }
  // The families reach both outcomes.
  EXPECT_GT(overflows, 1000);
  EXPECT_GT(windows - overflows, 100000);
}

}  // namespace
}  // namespace kelvaro
