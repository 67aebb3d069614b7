// The exact decimal expansion of a double: known expansions (a short one, one of a fraction that
// no decimal double holds, an integer above 2^53, the smallest subnormal and the largest double),
// and over random doubles of every magnitude, that the text reads back to the same double and
// has as many decimals as the double's binary places, the last of them a 5.

#include "notation/exact_expansion.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "arithmetic/errors.h"

namespace kelvaro {
namespace {

struct TExpansionCase {
  const char* Name;
  double Value;
  std::string Expected;
};

class ExactExpansionTest : public ::testing::TestWithParam<TExpansionCase> {};

TEST_P(ExactExpansionTest, IsTheDoubleExactly) {
  EXPECT_EQ(ExactExpansionText(GetParam().Value), GetParam().Expected);
}

// 2^-1074 has 1074 decimals, of which the last 751 are significant.
std::string SmallestSubnormal() {
  const std::string digits =
      "494065645841246544176568792868221372365059802614324764425585682500675507270208751865299836"
      "361635992379796564695445717730926656710355939796398774796010781878126300713190311404527845"
      "817167848982103688718636056998730723050006387409153564984387312473397273169615140031715385"
      "398074126238565591171026658556686768187039560310624931945271591492455329305456544401127480"
      "129709999541931989409080416563324524757147869014726780159355238611550134803526493472019379"
      "026810710749170333222684475333572083243193609238289345836806010601150616980975307834227731"
      "832924790498252473077637592724787465608477820373446969953364701797267771758512566055119913"
      "150489110145103786273816725095583738973359899366480994116420570263709027924276754456522908"
      "7538682506419718265533447265625";
  return "0." + std::string(1074 - digits.size(), '0') + digits;
}

INSTANTIATE_TEST_SUITE_P(
    Known, ExactExpansionTest,
    ::testing::Values(
        TExpansionCase{"zero", 0.0, "0"}, TExpansionCase{"minus_zero", -0.0, "-0"},
        TExpansionCase{"4700", 4700.0, "4700"}, TExpansionCase{"minus_2_5", -2.5, "-2.5"},
        TExpansionCase{"0_1", 0.1, "0.1000000000000000055511151231257827021181583404541015625"},
        TExpansionCase{"4705_88", 4705.882352941177,
                       "4705.882352941176577587611973285675048828125"},
        TExpansionCase{"1e23", 1e23, "99999999999999991611392"},
        TExpansionCase{"largest", std::numeric_limits<double>::max(),
                       "17976931348623157081452742373170435679807056752584499659891747680315726078"
                       "00285387605895586327668781715404589535143824642343213268894641827684675467"
                       "03537516986049910576551282076245490090389328944075868508455133942304583236"
                       "90322294816580855933212334827479782620414472316873817718091929988125040402"
                       "6184124858368"},
        TExpansionCase{"smallest_subnormal", std::numeric_limits<double>::denorm_min(),
                       SmallestSubnormal()}),
    [](const ::testing::TestParamInfo<TExpansionCase>& param) {
      return std::string(param.param.Name);
    });

bool IsInteger(double value) { return std::trunc(value) == value; }

TEST(ExactExpansionRandomTest, ReadsBackAndEndsWhereTheBinaryFractionEnds) {
  std::mt19937_64 random(20261218);
  for (int i = 0; i < 20000; ++i) {
    double value = 0;
    do {
      value = std::bit_cast<double>(random());
    } while (!std::isfinite(value));
    const std::string text = ExactExpansionText(value);
    double read = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
    ASSERT_EQ(error, std::errc()) << text;
    ASSERT_EQ(end, text.data() + text.size()) << text;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(value)) << text;
    // d decimals end a binary fraction when value * 2^d is an integer and value * 2^(d-1) is
    // not (ldexp is exact here: a double with a fraction is below 2^53).
    const std::size_t point = text.find('.');
    if (point == std::string::npos) {
      ASSERT_TRUE(IsInteger(value)) << text;
    } else {
      const int places = static_cast<int>(text.size() - point - 1);
      ASSERT_TRUE(IsInteger(std::ldexp(value, places))) << text;
      ASSERT_FALSE(IsInteger(std::ldexp(value, places - 1))) << text;
      ASSERT_EQ(text.back(), '5') << text;
    }
  }
}

TEST(ExactExpansionRandomTest, RefusesInfinityAndNaN) {
  EXPECT_THROW(ExactExpansionText(std::numeric_limits<double>::infinity()), Exception);
  EXPECT_THROW(ExactExpansionText(std::numeric_limits<double>::quiet_NaN()), Exception);
}

}  // namespace
}  // namespace kelvaro
