// find with a stock list and a series together (--stock with --series E96), beside E192's search of
// the same target, in one run so that their ratios are measured on the same machine state. The
// stock is 1,000 values of four digits spread over 1..10M, with counts 0 to 5; the series is E96
// over 1..10M; three parts, the best 20. Each iteration is what kelvaro-cli find does before it
// writes: the listing read from the request (the stock list's text read, the parts chosen, their
// corners), then the search.
//
// Run with --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true so that the
// searches alternate and see the same load; compare the medians.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "listing/find_listing.h"

namespace {

// 1,000 distinct values, one a line with its count: the mantissas 1000..9999 visited in steps
// of 4093 (coprime with 9000, so none twice), each in one of the seven decades 1..10M in turn,
// with counts 0, 1, ..., 5 in turn: "1000 0", "5093e1 1", "9186e-1 2" ...
std::string StockText() {
  std::string text;
  for (int i = 0; i < 1000; ++i) {
    const int mantissa = 1000 + (i * 4093) % 9000;  // four digits, 1.000 .. 9.999 times 1000
    const int exponent = i % 7 - 3;                 // 1000e-3 = 1 .. 9999e3 = 9.999M
    text += std::to_string(mantissa) + 'e' + std::to_string(exponent) + ' ' +
            std::to_string(i % 6) + '\n';
  }
  return text;
}

enum class TParts : std::uint8_t {
  Series,       // E192 alone: the search the others are measured against
  StockSeries,  // the stock list with E96
  MaxNew,       // the same, at most one new value (--max-new 1)
  SortNew,      // the same, ranked by the new values first (--sort new)
};

void FindListing(benchmark::State& state, const char* target, TParts parts) {
  kelvaro::TFindRequest request;
  request.TargetText = target;
  request.Resistors = 3;
  request.Limit = 20;
  if (parts == TParts::Series) {
    request.Parts.Series = kelvaro::TSeries::E192;
  } else {
    request.Parts.Series = kelvaro::TSeries::E96;
    request.Parts.StockText = StockText();
    if (parts == TParts::MaxNew) request.Parts.MaxNew = 1;
    if (parts == TParts::SortNew) request.Order = kelvaro::TNetworkOrder::New;
  }
  std::size_t results = 0;
  for (auto _ : state) {
    const kelvaro::TFindListing listing(request);
    results = 0;
    kelvaro::FindNetworks(listing.Query(), [&](const kelvaro::TNetworkResult& result) {
      benchmark::DoNotOptimize(listing.Bounds(result));
      ++results;
    });
  }
  if (results != request.Limit) state.SkipWithError("fewer results than asked for");
  state.counters["results"] = static_cast<double>(results);
}

// The listing alone, without the search: the stock list's text read, the parts chosen (the
// series' values merged in), their corners; the fixed part of every search above.
void StockListingOnly(benchmark::State& state) {
  kelvaro::TFindRequest request;
  request.TargetText = "4k7";
  request.Resistors = 3;
  request.Limit = 20;
  request.Parts.Series = kelvaro::TSeries::E96;
  request.Parts.StockText = StockText();
  for (auto _ : state) {
    const kelvaro::TFindListing listing(request);
    benchmark::DoNotOptimize(listing.Query().Parts.size());
  }
}

constexpr auto Series = TParts::Series;
constexpr auto StockSeries = TParts::StockSeries;
constexpr auto MaxNew = TParts::MaxNew;
constexpr auto SortNew = TParts::SortNew;

}  // namespace

// The two targets the goal names (a series value and one that is not), then the four-part
// benchmark's other targets, which reach the ends of the range.
#define KELVARO_STOCK_SERIES_BENCHMARKS(name, target)                                         \
  BENCHMARK_CAPTURE(FindListing, name##_E192, target, Series)->Unit(benchmark::kMillisecond); \
  BENCHMARK_CAPTURE(FindListing, name##_stock_E96, target, StockSeries)                       \
      ->Unit(benchmark::kMillisecond);                                                        \
  BENCHMARK_CAPTURE(FindListing, name##_stock_E96_max_new_1, target, MaxNew)                  \
      ->Unit(benchmark::kMillisecond);                                                        \
  BENCHMARK_CAPTURE(FindListing, name##_stock_E96_sort_new, target, SortNew)                  \
      ->Unit(benchmark::kMillisecond)

BENCHMARK(StockListingOnly)->Unit(benchmark::kMillisecond);
KELVARO_STOCK_SERIES_BENCHMARKS(4k7, "4k7");
KELVARO_STOCK_SERIES_BENCHMARKS(1234_5678, "1234.5678");
KELVARO_STOCK_SERIES_BENCHMARKS(0_777, "0.777");
KELVARO_STOCK_SERIES_BENCHMARKS(99_9, "99.9");
KELVARO_STOCK_SERIES_BENCHMARKS(7777777, "7777777");

BENCHMARK_MAIN();
