// The grid mode's calculation in the search benchmark's run, for the ratios of the searches to it.

#include <benchmark/benchmark.h>

#include <memory>

#include "grid/find_combinations.h"

namespace {

void GridMode(benchmark::State& state, double value, double tolerance) {
  const auto engine = std::make_unique<kelvaro::TCombinationEngine>();
  const kelvaro::TPhaseEvent onPhase = [](std::string_view) {};
  const kelvaro::TCountEvent onCount = [](int) {};
  int results = 0;
  for (auto _ : state) {
    results = engine->FindCombinations(value, tolerance, false, onPhase, onCount);
    benchmark::DoNotOptimize(engine->CompactResults().data());
  }
  state.counters["results"] = results;
  state.counters["per_result"] = benchmark::Counter(
      results, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(GridMode, Defaults, 100, 0.05)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GridMode, Widest, 100000000, 1)->Unit(benchmark::kMillisecond);

}  // namespace
