// The network search beside the grid mode's engine (grid_mode_bench.cpp), in one run so that their
// ratios are measured on the same machine state. Each search reports its results, the time per
// result and the peak of heap memory it held (every allocation is counted through operator new).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "listing/part_list.h"
#include "search/divider_search.h"
#include "search/e_series.h"
#include "search/network_search.h"
#include "search/search_hooks.h"

namespace {

std::atomic<long> HeapBytes{0};
std::atomic<long> PeakHeapBytes{0};

}  // namespace

void* operator new(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  const long now = HeapBytes.fetch_add(static_cast<long>(malloc_usable_size(p))) +
                   static_cast<long>(malloc_usable_size(p));
  long peak = PeakHeapBytes.load();
  while (now > peak && !PeakHeapBytes.compare_exchange_weak(peak, now)) {
  }
  return p;
}
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  HeapBytes.fetch_sub(static_cast<long>(malloc_usable_size(p)));
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

using kelvaro::TSeries;

std::vector<kelvaro::TPart> SeriesParts(TSeries series) {
  std::vector<kelvaro::TPart> parts;
  for (const double value : kelvaro::SeriesValues(series, 1.0, 1e7)) parts.push_back({value});
  return parts;
}

struct TSearch {
  TSeries Series;
  int Resistors;
  double Target;
  double TolerancePercent;  // negative: no window
  std::size_t Limit;
  bool Followed = false;  // with a progress and a stop hook, as a window follows a search
};

// Hooks that do what a window's hooks do: keep the last progress, read a stop flag.
kelvaro::TSearchHooks FollowingHooks(bool followed) {
  if (!followed) return {};
  static double progress = 0.0;
  static bool stop = false;
  return {[](double done) { benchmark::DoNotOptimize(progress = done); },
          [] {
            benchmark::DoNotOptimize(stop);
            return stop;
          }};
}

