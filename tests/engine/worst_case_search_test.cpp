// The network search ranked by the worst case (--sort worst) and kept to networks whose whole
// range lies in the window (--worst-case), against the brute force: every network's corners as
// rationals written out again, ranked by the worst percent's lead (the double above the nearest),
// then as the ranking by error; the range inside the exact window, edges inside; a network left
// out when one of a proper sub-multiset of its parts that is listed is at least as near, by the
// exact worst percent under --sort worst.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <string>
#include <vector>

#include "exact_rational_reference.h"
#include "network_search_reference.h"
#include "notation/notation_decimal.h"
#include "notation/round_trip_text.h"
#include "search/network_bounds.h"
#include "search/network_search.h"

namespace kelvaro {
namespace {

// Builds the expected listing by brute force for each mix of target, window, order, limit and
// dominance, and requires FindNetworks to return that same list. Part ranges are worked out once
// per part set, the ranking and its corners once per target, and the candidates in the inner
// loops, which only read what the outer ones made. The arrays ranking and cornersOf share one
// index, byWorst holds such indices in another order, and candidateAt carries them over to the
// filtered candidates. A second test checks that one part without a tolerance is enough for a
// refusal.
TRational DecimalOf(std::string_view text) { return RationalOf(ExactDecimalFromText(text, "x")); }

// Lets a network be the key of a std::map: topology first, then the part indices. Networks equal
// in both are one key.
const auto networkBefore = [](const TNetwork& a, const TNetwork& b) {
  return std::pair(a.Topology, a.Parts) < std::pair(b.Topology, b.Parts);
};

// One part set of the suite. Tolerances must hold at least one text, as its size divides the index
// that cycles it: with four texts, the fifth part takes the first again.
struct TWorstCase {
  const char* Name;
  std::vector<double> Values;
  int MaxResistors;
  std::vector<std::string> Tolerances;  // percent, cycled over the parts
};

// GoogleTest prints a parameter through this operator, so a failure shows the set's name instead
// of raw bytes.
std::ostream& operator<<(std::ostream& out, const TWorstCase& test) { return out << test.Name; }

class WorstCaseSearchTest : public testing::TestWithParam<TWorstCase> {};

TEST_P(WorstCaseSearchTest, EqualsBruteForce) {
  const TWorstCase& test = GetParam();
  std::vector<TPart> parts;
  for (const double value : test.Values) parts.push_back({value});
  std::vector<std::optional<TExactDecimal>> percents;
  std::vector<TRational> lows;
  std::vector<TRational> highs;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& percent = test.Tolerances[i % test.Tolerances.size()];
    percents.push_back(ExactDecimalFromText(percent, "percent"));
    // The value is read back from its shortest text, so 2.2 is exactly 22/10 and not the binary
    // double nearest to it. A part of 10 at 5 % then changes by 1/2 and ranges from 19/2 to 21/2,
    // with no rounding.
    const TRational value = DecimalOf(ShortestText(parts[i].Value));
    const TRational change = value * DecimalOf(percent) / DecimalOf("100");
    lows.push_back(value - change);
    highs.push_back(value + change);
  }
  const auto networks = ReferenceNetworkList(parts, test.MaxResistors, TConnections::Any);
  std::vector<std::string> targets = {"1", "3.3", "10", "47", "100", "1234.5678"};
  // Adds the totals of at most five networks spread over the list, so that some targets are met
  // almost or quite exactly. With 100 networks the step is 21 and the places are 0, 21, 42, 63 and
  // 84; the added 1 keeps the step from being zero.
  for (std::size_t i = 0; i < networks.size(); i += networks.size() / 5 + 1)
    targets.push_back(ShortestText(networks[i].Total));

