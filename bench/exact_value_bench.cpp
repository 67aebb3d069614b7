// The exact primitives the searches call where their doubles cannot decide, and per listed row,
// beside the extended arithmetic the searches evaluate with today. Each runs over the same
// random sample of networks of one to three parts of a series over 1..10M (and one of parts from
// 1e-100 to 1e100 ohms, whose values need cpp_int), so that a figure is a cost per network.

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

#include "search/approximate_decision.h"
#include "search/divider_search.h"
#include "search/e_series.h"
#include "search/exact_decision.h"
#include "search/exact_fraction.h"
#include "search/exact_value.h"
#include "search/network.h"

namespace {

using namespace kelvaro;

// Small enough that a sample stays in the L2 cache, as a query's part table does.
constexpr std::size_t SampleSize = 1024;

// Each topology's value with its formula known when compiling, as a topology table holds it.
using TValueFunction = TExactFraction (*)(std::span<const TExactFraction>);
constexpr std::array<TValueFunction, Topologies.size()> CompiledValues = {
    &NetworkValueOf<FormulaOf("R")>,       &NetworkValueOf<FormulaOf("R+R")>,
    &NetworkValueOf<FormulaOf("R||R")>,    &NetworkValueOf<FormulaOf("R+R+R")>,
    &NetworkValueOf<FormulaOf("R||R||R")>, &NetworkValueOf<FormulaOf("(R||R)+R")>,
    &NetworkValueOf<FormulaOf("(R+R)||R")>};

TExactFraction CompiledValue(TTopology topology, std::span<const TExactFraction> parts) {
  return CompiledValues[static_cast<std::size_t>(topology)](parts);
}

struct TSampleNetwork {
  TTopology Topology;
  TFormula Formula;
  std::array<TExactFraction, 3> Exact;
  std::array<TExtendedPart, 3> Extended;
  std::array<double, 3> Nearest;
};

struct TSample {
  std::vector<TSampleNetwork> Networks;
  std::vector<TExactFraction> Values;  // each network's exact value
  TExactFraction Target;
  double TargetDouble = 0;
};

// Which networks a sample holds: random networks of up to three parts of E24 or E192 over 1..10M
// (topologies mixed, as a listing's rows come), of E192 from 1e-100 to 1e100 ohms (cpp_int), of
// one topology ((R||R)+R, as the sweep of one topology meets them), or legs of up to two parts
// of E192 over 1..10M (a divider's).
enum class TSampleKind { E24, E192, Wide, OneTopology, Legs };

TSample SampleOf(TSampleKind kind) {
  const TSeries series = kind == TSampleKind::E24 ? TSeries::E24 : TSeries::E192;
  const std::vector<TExactDecimal> values =
      kind == TSampleKind::Wide
          ? SeriesDecimals(series, TExactDecimal(false, 1, -100), TExactDecimal(false, 1, 100))
          : SeriesDecimals(series, TExactDecimal(false, 1, 0), TExactDecimal(false, 1, 7));
  std::vector<TTopology> topologies;
  for (const TTopology topology : Topologies)
    if ((kind != TSampleKind::Legs || PartCount(topology) <= 2) &&
        (kind != TSampleKind::OneTopology || topology == TTopology::ParallelThenSeries))
      topologies.push_back(topology);
  std::mt19937_64 random(42);
  std::uniform_int_distribution<std::size_t> pick(0, values.size() - 1);
  std::uniform_int_distribution<std::size_t> topology(0, topologies.size() - 1);
  TSample sample;
  sample.Target = TExactFraction(TExactDecimal(false, 47, 2));
  sample.TargetDouble = 4700;
  for (std::size_t i = 0; i < SampleSize; ++i) {
    TSampleNetwork network{topologies[topology(random)], {}, {}, {}, {}};
    network.Formula = FormulaOf(TopologyText(network.Topology));
    for (std::size_t p = 0; p < 3; ++p) {
      const TExactDecimal& value = values[pick(random)];
      network.Exact[p] = TExactFraction(value);
      network.Nearest[p] = value.NearestDouble();
      network.Extended[p] = TExtendedPart::Of(network.Nearest[p]);
    }
    sample.Values.push_back(NetworkValue(network.Formula, network.Exact));
    sample.Networks.push_back(std::move(network));
  }
  return sample;
}

const TSample& Sample(TSampleKind kind) {
  static const std::array<TSample, 5> samples = {
      SampleOf(TSampleKind::E24), SampleOf(TSampleKind::E192), SampleOf(TSampleKind::Wide),
      SampleOf(TSampleKind::OneTopology), SampleOf(TSampleKind::Legs)};
  return samples[static_cast<std::size_t>(kind)];
}

// Runs `step` once per network of the sample per iteration; the time is per network.
template <typename TStep>
void PerNetwork(benchmark::State& state, const TSample& sample, TStep step) {
  for (auto _ : state)
    for (std::size_t i = 0; i < sample.Networks.size(); ++i) step(i);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(sample.Networks.size()));
  state.counters["per_network"] = benchmark::Counter(
      static_cast<double>(sample.Networks.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Today's total: the extended formula rounded once.
void ExtendedTotal(benchmark::State& state, TSampleKind kind) {
  const TSample& sample = Sample(kind);
  PerNetwork(state, sample, [&](std::size_t i) {
    const TSampleNetwork& network = sample.Networks[i];
    benchmark::DoNotOptimize(NetworkTotal(network.Topology, network.Extended[0],
                                          network.Extended[1], network.Extended[2]));
  });
}

// Today's listed row: the total and its error, both extended and rounded once.
void ExtendedRow(benchmark::State& state, TSampleKind kind) {
  const TSample& sample = Sample(kind);
  PerNetwork(state, sample, [&](std::size_t i) {
    const TSampleNetwork& network = sample.Networks[i];
    const double total = NetworkTotal(network.Topology, network.Extended[0], network.Extended[1],
                                      network.Extended[2]);
    benchmark::DoNotOptimize(ErrorPercent(total, sample.TargetDouble));
  });
}

void ExactValue(benchmark::State& state, TSampleKind kind) {
  const TSample& sample = Sample(kind);
  PerNetwork(state, sample, [&](std::size_t i) {
    const TSampleNetwork& network = sample.Networks[i];
    benchmark::DoNotOptimize(NetworkValue(network.Formula, network.Exact));
  });
}

void ExactValueCompiled(benchmark::State& state, TSampleKind kind) {
  const TSample& sample = Sample(kind);
  PerNetwork(state, sample, [&](std::size_t i) {
    const TSampleNetwork& network = sample.Networks[i];
    benchmark::DoNotOptimize(CompiledValue(network.Topology, network.Exact));
  });
}

void ExactNearestDouble(benchmark::State& state, TSampleKind kind) {
  const TSample& sample = Sample(kind);
  PerNetwork(state, sample,
             [&](std::size_t i) { benchmark::DoNotOptimize(sample.Values[i].NearestDouble()); });
}

void ExactErrorPercentOf(benchmark::State& state, TSampleKind kind) {
  const TSample& sample = Sample(kind);
  PerNetwork(state, sample, [&](std::size_t i) {
    benchmark::DoNotOptimize(ExactErrorPercent(sample.Values[i], sample.Target));
  });
}

// The listed row exactly: value, total rounded once, error rounded once.
void ExactRow(benchmark::State& state, TSampleKind kind) {
  const TSample& sample = Sample(kind);
  PerNetwork(state, sample, [&](std::size_t i) {
    const TSampleNetwork& network = sample.Networks[i];
    const TExactFraction value = NetworkValue(network.Formula, network.Exact);
    benchmark::DoNotOptimize(value.NearestDouble());
    benchmark::DoNotOptimize(ExactErrorPercent(value, sample.Target));
  });
}

// The doubles a sweep steers by: the formula in doubles, and the guard's verdict on it.
void ApproximateValueOf(benchmark::State& state, TSampleKind kind) {
  const TSample& sample = Sample(kind);
  PerNetwork(state, sample, [&](std::size_t i) {
    const TSampleNetwork& network = sample.Networks[i];
    benchmark::DoNotOptimize(ApproximateValue(network.Formula, network.Nearest));
  });
}

void GuardClassify(benchmark::State& state, TSampleKind kind) {
  const TSample& sample = Sample(kind);
  const TWindowGuard guard(TExactWindow(sample.Target, TExactDecimal(false, 1, 0)), 0x1p-48);
  std::vector<double> approximations;
  for (const TSampleNetwork& network : sample.Networks)
    approximations.push_back(ApproximateValue(network.Formula, network.Nearest));
  PerNetwork(state, sample,
             [&](std::size_t i) { benchmark::DoNotOptimize(guard.Classify(approximations[i])); });
}

void ExactRowCompiled(benchmark::State& state, TSampleKind kind) {
  const TSample& sample = Sample(kind);
  PerNetwork(state, sample, [&](std::size_t i) {
    const TSampleNetwork& network = sample.Networks[i];
    const TExactFraction value = CompiledValue(network.Topology, network.Exact);
    benchmark::DoNotOptimize(value.NearestDouble());
    benchmark::DoNotOptimize(ExactErrorPercent(value, sample.Target));
  });
}

void ExactWindowContains(benchmark::State& state, TSampleKind kind) {
  const TSample& sample = Sample(kind);
  const TExactWindow window(sample.Target, TExactDecimal(false, 1, 0));
  PerNetwork(state, sample,
             [&](std::size_t i) { benchmark::DoNotOptimize(window.Contains(sample.Values[i])); });
}

void ExactCompareErrors(benchmark::State& state, TSampleKind kind) {
  const TSample& sample = Sample(kind);
  PerNetwork(state, sample, [&](std::size_t i) {
    benchmark::DoNotOptimize(CompareErrors(
        sample.Values[i], sample.Values[(i + 1) % sample.Values.size()], sample.Target));
  });
}

void ExactEquality(benchmark::State& state, TSampleKind kind) {
  const TSample& sample = Sample(kind);
  PerNetwork(state, sample,
             [&](std::size_t i) { benchmark::DoNotOptimize(sample.Values[i] == sample.Target); });
}

// A divider of two sample legs: its ratio, rounded once, and its error.
void ExactDividerRow(benchmark::State& state, TSampleKind kind) {
  const TSample& sample = Sample(kind);
  const TExactFraction target(TExactDecimal(false, 2754, -4));
  PerNetwork(state, sample, [&](std::size_t i) {
    const TExactFraction ratio =
        DividerRatio(sample.Values[i], sample.Values[(i + 1) % sample.Values.size()]);
    benchmark::DoNotOptimize(ratio.NearestDouble());
    benchmark::DoNotOptimize(ExactErrorPercent(ratio, target));
  });
}

// The divider row of the 64-bit model: the ratio from the stored leg totals in extended, rounded
// once, and its error.
void ExtendedDividerRow(benchmark::State& state, TSampleKind kind) {
  const TSample& sample = Sample(kind);
  std::vector<double> totals;
  for (const TSampleNetwork& network : sample.Networks)
    totals.push_back(NetworkTotal(network.Topology, network.Extended[0], network.Extended[1],
                                  network.Extended[2]));
  PerNetwork(state, sample, [&](std::size_t i) {
    const TExtended lower = TExtended::FromDouble(totals[(i + 1) % totals.size()]);
    const double ratio = (lower / (TExtended::FromDouble(totals[i]) + lower)).RoundToDouble();
    benchmark::DoNotOptimize(ErrorPercent(ratio, 0.2754));
  });
}

// The rounding by its three ways: numerator and denominator below 2^53 (one IEEE division),
// within 128 bits with a denominator below 2^74 (one 128-bit division), and beyond (cpp_int).
void NearestDoubleByWay(benchmark::State& state, int numeratorBits, int denominatorBits) {
  std::mt19937_64 random(numeratorBits * 1000 + denominatorBits);
  const auto integer = [&](int bits) {
    TBigInteger value = (TBigInteger(random()) << 64) | random();
    return (value >> (128 - bits)) | (TBigInteger(1) << (bits - 1));
  };
  std::vector<TExactFraction> fractions;
  for (std::size_t i = 0; i < SampleSize; ++i)
    fractions.emplace_back(integer(numeratorBits), integer(denominatorBits));
  for (auto _ : state)
    for (const TExactFraction& fraction : fractions)
      benchmark::DoNotOptimize(fraction.NearestDouble());
  state.counters["per_fraction"] = benchmark::Counter(
      static_cast<double>(fractions.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(NearestDoubleByWay, IeeeDivision_50_over_50_bits, 50, 50)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NearestDoubleByWay, Division128_100_over_60_bits, 100, 60)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NearestDoubleByWay, CppInt_120_over_100_bits, 120, 100)
    ->Unit(benchmark::kMicrosecond);

#define KELVARO_EXACT_BENCHMARKS(function)                                             \
  BENCHMARK_CAPTURE(function, E24, TSampleKind::E24)->Unit(benchmark::kMicrosecond);   \
  BENCHMARK_CAPTURE(function, E192, TSampleKind::E192)->Unit(benchmark::kMicrosecond); \
  BENCHMARK_CAPTURE(function, E192_1e_minus_100_to_1e100, TSampleKind::Wide)           \
      ->Unit(benchmark::kMicrosecond);                                                 \
  BENCHMARK_CAPTURE(function, E192_ParallelThenSeries_only, TSampleKind::OneTopology)  \
      ->Unit(benchmark::kMicrosecond)

KELVARO_EXACT_BENCHMARKS(ExtendedTotal);
KELVARO_EXACT_BENCHMARKS(ExactValue);
KELVARO_EXACT_BENCHMARKS(ExactValueCompiled);
KELVARO_EXACT_BENCHMARKS(ExactNearestDouble);
KELVARO_EXACT_BENCHMARKS(ExactErrorPercentOf);
KELVARO_EXACT_BENCHMARKS(ExtendedRow);
KELVARO_EXACT_BENCHMARKS(ExactRow);
KELVARO_EXACT_BENCHMARKS(ExactRowCompiled);
KELVARO_EXACT_BENCHMARKS(ApproximateValueOf);
KELVARO_EXACT_BENCHMARKS(GuardClassify);
KELVARO_EXACT_BENCHMARKS(ExactWindowContains);
KELVARO_EXACT_BENCHMARKS(ExactCompareErrors);
KELVARO_EXACT_BENCHMARKS(ExactEquality);
BENCHMARK_CAPTURE(ExtendedDividerRow, E192_legs_of_1_or_2, TSampleKind::Legs)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ExactDividerRow, E192_legs_of_1_or_2, TSampleKind::Legs)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
