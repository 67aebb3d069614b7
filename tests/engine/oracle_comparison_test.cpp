// The engine against the plain transcription on many windows in both ranges: the same events,
// the same records bit for bit and in the same order.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "arithmetic/extended.h"
#include "grid/find_combinations.h"
#include "record_lists.h"
#include "record_matchers.h"
#include "reference_algorithm.h"
#include "test_name.h"

namespace kelvaro {
namespace {

struct TWindow {
  double Value;
  double Tolerance;
  bool LowRange;
};

void PrintTo(const TWindow& w, std::ostream* os) {
  *os << std::hexfloat << w.Value << " tolerance " << w.Tolerance
      << (w.LowRange ? " low" : " high");
}

TCombinationEngine& Engine() {
  static const auto engine = std::make_unique<TCombinationEngine>();
  return *engine;
}

class AgainstTranscription : public ::testing::TestWithParam<TWindow> {};

TEST_P(AgainstTranscription, SameEventsAndRecords) {
  const TWindow w = GetParam();
  std::vector<std::string> events;
  const int count = Engine().FindCombinations(
      w.Value, w.Tolerance, w.LowRange,
      [&events](std::string_view label) { events.emplace_back(label); },
      [&events](int n) { events.push_back("count " + std::to_string(n)); });
  const auto reference = reference::FindCombinations(w.Value, w.Tolerance, w.LowRange);
  EXPECT_EQ(events, reference.Events);
  EXPECT_EQ(count, static_cast<int>(reference.Results.size()));
  EXPECT_TRUE(testing::SameRecords(testing::ResultList(Engine()), reference.Results));
}

// Windows the examples name, in both ranges. The two wide ones select 24,778 candidates in the
// high range; in the low range they are taken a hundred times smaller, to select as many (the
// full-size ones select most candidates there, a cost for the slow test).
std::vector<TWindow> NamedWindows() {
  std::vector<TWindow> windows;
  for (const bool low : {false, true}) {
    for (const auto& [value, tolerance] :
         std::vector<std::pair<double, double>>{{100, 0.05},
                                                {100, 0},
                                                {6, 0},
                                                {0.6, 0},
                                                {47, 0},
                                                {37, 0.2},
                                                {100, -0.05},
                                                {-100, 0.05},
                                                {0, 0.05},
                                                {0.005, 0},
                                                {182000000, 0},
                                                {1820000, 0},
                                                {0.5, 0.01},
                                                {91000000, 0.001}}) {
      windows.push_back({value, tolerance, low});
    }
    const double scale = low ? 0.01 : 1.0;
    windows.push_back({-100 * scale, -2, low});
    windows.push_back({50 * scale, 1, low});
  }
  return windows;
}

// Tolerance 0 at a candidate's own total: both bounds fall exactly on that total.
std::vector<TWindow> WindowsOnTotals() {
  std::vector<TWindow> windows;
  std::mt19937_64 random(20261218);
  for (const bool low : {false, true}) {
    const std::vector<TCombination> candidates = testing::CandidateList(low);
    std::uniform_int_distribution<std::size_t> pick(0, candidates.size() - 1);
    for (int i = 0; i < 40; ++i) windows.push_back({candidates[pick(random)].Total, 0.0, low});
    // A lower bound that lands exactly on a total with a non-zero tolerance: search for a target
    // whose extended value - value * tolerance rounds onto the total.
    std::uniform_real_distribution<double> share(0.001, 0.05);
    int found = 0;
    for (int tries = 0; tries < 20000 && found < 20; ++tries) {
      const double total = candidates[pick(random)].Total;
      const double tolerance = share(random);
      const double value = total / (1.0 - tolerance);
      for (const double candidate :
           {value, std::nextafter(value, 0.0), std::nextafter(value, 1e300)}) {
        const TExtended v = TExtended::FromDouble(candidate);
        const TExtended p = v * TExtended::FromDouble(tolerance);
        if ((v - p).RoundToDouble() == total || (p + v).RoundToDouble() == total) {
          windows.push_back({candidate, tolerance, low});
          ++found;
          break;
        }
      }
    }
  }
  return windows;
}

// Random targets across the ranges, log-uniform, with tolerances up to a few percent.
std::vector<TWindow> RandomWindows() {
  std::vector<TWindow> windows;
  std::mt19937_64 random(97104);
  std::uniform_real_distribution<double> exponent(-2.5, 8.3);
  std::uniform_real_distribution<double> tolerance(0.0, 0.03);
  for (int i = 0; i < 60; ++i) {
    const bool low = i % 2 == 1;
    const double value = std::pow(10.0, exponent(random)) * (low ? 0.01 : 1.0);
    windows.push_back({value, tolerance(random), low});
  }
  return windows;
}

// A window by its shortest digits: 100 at 5% in the low range is 100_tol_0_05_Low.
std::string WindowName(const ::testing::TestParamInfo<TWindow>& window) {
  return testing::NumberTestName(window.param.Value) + "_tol_" +
         testing::NumberTestName(window.param.Tolerance) +
         (window.param.LowRange ? "_Low" : "_High");
}

INSTANTIATE_TEST_SUITE_P(Named, AgainstTranscription, ::testing::ValuesIn(NamedWindows()),
                         WindowName);
INSTANTIATE_TEST_SUITE_P(OnTotals, AgainstTranscription, ::testing::ValuesIn(WindowsOnTotals()),
                         WindowName);
INSTANTIATE_TEST_SUITE_P(Random, AgainstTranscription, ::testing::ValuesIn(RandomWindows()),
                         WindowName);

}  // namespace
}  // namespace kelvaro
