// The doubles a sweep steers by against the exact values: the approximation's bound holds for
// every network of the part sets tried, and a window guard never calls inside what is outside or
// outside what is inside, while leaving only values near an edge to the exact decision.

#include "search/approximate_decision.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "arithmetic/errors.h"
#include "exact_rational_reference.h"
#include "notation/notation_decimal.h"
#include "notation/resistance_text.h"
#include "search/exact_decision.h"
#include "search/network.h"

namespace kelvaro {
namespace {

struct TNetworkValues {
  std::vector<double> Approximations;
  std::vector<TExactFraction> Values;
  std::vector<double> Bounds;
};

// Every network of network.h of at most maxParts parts, each with its approximation, value and
// bound.
TNetworkValues EveryNetwork(const std::vector<std::string>& texts, int maxParts = 3) {
  std::vector<TExactFraction> exact;
  std::vector<double> nearest;
  for (const std::string& text : texts) {
    exact.emplace_back(ExactResistanceFromText(text));
    nearest.push_back(ResistanceFromText(text));
  }
  TNetworkValues networks;
  const std::size_t n = texts.size();
  for (const TTopology topology : Topologies) {
    const TFormula formula = FormulaOf(TopologyText(topology));
    if (formula.PartCount > maxParts) continue;
    for (std::size_t a = 0; a < n; ++a)
      for (std::size_t b = 0; b < (formula.PartCount > 1 ? n : 1); ++b)
        for (std::size_t c = 0; c < (formula.PartCount > 2 ? n : 1); ++c) {
          const std::vector<TExactFraction> parts = {exact[a], exact[b], exact[c]};
          const std::vector<double> doubles = {nearest[a], nearest[b], nearest[c]};
          networks.Approximations.push_back(ApproximateValue(formula, doubles));
          networks.Values.push_back(NetworkValue(formula, parts));
          networks.Bounds.push_back(ApproximationBound(formula));
        }
  }
  return networks;
}

const std::vector<std::string> SeriesParts = {"1",   "1.2", "1.5", "1.8", "2.2",  "2.4",
                                              "2.7", "3.3", "4k7", "10k", "1.02", "9.88M",
                                              "75k", "24k", "0.1", "0.2"};
const std::vector<std::string> WideParts = {
    "1e-100",
    "4.7e-100",
    "1e100",
    "9.99e99",
    "12345.6789",
    "1",
    "0.1000000000000000055511151231257827021181583404541015625",
    "3.3333333333333333333333"};

TEST(ApproximateValue, IsWithinItsBoundOfTheRealValue) {
  for (const auto* texts : {&SeriesParts, &WideParts}) {
    const TNetworkValues networks = EveryNetwork(*texts);
    for (std::size_t i = 0; i < networks.Values.size(); ++i) {
      const TExactFraction& value = networks.Values[i];
      const TExactFraction error =
          Abs(TExactFraction::OfDouble(networks.Approximations[i]) - value);
      ASSERT_LE(error, TExactFraction::OfDouble(networks.Bounds[i]) * value)
          << value.Text() << " approximated by " << networks.Approximations[i];
    }
  }
  EXPECT_EQ(ApproximationBound(FormulaOf("R")), 0x1p-53 * (1 + 0x1p-20));
  EXPECT_EQ(ApproximationBound(FormulaOf("(R||R)+(R||R)")), 11 * 0x1p-53 * (1 + 0x1p-20));
}

struct TWindowCase {
  const char* Name;
  std::string Target;
  std::string Percent;
};

class WindowGuardTest : public testing::TestWithParam<TWindowCase> {};

// Inside and outside as the guard says them are the exact decision's; what it leaves undecided
// lies near an edge.
TEST_P(WindowGuardTest, DecidesOnlyWhatTheExactValueDecidesAlike) {
  const TExactFraction target(ExactResistanceFromText(GetParam().Target));
  const TExactWindow window(target, ExactPercentFromText(GetParam().Percent));
  const TNetworkValues networks = EveryNetwork(SeriesParts);
  const TWindowGuard guard(window, ApproximationBound(FormulaOf("(R||R)+R")));
  std::size_t undecided = 0;
  for (std::size_t i = 0; i < networks.Values.size(); ++i) {
    const TWindowSide side = guard.Classify(networks.Approximations[i]);
    const bool inside = window.Contains(networks.Values[i]);
    if (side == TWindowSide::Undecided) {
      ++undecided;
      continue;
    }
    ASSERT_EQ(side == TWindowSide::Inside, inside) << networks.Values[i].Text();
    if (inside) {
      ASSERT_GE(networks.Approximations[i], guard.OuterLowBound());
      ASSERT_LE(networks.Approximations[i], guard.OuterHighBound());
    }
  }
  EXPECT_LT(undecided, networks.Values.size() / 100);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowGuardTest,
    testing::Values(TWindowCase{"E24_1_2_Fifty", "1.2", "50"},  // 1.8 on its edge
                    TWindowCase{"E24_2_4_TwelveAndAHalf", "2.4", "12.5"},
                    TWindowCase{"Hit_0_3", "0.3", "0"},  // 0.1 + 0.2 exactly
                    TWindowCase{"Hit_99k", "99k", "0"},  // 75k + 24k
                    TWindowCase{"Narrow", "4k7", "1e-12"}, TWindowCase{"OnePercent", "4k7", "1"},
                    TWindowCase{"Hundred", "4k7", "100"},        // lower bound 0
                    TWindowCase{"Beyond", "4k7", "250"},         // lower bound below 0
                    TWindowCase{"TinyTarget", "1e-300", "5"},    // below every network
                    TWindowCase{"HugeUpper", "1e300", "1e10"}),  // upper bound beyond doubles
    [](const auto& test) { return std::string(test.param.Name); });

// Windows whose edge lies within 1e-25 of a network's value, either side: the approximation of
// that network cannot tell, and the guard must not claim it.
TEST(WindowGuard, ClaimsNothingWrongNearAnEdge) {
  const TNetworkValues networks = EveryNetwork(SeriesParts);
  std::mt19937_64 random(3);
  std::uniform_int_distribution<std::size_t> pick(0, networks.Values.size() - 1);
  const double bound = ApproximationBound(FormulaOf("(R||R)+R"));
  int claims = 0;
  for (int i = 0; i < 2000; ++i) {
    const std::size_t near = pick(random);
    const TExactFraction target = networks.Values[pick(random)];
    const TExactFraction& value = networks.Values[near];
    if (value == target) continue;
    // The percent from target to value, cut to 25 decimals and moved by one in the last.
    const TRational percent = RationalOf(ScaledByPowerOfTen(Abs(value - target) / target, 27));
    TBigInteger digits = percent.Numerator / percent.Denominator;
    if (i % 2 == 0) digits += 1;
    const TExactWindow window(target, TExactDecimal(false, digits, -25));
    const TWindowGuard guard(window, bound);
    const TWindowSide side = guard.Classify(networks.Approximations[near]);
    if (side == TWindowSide::Undecided) continue;
    ++claims;
    ASSERT_EQ(side == TWindowSide::Inside, window.Contains(value)) << value.Text();
  }
  // Within 1e-25 of an edge, the approximation is nearer the edge than the guard's margin.
  EXPECT_EQ(claims, 0);
}

TEST(WindowGuard, LeavesTheEdgesToTheExactValue) {
  const TWindowGuard fifty(
      TExactWindow(TExactFraction(ExactResistanceFromText("1.2")), ExactPercentFromText("50")),
      ApproximationBound(FormulaOf("R")));
  EXPECT_EQ(fifty.Classify(1.8), TWindowSide::Undecided);
  EXPECT_EQ(fifty.Classify(1.5), TWindowSide::Inside);
  EXPECT_EQ(fifty.Classify(1.9), TWindowSide::Outside);
  EXPECT_EQ(fifty.Classify(0.5), TWindowSide::Outside);
  const TWindowGuard hit(
      TExactWindow(TExactFraction(ExactResistanceFromText("0.3")), ExactPercentFromText("0")),
      ApproximationBound(FormulaOf("R+R")));
  EXPECT_EQ(hit.Classify(0.1 + 0.2), TWindowSide::Undecided);
  EXPECT_EQ(hit.Classify(0.3), TWindowSide::Undecided);
  EXPECT_EQ(hit.Classify(0.3000001), TWindowSide::Outside);
  const TExactWindow window(TExactFraction(1, 1), ExactPercentFromText("1"));
  EXPECT_THROW(TWindowGuard(window, -1), Exception);
  EXPECT_THROW(TWindowGuard(window, 0x1p-20), Exception);
}

// A divider's ratio and impedance from its legs' approximations lie within their bounds of the
// exact ones, for pairs of legs of up to two parts; the guard decides ratio windows and impedance
// bounds as the exact values do.
TEST(ApproximateRatio, IsWithinItsBoundOfTheRealRatio) {
  const TNetworkValues legs = EveryNetwork(SeriesParts, 2);
  const TExactFraction target =
      TExactFraction(ExactVoltageFromText("0.8")) / TExactFraction(ExactVoltageFromText("3.3"));
  const TExactWindow window(target, ExactPercentFromText("0.5"));
  const TExactBounds impedance{TExactFraction(ExactResistanceFromText("10k")),
                               TExactFraction(ExactResistanceFromText("99k"))};
  std::size_t undecided = 0;
  std::size_t pairs = 0;
  for (std::size_t upper = 0; upper < legs.Values.size(); upper += 3)
    for (std::size_t lower = 0; lower < legs.Values.size(); lower += 3) {
      const TExactFraction ratio = DividerRatio(legs.Values[upper], legs.Values[lower]);
      const double ratioApproximation =
          ApproximateRatio(legs.Approximations[upper], legs.Approximations[lower]);
      const double ratioBound = RatioBound(legs.Bounds[upper], legs.Bounds[lower]);
      ASSERT_LE(Abs(TExactFraction::OfDouble(ratioApproximation) - ratio),
                TExactFraction::OfDouble(ratioBound) * ratio)
          << ratio.Text();
      const TExactFraction sum = legs.Values[upper] + legs.Values[lower];
      const double sumApproximation = legs.Approximations[upper] + legs.Approximations[lower];
      const double sumBound = ImpedanceBound(legs.Bounds[upper], legs.Bounds[lower]);
      ASSERT_LE(Abs(TExactFraction::OfDouble(sumApproximation) - sum),
                TExactFraction::OfDouble(sumBound) * sum)
          << sum.Text();
      const TWindowSide ratioSide = TWindowGuard(window, ratioBound).Classify(ratioApproximation);
      const TWindowSide sumSide = TWindowGuard(impedance, sumBound).Classify(sumApproximation);
      if (ratioSide != TWindowSide::Undecided) {
        ASSERT_EQ(ratioSide == TWindowSide::Inside, window.Contains(ratio)) << ratio.Text();
      }
      if (sumSide != TWindowSide::Undecided) {
        ASSERT_EQ(sumSide == TWindowSide::Inside, impedance.Contains(sum)) << sum.Text();
      }
      undecided += (ratioSide == TWindowSide::Undecided) + (sumSide == TWindowSide::Undecided);
      ++pairs;
    }
  EXPECT_LT(undecided, pairs / 100);
  // 75k over 24k: its sum on the impedance's edge and its ratio the target exactly, which only the
  // exact values decide.
  const double legBound = ApproximationBound(FormulaOf("R"));
  EXPECT_EQ(TWindowGuard(impedance, ImpedanceBound(legBound, legBound)).Classify(75000.0 + 24000.0),
            TWindowSide::Undecided);
  EXPECT_EQ(
      TWindowGuard(TExactWindow(target, ExactPercentFromText("0")), RatioBound(legBound, legBound))
          .Classify(ApproximateRatio(75000, 24000)),
      TWindowSide::Undecided);
}

// Which of two values is nearer the target, as the keys of their approximations say it, is what
// the exact comparison says; exact ties are never decided by the keys.
TEST(DistanceKey, DecidesOnlyWhatTheExactComparisonDecidesAlike) {
  const TNetworkValues networks = EveryNetwork(SeriesParts);
  std::mt19937_64 random(9);
  std::uniform_int_distribution<std::size_t> pick(0, networks.Values.size() - 1);
  std::size_t decided = 0;
  for (int i = 0; i < 200000; ++i) {
    const std::size_t a = pick(random);
    const std::size_t b = pick(random);
    const TExactFraction& target = networks.Values[i % 2 == 0 ? pick(random) : a];
    const double targetDouble = target.NearestDouble();
    const TDistanceKey keyA =
        DistanceKey(networks.Approximations[a], networks.Bounds[a], targetDouble);
    const TDistanceKey keyB =
        DistanceKey(networks.Approximations[b], networks.Bounds[b], targetDouble);
    const std::strong_ordering order =
        CompareErrors(networks.Values[a], networks.Values[b], target);
    if (SurelyNearer(keyA, keyB)) {
      ASSERT_EQ(order, std::strong_ordering::less) << networks.Values[a].Text();
      ++decided;
    }
    if (SurelyNearer(keyB, keyA)) {
      ASSERT_EQ(order, std::strong_ordering::greater) << networks.Values[b].Text();
      ++decided;
    }
  }
  EXPECT_GT(decided, 190000u);
  // 75k || ... : the pairs 75k/24k and (25k + 50k)/24k have one ratio, exactly.
  const TExactFraction ratio = DividerRatio(TExactFraction(ExactResistanceFromText("75k")),
                                            TExactFraction(ExactResistanceFromText("24k")));
  const double approximation = ApproximateRatio(75000, 24000);
  const double other = ApproximateRatio(25000.0 + 50000.0, 24000);
  const double bound =
      RatioBound(ApproximationBound(FormulaOf("R")), ApproximationBound(FormulaOf("R+R")));
  const TDistanceKey key = DistanceKey(approximation, bound, ratio.NearestDouble());
  const TDistanceKey otherKey = DistanceKey(other, bound, ratio.NearestDouble());
  EXPECT_FALSE(SurelyNearer(key, otherKey));
  EXPECT_FALSE(SurelyNearer(otherKey, key));
}

}  // namespace
}  // namespace kelvaro