// Runs find(query, onResult, hooks) once per iteration, with the following hooks or none, and
// reports the results, the peak of the heap a search takes and the time per result.
template <typename TQuery, typename TFind>
void MeasureSearch(benchmark::State& state, const TQuery& query, bool followed, TFind find) {
  const kelvaro::TSearchHooks hooks = FollowingHooks(followed);
  std::size_t results = 0;
  long peak = 0;
  for (auto _ : state) {
    results = 0;
    const long before = HeapBytes.load();
    PeakHeapBytes.store(before);
    find(
        query,
        [&results](const auto& result) {
          benchmark::DoNotOptimize(result);
          ++results;
        },
        hooks);
    peak = std::max(peak, PeakHeapBytes.load() - before);
  }
  state.counters["results"] = static_cast<double>(results);
  state.counters["peak_heap_MB"] = static_cast<double>(peak) / 1e6;
  state.counters["per_result"] = benchmark::Counter(
      static_cast<double>(results),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The searches of the command line's goals, each with its default range 1..10M.
void FindNetworks(benchmark::State& state, TSearch search) {
  const auto parts = SeriesParts(search.Series);
  kelvaro::TNetworkQuery query;
  query.Parts = parts;
  query.MaxResistors = search.Resistors;
  query.Target = search.Target;
  query.Limit = search.Limit;
  if (search.TolerancePercent >= 0) {
    query.Window = kelvaro::PercentWindow(search.Target, search.TolerancePercent);
  }
  MeasureSearch(state, query, search.Followed,
                [](const auto&... arguments) { kelvaro::FindNetworks(arguments...); });
}

// The same search with its parts chosen as a caller of the listing layer chooses them (the module,
// the window, the command line): ChooseParts over the default range, each iteration. The module's
// benchmark (bench/module_ratios.py) sets kelvaro.find against this.
void FindNetworksWithParts(benchmark::State& state, TSearch search) {
  kelvaro::TPartOptions partOptions;
  partOptions.Series = search.Series;
  MeasureSearch(state, partOptions, search.Followed,
                [&search](const kelvaro::TPartOptions& options, const auto& onResult,
                          const kelvaro::TSearchHooks& hooks) {
                  const kelvaro::TPartList parts = kelvaro::ChooseParts(options);
                  kelvaro::TNetworkQuery query;
                  query.Parts = parts.Parts;
                  query.MaxResistors = search.Resistors;
                  query.Target = search.Target;
                  query.Limit = search.Limit;
                  kelvaro::FindNetworks(query, onResult, hooks);
                });
}

struct TDivider {
  TSeries Series;
  int LegParts;
  double Ratio;
  double TolerancePercent;  // negative: no window
  std::size_t Limit;
  bool Followed = false;
};

// The divider searches of the command line's goals, over the default range 1..10M.
void FindDividers(benchmark::State& state, TDivider divider) {
  const auto parts = SeriesParts(divider.Series);
  kelvaro::TDividerQuery query;
  query.Parts = parts;
  query.LegParts = divider.LegParts;
  query.TargetRatio = divider.Ratio;
  query.Limit = divider.Limit;
  if (divider.TolerancePercent >= 0) {
    query.Window = kelvaro::PercentWindow(divider.Ratio, divider.TolerancePercent);
  }
  MeasureSearch(state, query, divider.Followed,
                [](const auto&... arguments) { kelvaro::FindDividers(arguments...); });
}

BENCHMARK_CAPTURE(FindNetworks, E192_3_4k7_1pct_best20, {TSeries::E192, 3, 4700, 1, 20})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindNetworks, E192_3_4k7_best20, {TSeries::E192, 3, 4700, -1, 20})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindNetworksWithParts, E192_3_4k7_best20, {TSeries::E192, 3, 4700, -1, 20})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindNetworks, E192_3_4k7_best1000, {TSeries::E192, 3, 4700, -1, 1000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindNetworks, E96_3_4k7_1pct_best20, {TSeries::E96, 3, 4700, 1, 20})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindNetworks, E24_3_4k7_1pct_best20, {TSeries::E24, 3, 4700, 1, 20})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindNetworks, E24_2_4k7_1pct_best20, {TSeries::E24, 2, 4700, 1, 20})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindNetworks, E192_3_1M_best20, {TSeries::E192, 3, 1e6, -1, 20})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindNetworks, E192_3_4k7_0p1pct_all, {TSeries::E192, 3, 4700, 0.1, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindNetworks, E24_3_4k7_1pct_all, {TSeries::E24, 3, 4700, 1, 0})
    ->Unit(benchmark::kMillisecond);
// Many best beside the smallest window that holds as many (993,744 networks within 0.1705 %), and
// the same window asked for more than it holds.
BENCHMARK_CAPTURE(FindNetworks, E192_3_4k7_best1000000, {TSeries::E192, 3, 4700, -1, 1000000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindNetworks, E192_3_4k7_0p1705pct_all, {TSeries::E192, 3, 4700, 0.1705, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindNetworks, E192_3_4k7_0p1705pct_best1000000,
                  {TSeries::E192, 3, 4700, 0.1705, 1000000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindNetworks, E192_3_4k7_best100000, {TSeries::E192, 3, 4700, -1, 100000})
    ->Unit(benchmark::kMillisecond);
// The same searches followed by a progress and a stop hook: the hooks' cost.
BENCHMARK_CAPTURE(FindNetworks, E192_3_4k7_best20_followed, {TSeries::E192, 3, 4700, -1, 20, true})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindNetworks, E192_3_4k7_0p1pct_all_followed,
                  {TSeries::E192, 3, 4700, 0.1, 0, true})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(FindDividers, E192_2_0p2754_0p1pct_best20, {TSeries::E192, 2, 0.2754, 0.1, 20})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindDividers, E192_1_0p2754_0p1pct_best20, {TSeries::E192, 1, 0.2754, 0.1, 20})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindDividers, E24_1_0p2754_best20, {TSeries::E24, 1, 0.2754, -1, 20})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindDividers, E24_2_0p2754_1pct_best20, {TSeries::E24, 2, 0.2754, 1, 20})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindDividers, E192_2_0p2754_best100000, {TSeries::E192, 2, 0.2754, -1, 100000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindDividers, E192_2_0p2754_0p1pct_best20_followed,
                  {TSeries::E192, 2, 0.2754, 0.1, 20, true})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