  for (const std::string& targetText : targets) {
    const double target = ExactDecimalFromText(targetText, "target").NearestDouble();
    const TRational exactTarget = DecimalOf(targetText);
    // Takes the target as an exact fraction, so it has to be built anew for each one; percents
    // stands beside parts, index for index.
    const TPartCorners corners(parts, percents,
                               TExactFraction(ExactDecimalFromText(targetText, "target")));
    const auto ranking = ReferenceRanking(networks, exactTarget);
    // Each ranked network's corners and worst percent rounded up, as the reference has them.
    struct TCorners {
      TRational Low;
      TRational High;
      TRational ExactWorst;
      double Worst;
    };
    std::vector<TCorners> cornersOf;
    // Appends in the ranking's order, so cornersOf[i] belongs to ranking[i]; the sort and the
    // filters below rely on that.
    for (const TReferenceResult& ranked : ranking) {
      const TNetworkResult& result = ranked.Result;
      std::vector<TRational> low;
      std::vector<TRational> high;
      for (int k = 0; k < PartCount(result.Network.Topology); ++k) {
        low.push_back(lows[result.Network.Parts[static_cast<std::size_t>(k)]]);
        high.push_back(highs[result.Network.Parts[static_cast<std::size_t>(k)]]);
      }
      // A network's resistance never falls when one of its parts rises, so all parts at their low
      // ends give the least total and all at their high ends the greatest. No other mix of ends
      // needs trying.
      TCorners found{ReferenceNetworkValue(result.Network.Topology, low),
                     ReferenceNetworkValue(result.Network.Topology, high),
                     {},
                     0.0};
      const TRational below = exactTarget - found.Low;
      const TRational above = found.High - exactTarget;
      // The larger of the two deviations, as a percentage of the target: for 100 with corners 97
      // and 106 they are 3 and 6, so 6 %. If the whole range lies above the target, below is
      // negative and above wins.
      found.ExactWorst = (below < above ? above : below) / exactTarget * DecimalOf("100");
      found.Worst =
          AboveNearest(TExactFraction(found.ExactWorst.Numerator, found.ExactWorst.Denominator));
      cornersOf.push_back(found);
    }
    std::vector<std::size_t> byWorst(ranking.size());
    for (std::size_t i = 0; i < byWorst.size(); ++i) byWorst[i] = i;
    // The sort must be stable: networks with the same rounded worst percent keep the order by
    // error they had in the ranking. Comparing bit patterns as unsigned integers orders
    // non-negative doubles by value, and the larger deviation can't be negative while the low
    // corner is not above the high one.
    std::stable_sort(byWorst.begin(), byWorst.end(), [&](std::size_t a, std::size_t b) {
      return std::bit_cast<std::uint64_t>(cornersOf[a].Worst) <
             std::bit_cast<std::uint64_t>(cornersOf[b].Worst);
    });

    for (const char* windowPercent : {"", "1", "6", "12"}) {
      std::optional<TToleranceWindow> window;
      std::optional<TExactWindow> exactWindow;
      TRational windowLow;
      TRational windowHigh;
      if (*windowPercent != '\0') {
        // The window is made in three forms: doubles and an exact window for the query, and
        // rational edges for the test's own filter. For 100 at 6 % the edges are 94 and 106.
        window = PercentWindow(target, std::strtod(windowPercent, nullptr));
        exactWindow.emplace(TExactFraction(ExactDecimalFromText(targetText, "target")),
                            ExactDecimalFromText(windowPercent, "percent"));
        const TRational change = exactTarget * DecimalOf(windowPercent) / DecimalOf("100");
        windowLow = exactTarget - change;
        windowHigh = exactTarget + change;
      }
      for (const bool worstCase : {false, true}) {
        // Without a window there is nothing for the corners to lie in.
        if (worstCase && !window) continue;
        for (const TNetworkOrder order : {TNetworkOrder::Error, TNetworkOrder::Worst}) {
          // Beyond 4096 the best are gathered and selected rather than kept in a heap.
          for (const std::size_t limit : {0, 1, 5, 20, 4097, 9000}) {
            for (const bool listDominated : {false, true}) {
              // A limit of 0 asks for the whole window, so it is tried only where there is one.
              if (limit == 0 && !window) continue;
              // The listed networks, then those the dominance rule keeps by the order's nearness:
              // |value - target|, or the exact worst percent.
              std::vector<TReferenceResult> candidates;
              std::vector<std::size_t> candidateAt;  // beside each, its place in the ranking
              // Keeps a network whose value is in the window, edges included, and with worstCase
              // only if both corners are too. Around 100 at 6 %, a network of 101 ranging from 95
              // to 107 passes the first test and fails the second. Both vectors grow together, so
              // their indices agree.
              const auto consider = [&](std::size_t at) {
                if (window && !(windowLow <= ranking[at].Value && ranking[at].Value <= windowHigh))
                  return;
                if (worstCase &&
                    !(windowLow <= cornersOf[at].Low && cornersOf[at].High <= windowHigh))
                  return;
                candidates.push_back(ranking[at]);
                candidateAt.push_back(at);
              };
              if (order == TNetworkOrder::Worst) {
                for (const std::size_t at : byWorst) consider(at);
              } else {
                for (std::size_t at = 0; at < ranking.size(); ++at) consider(at);
              }
              if (!listDominated) {
                // The nearness callback is given a result without its place, so the worst percent
                // is looked up by network. The map has to be filled before candidates is replaced:
                // once networks are dropped, candidateAt no longer matches it.
                std::map<TNetwork, TRational, decltype(networkBefore)> worstOf(networkBefore);
                for (std::size_t i = 0; i < candidates.size(); ++i)
                  worstOf.emplace(candidates[i].Result.Network,
                                  cornersOf[candidateAt[i]].ExactWorst);
                candidates = ReferenceUndominated(candidates, [&](const TReferenceResult& result) {
                  return order == TNetworkOrder::Worst ? worstOf.at(result.Result.Network)
                                                       : result.Distance;
                });
              }
              TNetworkQuery query;
              query.Parts = parts;
              query.MaxResistors = test.MaxResistors;
              query.Target = target;
              query.ExactTarget = ExactDecimalFromText(targetText, "target");
              query.Window = window;
              if (window) query.TolerancePercent = ExactDecimalFromText(windowPercent, "percent");
              query.Limit = limit;
              // The query holds plain pointers to corners and exactWindow, which therefore have to
              // live until the last FindNetworks call below.
              query.Corners = &corners;
              query.WorstCaseWindow = worstCase ? &*exactWindow : nullptr;
              TNetworkQuery referenceQuery = query;
              // The order under test was already applied when the candidates were gathered, so the
              // reference is not asked to rank by the worst case again.
              referenceQuery.Order = TNetworkOrder::Error;
              referenceQuery.ListDominated = true;  // left out above
              const auto expected = ReferenceSelection(candidates, referenceQuery);
              query.Order = order;
              query.ListDominated = listDominated;
              // A whole window is listed in one pass, and in many that hold few networks each.
              for (const std::size_t passEntries : ListingPassBudgets(limit)) {
                // Only the pass budget changes between these calls, so the one expected list must
                // hold for each of them.
                query.PassEntries = passEntries;
                ASSERT_EQ(FindNetworks(query), expected)
                    << "target " << targetText << " window " << windowPercent << " %"
                    << (worstCase ? " worst case" : "") << " limit " << limit
                    << (order == TNetworkOrder::Worst ? " by worst" : " by error") << " passes of "
                    << passEntries << (listDominated ? " dominated too" : "");
              }
            }
          }
        }
      }
    }
  }
}

// With one tolerance for all parts, a network's range is its total scaled: at 5 %, from 0.95 to
// 1.05 times the total. The mixed set breaks that link, so networks of equal total can differ in
// their worst percent. The names become part of the test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    PartSets, WorstCaseSearchTest,
    testing::Values(TWorstCase{"E6_1_to_100_three_5",
                               {1, 1.5, 2.2, 3.3, 4.7, 6.8, 10, 15, 22, 33, 47, 68, 100},
                               3,
                               {"5"}},
                    TWorstCase{"E6_1_to_100_three_mixed",
                               {1, 1.5, 2.2, 3.3, 4.7, 6.8, 10, 15, 22, 33, 47, 68, 100},
                               3,
                               {"5", "1", "0.5", "2"}},
                    TWorstCase{"E12_10_to_100_two_1",
                               {10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82, 100},
                               2,
                               {"1"}}),
    [](const testing::TestParamInfo<TWorstCase>& param) { return std::string(param.param.Name); });

// The search refuses to rank or keep by the worst case without every part's tolerance.
TEST(WorstCaseSearchTest, NeedsEveryTolerance) {
  const std::vector<TPart> parts = {{10.0}, {22.0}};
  // One entry per part; the empty one is the part of 22 without a tolerance.
  const std::vector<std::optional<TExactDecimal>> percents = {ExactDecimalFromText("1", "p"),
                                                              std::nullopt};
  const TPartCorners corners(parts, percents, TExactFraction(10, 1));
  TNetworkQuery query;
  query.Parts = parts;
  query.Target = 10.0;
  query.Corners = &corners;
  query.Order = TNetworkOrder::Worst;
  EXPECT_THROW(FindNetworks(query), EQueryError);
  const TExactWindow window(TExactFraction(10, 1), ExactDecimalFromText("5", "p"));
  // Back to the order by error, so that the worst-case window is the only thing left in the query
  // that needs the missing tolerance.
  query.Order = TNetworkOrder::Error;
  query.Window = PercentWindow(10.0, 5.0);
  query.WorstCaseWindow = &window;
  EXPECT_THROW(FindNetworks(query), EQueryError);
}

}  // namespace
}  // namespace kelvaro
