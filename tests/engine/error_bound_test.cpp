#include "search/error_bound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "search/network.h"

namespace kelvaro {
namespace {

constexpr double Largest = std::numeric_limits<double>::max();
constexpr double Least = std::numeric_limits<double>::denorm_min();

struct TBoundCase {
  const char* Name;
  double Target;
  double Bound;  // percent
};

std::ostream& operator<<(std::ostream& out, const TBoundCase& boundCase) {
  return out << boundCase.Name;
}

bool Within(double value, const TBoundCase& boundCase) {
  return std::fabs(ErrorPercent(value, boundCase.Target)) <= boundCase.Bound;
}

class ValuesWithinErrorTest : public testing::TestWithParam<TBoundCase> {};

// The range is exactly the doubles within the bound: both ends inside, the doubles just beyond
// them outside (or the ends are the least and the largest positive doubles).
TEST_P(ValuesWithinErrorTest, EndsAreTheLastDoublesWithinTheBound) {
  const TBoundCase& boundCase = GetParam();
  const TToleranceWindow range = ValuesWithinError(boundCase.Target, boundCase.Bound);
  ASSERT_LE(range.Lower, boundCase.Target);
  ASSERT_GE(range.Upper, boundCase.Target);
  EXPECT_TRUE(Within(range.Lower, boundCase)) << range.Lower;
  EXPECT_TRUE(Within(range.Upper, boundCase)) << range.Upper;
  if (range.Lower > Least) {
    EXPECT_FALSE(Within(std::nextafter(range.Lower, 0.0), boundCase)) << range.Lower;
  }
  if (range.Upper < Largest) {
    EXPECT_FALSE(Within(std::nextafter(range.Upper, Largest), boundCase)) << range.Upper;
  }
}

// Targets from far below 1 to far above, bounds from none to every finite error: a bound of 100 %
// or more holds every double below the target (no error there is below -100 %), and the largest
// bound every double whose error is finite.
INSTANTIATE_TEST_SUITE_P(
    Bounds, ValuesWithinErrorTest,
    testing::Values(
        TBoundCase{"4k7_0pct", 4700.0, 0.0}, TBoundCase{"4k7_1pct", 4700.0, 1.0},
        TBoundCase{"4k7_0_001pct", 4700.0, 0.001}, TBoundCase{"4k7_1e_minus12pct", 4700.0, 1e-12},
        TBoundCase{"4k7_99_99pct", 4700.0, 99.99}, TBoundCase{"4k7_100pct", 4700.0, 100.0},
        TBoundCase{"4k7_250pct", 4700.0, 250.0},
        TBoundCase{"4k7_every_finite_error", 4700.0, Largest},
        TBoundCase{"ratio_0_2754_0_1pct", 0.2754, 0.1},
        TBoundCase{"ratio_0_9999_every_finite_error", 0.9999, Largest},
        TBoundCase{"1e_minus300_5pct", 1e-300, 5.0}, TBoundCase{"1e300_5pct", 1e300, 5.0},
        TBoundCase{"1e300_every_finite_error", 1e300, Largest},
        TBoundCase{"largest_0pct", Largest, 0.0}, TBoundCase{"subnormal_10pct", 1e-310, 10.0}),
    [](const testing::TestParamInfo<TBoundCase>& param) { return std::string(param.param.Name); });

TEST(ValuesWithinErrorTest, NoBoundIsTheTargetAlone) {
  for (const double target : {1.0, 0.3, 4700.0, 1e-100}) {
    const TToleranceWindow range = ValuesWithinError(target, 0.0);
    EXPECT_EQ(range.Lower, target);
    EXPECT_EQ(range.Upper, target);
  }
}

TEST(ValuesWithinErrorTest, FromHundredPercentEveryDoubleBelowTheTarget) {
  EXPECT_EQ(ValuesWithinError(4700.0, 100.0).Lower, Least);
  EXPECT_NEAR(ValuesWithinError(4700.0, 99.99).Lower, 0.47, 1e-9);
  // 2 * 4700 is 100 % above, the most the bound allows.
  EXPECT_EQ(ValuesWithinError(4700.0, 100.0).Upper, 9400.0);
}

}  // namespace
}  // namespace kelvaro
