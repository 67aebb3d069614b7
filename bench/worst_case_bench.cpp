// The network search ranked by the worst case (--sort worst) and kept to networks whose whole
// range lies in the window (--worst-case), each beside the same search without it, in one run so
// that their ratios are measured on the same machine state. Each iteration is what kelvaro-cli
// find does before it writes: the listing read from the request (its parts, their corners),
// then the search.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <optional>
#include <string>

#include "listing/divider_listing.h"
#include "listing/find_listing.h"

namespace {

struct TFind {
  const char* Target;
  const char* Tolerance;  // nullptr: the nearest networks
  kelvaro::TNetworkOrder Order;
  bool WorstCase;
};

void FindListing(benchmark::State& state, TFind find) {
  kelvaro::TFindRequest request;
  request.TargetText = find.Target;
  if (find.Tolerance) request.ToleranceText = find.Tolerance;
  request.Parts.Series = kelvaro::TSeries::E192;
  request.Resistors = 3;
  request.Limit = 20;
  request.Order = find.Order;
  request.WorstCase = find.WorstCase;
  std::size_t results = 0;
  for (auto _ : state) {
    const kelvaro::TFindListing listing(request);
    results = 0;
    kelvaro::FindNetworks(listing.Query(), [&](const kelvaro::TNetworkResult& result) {
      benchmark::DoNotOptimize(listing.Bounds(result));
      ++results;
    });
  }
  state.counters["results"] = static_cast<double>(results);
}

constexpr auto Error = kelvaro::TNetworkOrder::Error;
constexpr auto Worst = kelvaro::TNetworkOrder::Worst;

}  // namespace

// E192, three parts, the best 20: on a target that is a series value and on one that is not.
BENCHMARK_CAPTURE(FindListing, E192_3_4k7_best20, {"4k7", nullptr, Error, false})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindListing, E192_3_4k7_best20_sort_worst, {"4k7", nullptr, Worst, false})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindListing, E192_3_1234_5678_best20, {"1234.5678", nullptr, Error, false})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindListing, E192_3_1234_5678_best20_sort_worst,
                  {"1234.5678", nullptr, Worst, false})
    ->Unit(benchmark::kMillisecond);
// The same in a 1 % window, with and without --worst-case (E192's parts are 0.5 %).
BENCHMARK_CAPTURE(FindListing, E192_3_4k7_1pct_best20, {"4k7", "1", Error, false})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindListing, E192_3_4k7_1pct_best20_worst_case, {"4k7", "1", Error, true})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindListing, E192_3_1234_5678_1pct_best20, {"1234.5678", "1", Error, false})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindListing, E192_3_1234_5678_1pct_best20_worst_case,
                  {"1234.5678", "1", Error, true})
    ->Unit(benchmark::kMillisecond);
// Both at once: ranked by the worst case among the networks whose range lies in the window.
BENCHMARK_CAPTURE(FindListing, E192_3_4k7_1pct_best20_sort_worst_worst_case,
                  {"4k7", "1", Worst, true})
    ->Unit(benchmark::kMillisecond);

namespace {

struct TDivider {
  const char* Ratio;  // or none: --vref 0.8 --vout 3.3
  const char* Tolerance;
  bool WorstCase;
  const char* MaxPower;  // watts, with voltages; or none
};

// divider with E192 legs of up to two parts, the best 20, as kelvaro-cli divider does before it
// writes: the listing read, the search, each row's bounds.
void DividerListing(benchmark::State& state, TDivider divider) {
  kelvaro::TDividerRequest request;
  if (divider.Ratio) {
    request.RatioText = divider.Ratio;
  } else {
    request.ReferenceVoltageText = "0.8";
    request.OutputVoltageText = "3.3";
  }
  request.ToleranceText = divider.Tolerance;
  request.WorstCase = divider.WorstCase;
  if (divider.MaxPower) request.MaxPowerText = divider.MaxPower;
  request.Parts.Series = kelvaro::TSeries::E192;
  request.Legs = 2;
  request.Limit = 20;
  std::size_t results = 0;
  for (auto _ : state) {
    const kelvaro::TDividerListing listing(request);
    results = 0;
    kelvaro::FindDividers(listing.Query(), [&](const kelvaro::TDividerResult& result) {
      benchmark::DoNotOptimize(listing.Bounds(result));
      ++results;
    });
  }
  state.counters["results"] = static_cast<double>(results);
}

}  // namespace

// In a 1 % window, with and without --worst-case (E192's parts are 0.5 %): a ratio that is a
// pair's exactly and one that is not, and a regulator's feedback pair.
BENCHMARK_CAPTURE(DividerListing, E192_legs2_0_2754_1pct, {"0.2754", "1", false, nullptr})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DividerListing, E192_legs2_0_2754_1pct_worst_case, {"0.2754", "1", true, nullptr})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DividerListing, E192_legs2_0_27541_1pct, {"0.27541", "1", false, nullptr})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DividerListing, E192_legs2_0_27541_1pct_worst_case,
                  {"0.27541", "1", true, nullptr})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DividerListing, E192_legs2_vref_1pct, {nullptr, "1", false, nullptr})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DividerListing, E192_legs2_vref_1pct_worst_case, {nullptr, "1", true, nullptr})
    ->Unit(benchmark::kMillisecond);
// --max-power: a bound the nearest pairs meet, and one that most of them exceed (0.8 V to 3.3 V
// puts up to about 10 mW into the pairs of 1k..1M).
BENCHMARK_CAPTURE(DividerListing, E192_legs2_vref_1pct_max_power_1W, {nullptr, "1", false, "1W"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DividerListing, E192_legs2_vref_1pct_max_power_100uW,
                  {nullptr, "1", false, "0.1mW"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
