// The extended arithmetic on the x87 long double and on MPFR: one operation, and the generation's
// arithmetic of one calculation (every series and parallel total of the E24 table, as the engine
// forms them). GMP allocations made by MPFR inside the measured loops are counted (there are none:
// values live in place).

#include <benchmark/benchmark.h>
#include <gmp.h>

#include <array>
#include <cstddef>
#include <cstdlib>

#include "arithmetic/extended_mpfr.h"
#include "arithmetic/extended_native.h"
#include "grid/standard_values.h"

namespace {

long GmpAllocations = 0;

void* CountedAllocate(std::size_t size) {
  ++GmpAllocations;
  return std::malloc(size);
}
void* CountedReallocate(void* block, std::size_t, std::size_t size) {
  ++GmpAllocations;
  return std::realloc(block, size);
}
void Free(void* block, std::size_t) { std::free(block); }

// GMP's allocation functions, counted for the benchmarks of this program.
const bool CountingGmp = [] {
  mp_set_memory_functions(CountedAllocate, CountedReallocate, Free);
  return true;
}();

void ReportAllocations(benchmark::State& state, long before) {
  state.counters["gmp_allocations"] = benchmark::Counter(
      static_cast<double>(GmpAllocations - before), benchmark::Counter::kAvgIterations);
}

enum class TOperation { Add, Multiply, Divide };

// A chain of dependent operations over 256 operands near 1, so that nothing folds away.
template <class TExtended, TOperation Operation>
void SingleOperation(benchmark::State& state) {
  std::array<TExtended, 256> operands;
  for (std::size_t i = 0; i < operands.size(); ++i) {
    operands[i] = TExtended::FromDouble(1.0 + static_cast<double>(i) / 1024.0);
  }
  const long before = GmpAllocations;
  for (auto _ : state) {
    // 256 factors of 1 to 1.25 keep the chain far from overflow and underflow.
    TExtended accumulator = TExtended::FromDouble(1.0);
    for (const auto operand : operands) {
      if constexpr (Operation == TOperation::Add) accumulator = accumulator + operand;
      if constexpr (Operation == TOperation::Multiply) accumulator = accumulator * operand;
      if constexpr (Operation == TOperation::Divide) accumulator = accumulator / operand;
    }
    benchmark::DoNotOptimize(accumulator);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(operands.size()));
  ReportAllocations(state, before);
}

// The reciprocals of the 192 values of E24 in the "1-10M ohm" range, then for every ordered pair
// the series total A + B and the parallel total 1 / (1/A + 1/B), each rounded to a double.
template <class TExtended>
void GenerationArithmetic(benchmark::State& state) {
  std::array<double, 192> values{};
  for (std::size_t row = 0; row < kelvaro::StandardValueCount; ++row) {
    double value = kelvaro::StandardValues[row];
    for (std::size_t decade = 0; decade < kelvaro::DecadeCount; ++decade, value *= 10.0) {
      values[decade * kelvaro::StandardValueCount + row] = value;
    }
  }
  const long before = GmpAllocations;
  const TExtended one = TExtended::FromDouble(1.0);
  std::array<TExtended, 192> reciprocals;
  for (auto _ : state) {
    for (std::size_t i = 0; i < values.size(); ++i)
      reciprocals[i] = one / TExtended::FromDouble(values[i]);
    double sum = 0.0;
    for (std::size_t a = 0; a < values.size(); ++a) {
      const TExtended extendedA = TExtended::FromDouble(values[a]);
      for (std::size_t b = 0; b < values.size(); ++b) {
        sum += (extendedA + TExtended::FromDouble(values[b])).RoundToDouble();
        sum += (one / (reciprocals[a] + reciprocals[b])).RoundToDouble();
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  ReportAllocations(state, before);
}

using kelvaro::TMpfrExtended;
using kelvaro::TNativeExtended;

BENCHMARK(SingleOperation<TNativeExtended, TOperation::Add>);
BENCHMARK(SingleOperation<TMpfrExtended, TOperation::Add>);
BENCHMARK(SingleOperation<TNativeExtended, TOperation::Multiply>);
BENCHMARK(SingleOperation<TMpfrExtended, TOperation::Multiply>);
BENCHMARK(SingleOperation<TNativeExtended, TOperation::Divide>);
BENCHMARK(SingleOperation<TMpfrExtended, TOperation::Divide>);
BENCHMARK(GenerationArithmetic<TNativeExtended>)->Unit(benchmark::kMillisecond);
BENCHMARK(GenerationArithmetic<TMpfrExtended>)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
