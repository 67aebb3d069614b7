// find with the dominated networks left out (the default) beside the same search listing them
// too (--all), in one run so that their ratios are measured on the same machine state. Each
// iteration is what kelvaro-cli find does before it writes: the listing read from the request
// (its parts, their corners where the search ranks by them), then the search.

#include <benchmark/benchmark.h>

#include <cstddef>

#include "listing/find_listing.h"

namespace {

struct TFind {
  const char* Target;
  const char* Tolerance;  // nullptr: the nearest networks
  kelvaro::TSeries Series;
  int Resistors;
  std::size_t Limit;
  kelvaro::TNetworkOrder Order;
  bool ListDominated;
};

void FindListing(benchmark::State& state, TFind find) {
  kelvaro::TFindRequest request;
  request.TargetText = find.Target;
  if (find.Tolerance) request.ToleranceText = find.Tolerance;
  request.Parts.Series = find.Series;
  request.Resistors = find.Resistors;
  request.Limit = find.Limit;
  request.Order = find.Order;
  request.ListDominated = find.ListDominated;
  std::size_t results = 0;
  for (auto _ : state) {
    const kelvaro::TFindListing listing(request);
    results = 0;
    kelvaro::FindNetworks(listing.Query(), [&](const kelvaro::TNetworkResult& result) {
      benchmark::DoNotOptimize(result);
      ++results;
    });
  }
  state.counters["results"] = static_cast<double>(results);
}

constexpr auto E192 = kelvaro::TSeries::E192;
constexpr auto E96 = kelvaro::TSeries::E96;
constexpr auto Error = kelvaro::TNetworkOrder::Error;
constexpr auto Worst = kelvaro::TNetworkOrder::Worst;

}  // namespace

// E192, three parts, the best 20: on a target that is a series value (every network of 4.7k and
// a small part is dominated) and on one that is not; by error and by the worst case.
BENCHMARK_CAPTURE(FindListing, E192_3_4k7_best20_all, {"4k7", nullptr, E192, 3, 20, Error, true})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindListing, E192_3_4k7_best20, {"4k7", nullptr, E192, 3, 20, Error, false})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindListing, E192_3_1234_5678_best20_all,
                  {"1234.5678", nullptr, E192, 3, 20, Error, true})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindListing, E192_3_1234_5678_best20,
                  {"1234.5678", nullptr, E192, 3, 20, Error, false})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindListing, E192_3_4k7_best20_sort_worst_all,
                  {"4k7", nullptr, E192, 3, 20, Worst, true})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindListing, E192_3_4k7_best20_sort_worst,
                  {"4k7", nullptr, E192, 3, 20, Worst, false})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindListing, E192_3_1234_5678_best20_sort_worst_all,
                  {"1234.5678", nullptr, E192, 3, 20, Worst, true})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindListing, E192_3_1234_5678_best20_sort_worst,
                  {"1234.5678", nullptr, E192, 3, 20, Worst, false})
    ->Unit(benchmark::kMillisecond);
// Many best (gathered and selected, after a pilot search), and a whole window: every network
// the admission takes is asked about.
BENCHMARK_CAPTURE(FindListing, E192_3_4k7_best10000_all,
                  {"4k7", nullptr, E192, 3, 10000, Error, true})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindListing, E192_3_4k7_best10000, {"4k7", nullptr, E192, 3, 10000, Error, false})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindListing, E192_3_1234_5678_window_0_1pct_all,
                  {"1234.5678", "0.1", E192, 3, 0, Error, true})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindListing, E192_3_1234_5678_window_0_1pct,
                  {"1234.5678", "0.1", E192, 3, 0, Error, false})
    ->Unit(benchmark::kMillisecond);
// Four parts: fifteen smaller networks a network.
BENCHMARK_CAPTURE(FindListing, E96_4_4k7_best20_all, {"4k7", nullptr, E96, 4, 20, Error, true})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindListing, E96_4_4k7_best20, {"4k7", nullptr, E96, 4, 20, Error, false})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
