// The exact value of every network against the rationals written out again from its formula,
// over every choice of parts from small sets; the reading of network patterns; the divider's
// ratio.

#include "search/exact_value.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "arithmetic/errors.h"
#include "exact_rational_reference.h"
#include "notation/resistance_text.h"
#include "search/network.h"

namespace kelvaro {
namespace {

// The patterns of network.h read in a constant expression.
static_assert(FormulaOf("(R||R)+R").PartCount == 3);
static_assert(FormulaOf("(R||R)+R").StepCount == 5);
static_assert(FormulaOf("(R||R)+(R||R)").PartCount == 4);

struct TPatternCase {
  const char* Name;
  std::string Pattern;
  std::vector<TFormulaStep> Steps;
};

class FormulaOfTest : public testing::TestWithParam<TPatternCase> {};

TEST_P(FormulaOfTest, ReadsThePostfixSteps) {
  const TFormula formula = FormulaOf(GetParam().Pattern);
  EXPECT_EQ(
      std::vector<TFormulaStep>(formula.Steps.begin(), formula.Steps.begin() + formula.StepCount),
      GetParam().Steps);
}

constexpr TFormulaStep P = TFormulaStep::Part;
constexpr TFormulaStep S = TFormulaStep::Series;
constexpr TFormulaStep L = TFormulaStep::Parallel;

INSTANTIATE_TEST_SUITE_P(
    Patterns, FormulaOfTest,
    testing::Values(TPatternCase{"Single", "R", {P}},
                    TPatternCase{"SeriesChain", "R+R+R", {P, P, S, P, S}},
                    TPatternCase{"ParallelChain", "R||R||R", {P, P, L, P, L}},
                    TPatternCase{"ParallelThenSeries", "(R||R)+R", {P, P, L, P, S}},
                    TPatternCase{"SeriesThenParallel", "(R+R)||R", {P, P, S, P, L}},
                    TPatternCase{"GroupOnTheRight", "R+(R||R)", {P, P, P, L, S}},
                    TPatternCase{"TwoPairs", "(R||R)+(R||R)", {P, P, L, P, P, L, S}},
                    TPatternCase{"Nested", "((R+R)||R)+R", {P, P, S, P, L, P, S}}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST(FormulaOf, RejectsOtherTexts) {
  for (const std::string pattern :
       {"", "R+", "+R", "R+R||R", "(R", "R)", "RR", "R+R+R+R+R", "(R)+x", "R|R", "r", " R"})
    EXPECT_THROW(FormulaOf(pattern), Exception) << pattern;
}

TEST(FormulaOf, ReadsEveryTopologyOfNetworkH) {
  for (const TTopology topology : Topologies)
    EXPECT_EQ(FormulaOf(TopologyText(topology)).PartCount, PartCount(topology))
        << TopologyText(topology);
}

// Values of every kind: E-series values of one and of neighbouring decades, values far apart
// (the cpp_int path), and decimals of many digits.
const std::vector<std::string> PartTexts = {
    "1",
    "1.5",
    "2.2",
    "4k7",
    "10k",
    "1.02",
    "9.88M",
    "1e-100",
    "1e100",
    "0.1000000000000000055511151231257827021181583404541015625",
    "9007199254740993",
    "12345.6789"};

struct TParts {
  std::vector<TExactFraction> Exact;
  std::vector<TRational> Reference;
};

TParts PartsOf(const std::vector<std::string>& texts) {
  TParts parts;
  for (const std::string& text : texts) {
    const TExactDecimal decimal = ExactResistanceFromText(text);
    parts.Exact.emplace_back(decimal);
    parts.Reference.push_back(RationalOf(decimal));
  }
  return parts;
}

// Calls visit with the index of every ordered choice of `count` parts out of `size`.
void ForEachChoice(std::size_t size, std::size_t count,
                   const std::function<void(const std::vector<std::size_t>&)>& visit) {
  std::vector<std::size_t> chosen(count, 0);
  for (;;) {
    visit(chosen);
    std::size_t digit = 0;
    while (digit < count && ++chosen[digit] == size) chosen[digit++] = 0;
    if (digit == count) return;
  }
}

TEST(NetworkValue, EveryNetworkOfThePartsIsItsFormulasValue) {
  const TParts parts = PartsOf(PartTexts);
  int networks = 0;
  int wide = 0;
  for (const TTopology topology : Topologies) {
    const TFormula formula = FormulaOf(TopologyText(topology));
    ForEachChoice(
        parts.Exact.size(), formula.PartCount, [&](const std::vector<std::size_t>& chosen) {
          std::vector<TExactFraction> exact;
          std::vector<TRational> reference;
          for (const std::size_t index : chosen) {
            exact.push_back(parts.Exact[index]);
            reference.push_back(parts.Reference[index]);
          }
          const TExactFraction value = NetworkValue(formula, exact);
          const TRational expected = ReferenceNetworkValue(topology, reference);
          ASSERT_EQ(RationalOf(value), expected)
              << TopologyText(topology) << " " << value.Text() << " " << RationalText(expected);
          ++networks;
          if (!value.Fits128()) ++wide;
        });
  }
  // Both the 128-bit and the cpp_int arithmetic were exercised.
  EXPECT_GT(wide, 1000);
  EXPECT_GT(networks - wide, 1000);
}

// The formula known when compiling gives what NetworkValue gives, for every choice of parts.
template <TFormula Formula>
void ExpectCompiledValueAgrees(TTopology topology, const TParts& parts) {
  ASSERT_EQ(FormulaOf(TopologyText(topology)).Steps, Formula.Steps) << TopologyText(topology);
  ForEachChoice(parts.Exact.size(), Formula.PartCount, [&](const std::vector<std::size_t>& chosen) {
    std::vector<TExactFraction> exact;
    std::vector<TRational> reference;
    for (const std::size_t index : chosen) {
      exact.push_back(parts.Exact[index]);
      reference.push_back(parts.Reference[index]);
    }
    ASSERT_EQ(RationalOf(NetworkValueOf<Formula>(exact)),
              ReferenceNetworkValue(topology, reference))
        << TopologyText(topology);
  });
}

TEST(NetworkValueOf, IsItsFormulasValueForEveryTopology) {
  const TParts parts = PartsOf(PartTexts);
  ExpectCompiledValueAgrees<FormulaOf("R")>(TTopology::Single, parts);
  ExpectCompiledValueAgrees<FormulaOf("R+R")>(TTopology::Series2, parts);
  ExpectCompiledValueAgrees<FormulaOf("R||R")>(TTopology::Parallel2, parts);
  ExpectCompiledValueAgrees<FormulaOf("R+R+R")>(TTopology::Series3, parts);
  ExpectCompiledValueAgrees<FormulaOf("R||R||R")>(TTopology::Parallel3, parts);
  ExpectCompiledValueAgrees<FormulaOf("(R||R)+R")>(TTopology::ParallelThenSeries, parts);
  ExpectCompiledValueAgrees<FormulaOf("(R+R)||R")>(TTopology::SeriesThenParallel, parts);
  const std::vector<TExactFraction> negative = {TExactFraction(-1, 1)};
  EXPECT_THROW(NetworkValueOf<FormulaOf("R")>(negative), Exception);
}

struct TFourPartCase {
  const char* Name;
  std::string Pattern;
  std::function<TRational(const TRational&, const TRational&, const TRational&, const TRational&)>
      Reference;
};

class FourPartValueTest : public testing::TestWithParam<TFourPartCase> {};

TEST_P(FourPartValueTest, IsItsFormulasValue) {
  const TParts parts = PartsOf({"1", "2.2", "4k7", "10k", "1.02", "1e-100", "12345.6789"});
  const TFormula formula = FormulaOf(GetParam().Pattern);
  ForEachChoice(parts.Exact.size(), 4, [&](const std::vector<std::size_t>& chosen) {
    const std::vector<TExactFraction> exact = {parts.Exact[chosen[0]], parts.Exact[chosen[1]],
                                               parts.Exact[chosen[2]], parts.Exact[chosen[3]]};
    const TRational expected =
        GetParam().Reference(parts.Reference[chosen[0]], parts.Reference[chosen[1]],
                             parts.Reference[chosen[2]], parts.Reference[chosen[3]]);
    ASSERT_EQ(RationalOf(NetworkValue(formula, exact)), expected) << RationalText(expected);
  });
}

TRational Par(const TRational& a, const TRational& b) {
  return Reciprocal(Reciprocal(a) + Reciprocal(b));
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FourPartValueTest,
    testing::Values(
        TFourPartCase{"Series4", "R+R+R+R",
                      [](auto& a, auto& b, auto& c, auto& d) { return a + b + c + d; }},
        TFourPartCase{"Parallel4", "R||R||R||R",
                      [](auto& a, auto& b, auto& c, auto& d) {
                        return Reciprocal(Reciprocal(a) + Reciprocal(b) + Reciprocal(c) +
                                          Reciprocal(d));
                      }},
        TFourPartCase{"TwoParallelPairsInSeries", "(R||R)+(R||R)",
                      [](auto& a, auto& b, auto& c, auto& d) { return Par(a, b) + Par(c, d); }},
        TFourPartCase{"TwoSeriesPairsInParallel", "(R+R)||(R+R)",
                      [](auto& a, auto& b, auto& c, auto& d) { return Par(a + b, c + d); }},
        TFourPartCase{"Nested", "((R||R)+R)||R",
                      [](auto& a, auto& b, auto& c, auto& d) { return Par(Par(a, b) + c, d); }},
        TFourPartCase{"ThreeParallelThenSeries", "(R||R||R)+R",
                      [](auto& a, auto& b, auto& c, auto& d) { return Par(Par(a, b), c) + d; }}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST(NetworkValue, RejectsMissingAndNonPositiveParts) {
  const TExactFraction one(1, 1);
  const std::vector<TExactFraction> two = {one, one};
  EXPECT_THROW(NetworkValue(FormulaOf("R+R+R"), two), Exception);
  const std::vector<TExactFraction> withZero = {one, TExactFraction()};
  EXPECT_THROW(NetworkValue(FormulaOf("R||R"), withZero), Exception);
}

TEST(DividerRatio, IsTheLowerLegOverTheSumOfBoth) {
  const TParts parts = PartsOf(PartTexts);
  for (std::size_t upper = 0; upper < parts.Exact.size(); ++upper)
    for (std::size_t lower = 0; lower < parts.Exact.size(); ++lower) {
      const TExactFraction ratio = DividerRatio(parts.Exact[upper], parts.Exact[lower]);
      ASSERT_EQ(RationalOf(ratio),
                parts.Reference[lower] / (parts.Reference[upper] + parts.Reference[lower]))
          << PartTexts[upper] << " over " << PartTexts[lower];
    }
  EXPECT_THROW(DividerRatio(TExactFraction(), TExactFraction(1, 1)), Exception);
}

}  // namespace
}  // namespace kelvaro
