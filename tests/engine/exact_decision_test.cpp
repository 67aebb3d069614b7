// The searches' exact decisions: windows with their edges inside, errors compared exactly, exact
// hits, impedance bounds and the printed error, on the cases where the doubles of the parts and
// the target decide otherwise.

#include "search/exact_decision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "arithmetic/errors.h"
#include "arithmetic/tolerance_window.h"
#include "exact_rational_reference.h"
#include "notation/notation_decimal.h"
#include "notation/resistance_text.h"
#include "search/divider_search.h"
#include "search/e_series.h"
#include "search/exact_value.h"
#include "search/network.h"

namespace kelvaro {
namespace {

TExactFraction Ohms(std::string_view text) { return TExactFraction(ExactResistanceFromText(text)); }
TExactDecimal Percent(std::string_view text) { return ExactPercentFromText(text); }

// A positive percent less a trillionth of its last digit: 50 -> 49.999999999999.
TExactDecimal LessATrillionth(const TExactDecimal& percent) {
  return TExactDecimal(false,
                       percent.Significand() * boost::multiprecision::pow(TBigInteger(10), 12) - 1,
                       percent.Exponent() - 12);
}

struct TEdgeCase {
  const char* Name;
  std::string Target;
  std::string Value;
  std::string Percent;
};

class WindowEdgeTest : public testing::TestWithParam<TEdgeCase> {};

// The value lies exactly on an edge: inside its window, outside any narrower one. The window of
// the doubles (the grid's model) leaves it out.
TEST_P(WindowEdgeTest, HoldsAValueOnItsEdge) {
  const TEdgeCase& edge = GetParam();
  const TExactFraction target = Ohms(edge.Target);
  const TExactFraction value = Ohms(edge.Value);
  EXPECT_TRUE(TExactWindow(target, Percent(edge.Percent)).Contains(value));
  EXPECT_FALSE(TExactWindow(target, LessATrillionth(Percent(edge.Percent))).Contains(value));
  EXPECT_FALSE(PercentWindow(ResistanceFromText(edge.Target), PercentFromText(edge.Percent))
                   .Contains(ResistanceFromText(edge.Value)));
}

INSTANTIATE_TEST_SUITE_P(Edges, WindowEdgeTest,
                         testing::Values(TEdgeCase{"E24_1_8_Above_1_2", "1.2", "1.8", "50"},
                                         TEdgeCase{"E24_2_7_Above_2_4", "2.4", "2.7", "12.5"}),
                         [](const auto& test) { return std::string(test.param.Name); });

// (b - a) / a * 100 as a decimal when it is one (the reduced denominator has no factor but 2 and
// 5), else the zero decimal.
TExactDecimal PercentApart(const TRational& a, const TRational& b) {
  TRational percent = (b - a) / a * Rational(100, 1);
  if (percent < TRational{}) percent = TRational{} - percent;
  long long exponent = 0;
  while (percent.Denominator != 1) {
    if (exponent < -30) return TExactDecimal();
    percent = percent * Rational(10, 1);
    --exponent;
  }
  return TExactDecimal(false, percent.Numerator, exponent);
}

// Every pair of E24 values over two decades that lies exactly P % apart is inside its P % window,
// either way round, and outside the window of P less a trillionth of its last digit.
TEST(ExactWindow, HoldsEveryE24PairThatIsExactlyItsPercentApart) {
  const std::vector<TExactDecimal> values =
      SeriesDecimals(TSeries::E24, TExactDecimal::FromDigits(false, "1", 0),
                     TExactDecimal::FromDigits(false, "1", 2));
  int pairs = 0;
  int missedByDoubles = 0;
  for (const TExactDecimal& a : values)
    for (const TExactDecimal& b : values) {
      const TExactDecimal percent = PercentApart(RationalOf(a), RationalOf(b));
      if (percent.IsZero()) continue;
      const TExactFraction target(a);
      const TExactFraction value(b);
      ASSERT_TRUE(TExactWindow(target, percent).Contains(value)) << a.Text() << " " << b.Text();
      ASSERT_FALSE(TExactWindow(target, LessATrillionth(percent)).Contains(value))
          << a.Text() << " " << b.Text();
      ++pairs;
      if (!PercentWindow(a.NearestDouble(), percent.NearestDouble()).Contains(b.NearestDouble()))
        ++missedByDoubles;
    }
  EXPECT_GT(pairs, 100);
  // The model of doubles misses some of them: the fault these decisions remove.
  EXPECT_GT(missedByDoubles, 0);
}

TEST(ExactWindow, RejectsANonPositiveTargetAndANegativeTolerance) {
  EXPECT_THROW(TExactWindow(TExactFraction(), Percent("1")), Exception);
  EXPECT_THROW(TExactWindow(Ohms("1k"), Percent("-1")), Exception);
  const TExactWindow zero(Ohms("1k"), Percent("0"));
  EXPECT_TRUE(zero.Contains(Ohms("1k")));
  EXPECT_FALSE(zero.Contains(Ohms("1.00000000000000000001k")));
}

// 75k over 24k is exactly the ratio 0.8 / 3.3 = 8/33: error 0, and vout = Vref / ratio is 3.3.
TEST(ExactDecision, DividerOfExactlyTheTargetRatio) {
  const TExactFraction vref(ExactVoltageFromText("0.8"));
  const TExactFraction vout(ExactVoltageFromText("3.3"));
  const TExactFraction target = vref / vout;
  const TExactFraction ratio = DividerRatio(Ohms("75k"), Ohms("24k"));
  EXPECT_EQ(ratio, target);
  EXPECT_EQ(ExactErrorPercent(ratio, target), 0.0);
  EXPECT_FALSE(std::signbit(ExactErrorPercent(ratio, target)));
  EXPECT_EQ((vref / ratio).NearestDouble(), 3.3);
  // The doubles give neither.
  const double doubleRatio = 24000.0 / (75000.0 + 24000.0);
  EXPECT_NE(doubleRatio, 0.8 / 3.3);
  EXPECT_NE(0.8 / doubleRatio, 3.3);
  // Another pair of the same ratio ties with it, whatever its parts.
  const TExactFraction other = DividerRatio(Ohms("25k") + Ohms("50k"), Ohms("24k"));
  EXPECT_EQ(CompareErrors(ratio, other, target), std::strong_ordering::equal);
  const TExactFraction impedance = Ohms("75k") + Ohms("24k");
  EXPECT_TRUE((TExactBounds{Ohms("10k"), Ohms("200k")}.Contains(impedance)));
  EXPECT_TRUE((TExactBounds{Ohms("10k"), Ohms("99k")}.Contains(impedance)));
  EXPECT_FALSE((TExactBounds{Ohms("10k"), Ohms("98.9999999999999999999k")}.Contains(impedance)));
  EXPECT_FALSE((TExactBounds{Ohms("99.0000000000000000001k"), Ohms("1M")}.Contains(impedance)));
}

// A network exact in the real numbers whose total from the parts' doubles is not the target's
// double, and one not exact whose rounded value is the target's double.
TEST(ExactDecision, ClassifiesByTheRealValue) {
  const TFormula series = FormulaOf("R+R");
  const std::vector<TExactFraction> exactParts = {Ohms("0.1"), Ohms("0.2")};
  const TExactFraction exact = NetworkValue(series, exactParts);
  EXPECT_EQ(exact, Ohms("0.3"));
  EXPECT_EQ(ExactErrorPercent(exact, Ohms("0.3")), 0.0);
  EXPECT_EQ(exact.NearestDouble(), 0.3);
  const std::vector<TPart> doubleParts = {{0.1}, {0.2}};
  EXPECT_NE(NetworkTotal(TNetwork{TTopology::Series2, {0, 1, 0}}, doubleParts), 0.3);

  const std::vector<TExactFraction> nearParts = {Ohms("1"), Ohms("1e-20")};
  const TExactFraction near = NetworkValue(series, nearParts);
  EXPECT_EQ(near.NearestDouble(), 1.0);
  EXPECT_NE(near, Ohms("1"));
  EXPECT_EQ(ExactErrorPercent(near, Ohms("1")), 1e-18);
  EXPECT_FALSE(TExactWindow(Ohms("1"), Percent("0")).Contains(near));
  EXPECT_TRUE(TExactWindow(Ohms("1"), Percent("1e-18")).Contains(near));
}

TEST(ExactDecision, E192ValueIsAnExactHit) {
  const std::vector<TExactFraction> part = {TExactFraction(SeriesDecimal(102, -2))};
  const TExactFraction target = Ohms("1.02");
  EXPECT_EQ(NetworkValue(FormulaOf("R"), part), target);
  EXPECT_EQ(ExactErrorPercent(NetworkValue(FormulaOf("R"), part), target), 0.0);
}

// Errors beyond the doubles' resolution: 1.2 + 1e-30 and 1.2 - 1e-30 tie, 1.2 - 2e-30 is farther.
TEST(ExactDecision, ComparesErrorsExactly) {
  const TExactFraction target = Ohms("1.2");
  const TExactFraction above = target + Ohms("1e-30");
  const TExactFraction below = target - Ohms("1e-30");
  const TExactFraction farBelow = target - Ohms("2e-30");
  EXPECT_EQ(CompareErrors(above, below, target), std::strong_ordering::equal);
  EXPECT_EQ(CompareErrors(above, farBelow, target), std::strong_ordering::less);
  EXPECT_EQ(CompareErrors(farBelow, above, target), std::strong_ordering::greater);
  EXPECT_EQ(CompareErrors(target, above, target), std::strong_ordering::less);
  EXPECT_LT(ExactErrorPercent(farBelow, target), 0.0);
  EXPECT_EQ(ExactErrorPercent(Ohms("110"), Ohms("100")), 10.0);
  EXPECT_EQ(ExactErrorPercent(Ohms("50"), Ohms("100")), -50.0);
  EXPECT_THROW(ExactErrorPercent(target, TExactFraction()), Exception);
}

}  // namespace
}  // namespace kelvaro
