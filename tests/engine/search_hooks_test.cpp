// The hooks that follow and stop a search (search_hooks.h), on both searches: the progress only
// grows and ends at 1 without changing what is listed, every phase (the divider's legs, the
// sweeps, the sort) asks at bounded intervals, and a stop request ends the search with
// ESearchCancelled in whichever phase it comes, or while results are handed over.

#include "search/search_hooks.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "search/divider_search.h"
#include "search/e_series.h"
#include "search/network_search.h"
#include "search/search_monitor.h"

namespace kelvaro {
namespace {

std::vector<TPart> SeriesParts(TSeries series, double min, double max) {
  std::vector<TPart> parts;
  for (const double value : SeriesValues(series, min, max)) parts.push_back({value});
  return parts;
}

// A search run with hooks, counting the results it hands over.
using TRun = std::function<void(const TSearchHooks&, std::size_t& results)>;

std::size_t Count(const TRun& run, const TSearchHooks& hooks = {}) {
  std::size_t results = 0;
  run(hooks, results);
  return results;
}

struct THookCase {
  const char* Name;
  TRun Run;
};

std::ostream& operator<<(std::ostream& out, const THookCase& hookCase) {
  return out << hookCase.Name;
}

const std::vector<TPart>& E24Parts() {
  static const std::vector<TPart> parts = SeriesParts(TSeries::E24, 1.0, 1e7);
  return parts;
}

// A search of the query, find(query, onResult, hooks) its function.
template <class TQuery, class TFind>
TRun Runner(TQuery query, TFind find) {
  return [query, find](const TSearchHooks& hooks, std::size_t& results) {
    find(
        query, [&results](const auto&) { ++results; }, hooks);
  };
}

TRun Networks(int resistors, double tolerance, std::size_t limit) {
  TNetworkQuery query;
  query.Parts = E24Parts();
  query.MaxResistors = resistors;
  query.Target = 4700.0;
  if (tolerance >= 0) query.Window = PercentWindow(4700.0, tolerance);
  query.Limit = limit;
  return Runner(query, [](const auto&... arguments) { FindNetworks(arguments...); });
}

TRun Dividers(int legs, double tolerance, std::size_t limit, double ratio = 0.2754,
              TDividerOrder order = TDividerOrder::Error) {
  TDividerQuery query;
  query.Parts = E24Parts();
  query.LegParts = legs;
  query.TargetRatio = ratio;
  if (tolerance >= 0) query.Window = PercentWindow(ratio, tolerance);
  query.Limit = limit;
  query.Order = order;
  return Runner(query, [](const auto&... arguments) { FindDividers(arguments...); });
}

class SearchHooksTest : public testing::TestWithParam<THookCase> {};

TEST_P(SearchHooksTest, ProgressGrowsToOneAndListsTheSame) {
  std::vector<double> shares;
  TSearchHooks hooks;
  hooks.Progress = [&shares](double done) { shares.push_back(done); };
  std::size_t asked = 0;
  hooks.StopRequested = [&asked] {
    ++asked;
    return false;
  };
  EXPECT_EQ(Count(GetParam().Run, hooks), Count(GetParam().Run));
  ASSERT_GE(shares.size(), 2u);
  EXPECT_GE(shares.front(), 0.0);
  for (std::size_t i = 1; i < shares.size(); ++i) EXPECT_LE(shares[i - 1], shares[i]) << i;
  EXPECT_EQ(shares.back(), 1.0);
  EXPECT_GE(asked, shares.size() - 1);
}

// Stopped when it first asks, before the sweeps end: nothing is handed over.
TEST_P(SearchHooksTest, StopInTheSweepsListsNothing) {
  double progress = 0.0;
  TSearchHooks hooks;
  hooks.Progress = [&progress](double done) { progress = done; };
  hooks.StopRequested = [] { return true; };
  std::size_t results = 0;
  EXPECT_THROW(GetParam().Run(hooks, results), ESearchCancelled);
  EXPECT_EQ(results, 0u);
  EXPECT_LT(progress, 1.0);
}

// The calls of the stop hook before the first result, each with the phase it came in.
struct TAskedPhases {
  std::vector<TSearchPhaseProgress> Asks;  // the phase last reported when each was asked
  std::vector<TSearchPhaseProgress> Reports;
};

TAskedPhases PhasesOf(const TRun& run) {
  TAskedPhases seen;
  TSearchPhaseProgress last;
  std::size_t results = 0;
  TSearchHooks hooks;
  hooks.Phases = [&](const TSearchPhaseProgress& phase) {
    last = phase;
    seen.Reports.push_back(phase);
  };
  hooks.StopRequested = [&] {
    if (results == 0) seen.Asks.push_back(last);
    return false;
  };
  run(hooks, results);
  return seen;
}

// Every phase reports and asks, at most twice the monitor's stride of steps apart, from its start
// to its end (its last report may leap over steps it finds done: a sort of results already in
// order); a stop asked for at the first or the last call of any phase ends the search there,
// with nothing handed over.
TEST_P(SearchHooksTest, EveryPhaseAsksAndStops) {
  const TAskedPhases seen = PhasesOf(GetParam().Run);
  ASSERT_FALSE(seen.Reports.empty());
  std::map<int, std::vector<std::size_t>> asksOfPhase;
  for (std::size_t ask = 0; ask < seen.Asks.size(); ++ask) {
    asksOfPhase[seen.Asks[ask].Index].push_back(ask);
  }
  // A sweep made again (a search of many best whose estimate fell short) adds a phase.
  const int phases = seen.Reports.back().Phases;
  ASSERT_EQ(static_cast<int>(asksOfPhase.size()), phases);
  constexpr std::uint64_t gap = 2 * TSearchMonitor::MaxStride;
  for (std::size_t i = 0; i < seen.Reports.size(); ++i) {
    const TSearchPhaseProgress& report = seen.Reports[i];
    const bool first = i == 0 || seen.Reports[i - 1].Index != report.Index;
    const bool last = i + 1 == seen.Reports.size() || seen.Reports[i + 1].Index != report.Index;
    const std::uint64_t since = first ? 0 : seen.Reports[i - 1].Done;
    if (last) {
      EXPECT_EQ(report.Done, report.Steps) << "phase " << report.Index;
    } else {
      EXPECT_LE(report.Done - since, gap) << "phase " << report.Index;
    }
  }
  for (const auto& [phase, asks] : asksOfPhase) {
    for (const std::size_t stopAt : {asks.front(), asks.back()}) {
      std::size_t asked = 0;
      int stoppedIn = -1;
      TSearchHooks hooks;
      hooks.Phases = [&](const TSearchPhaseProgress& report) { stoppedIn = report.Index; };
      hooks.StopRequested = [&] { return asked++ == stopAt; };
      std::size_t results = 0;
      EXPECT_THROW(GetParam().Run(hooks, results), ESearchCancelled) << "phase " << phase;
      EXPECT_EQ(stoppedIn, phase);
      EXPECT_EQ(results, 0u);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Searches, SearchHooksTest,
    testing::Values(THookCase{"E24_3_4k7_best20", Networks(3, -1, 20)},
                    THookCase{"E24_3_4k7_1pct_all", Networks(3, 1, 0)},
                    THookCase{"E24_3_4k7_best30000", Networks(3, -1, 30000)},
                    THookCase{"E24_1_4k7_best5", Networks(1, -1, 5)},
                    THookCase{"E24_4_4k7_best20", Networks(4, -1, 20)},
                    THookCase{"E24_4_4k7_0p1pct_all", Networks(4, 0.1, 0)},
                    THookCase{"divider_E24_2_best20", Dividers(2, -1, 20)},
                    THookCase{"divider_E24_2_1pct_all", Dividers(2, 1, 0)},
                    THookCase{"divider_E24_2_1pct_all_by_impedance",
                              Dividers(2, 1, 0, 0.2754, TDividerOrder::Impedance)},
                    THookCase{"divider_E24_2_best30000_by_impedance",
                              Dividers(2, -1, 30000, 0.2754, TDividerOrder::Impedance)},
                    // Every pair exact: one lead, a single bucket sorted in many runs.
                    THookCase{"divider_E24_2_half_exact_all", Dividers(2, 0, 0, 0.5)}),
    [](const testing::TestParamInfo<THookCase>& param) { return std::string(param.param.Name); });

// A whole window of more than 4096 networks: a stop asked for once every phase is done ends the
// handing over at the 4096th result, before it.
TEST(SearchHooksStopTest, WhileHandingOver) {
  const TRun run = Networks(3, 5, 0);
  ASSERT_GT(Count(run), 4096u);
  const std::size_t askedInPhases = PhasesOf(run).Asks.size();
  std::size_t asked = 0;
  TSearchHooks hooks;
  hooks.StopRequested = [&] { return asked++ == askedInPhases; };
  std::size_t handed = 0;
  EXPECT_THROW(run(hooks, handed), ESearchCancelled);
  EXPECT_EQ(handed, 4095u);
}

}  // namespace
}  // namespace kelvaro
