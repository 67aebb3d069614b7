// FindCombinations against the plain transcription, in one run so that their ratio is measured
// on the same machine state. Each benchmark also counts heap allocations made inside the measured
// calculation (the engine makes none).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "grid/find_combinations.h"
#include "reference_algorithm.h"

namespace {

std::atomic<long> Allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  Allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct TWindow {
  double Value;
  double Tolerance;
  bool LowRange;
};

constexpr TWindow Defaults{100, 0.05, false};
constexpr TWindow FiftyWithHundredPercent{50, 1, false};  // 12,518 results
constexpr TWindow Widest{100000000, 1, false};            // every candidate, 49,056 results

void Engine(benchmark::State& state, TWindow window) {
  const auto engine = std::make_unique<kelvaro::TCombinationEngine>();
  const kelvaro::TPhaseEvent onPhase = [](std::string_view) {};
  const kelvaro::TCountEvent onCount = [](int) {};
  long allocations = 0;
  int results = 0;
  for (auto _ : state) {
    const long before = Allocations.load();
    results =
        engine->FindCombinations(window.Value, window.Tolerance, window.LowRange, onPhase, onCount);
    allocations += Allocations.load() - before;
    benchmark::DoNotOptimize(engine->CompactResults().data());
  }
  state.counters["results"] = results;
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void Transcription(benchmark::State& state, TWindow window) {
  int results = 0;
  for (auto _ : state) {
    results = static_cast<int>(
        kelvaro::reference::FindCombinations(window.Value, window.Tolerance, window.LowRange)
            .Results.size());
  }
  state.counters["results"] = results;
}

BENCHMARK_CAPTURE(Engine, Defaults, Defaults)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Engine, FiftyWithHundredPercent, FiftyWithHundredPercent)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Engine, Widest, Widest)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Engine, WidestLowRange, TWindow{1000000, 1, true})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Transcription, Defaults, Defaults)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Transcription, FiftyWithHundredPercent, FiftyWithHundredPercent)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
