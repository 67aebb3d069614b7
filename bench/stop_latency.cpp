// kelvaro_stop_latency: how soon a search notices a stop and how soon it has let go of its
// memory, in every phase. Each search runs on a thread of its own with hooks as the window's and
// the module's are (a flag read by StopRequested); the flag is set once the search's progress
// passes each of several points, the last once every phase is done (the results being handed
// over). Prints, in milliseconds from the request, when the search first saw the stop (noticed)
// and when ESearchCancelled reached the caller (ended: what it held freed): median and largest
// of the runs at each point, and the largest of all.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

#include "arithmetic/tolerance_window.h"
#include "search/divider_search.h"
#include "search/e_series.h"
#include "search/network_search.h"

using namespace kelvaro;

namespace {

using TClock = std::chrono::steady_clock;
constexpr int Runs = 5;

using TSearch = std::function<void(const TSearchHooks&)>;

struct TCase {
  const char* Name;
  TSearch Search;
};

struct TLatency {
  double Noticed = -1;
  double Ended = -1;
};

double Milliseconds(TClock::time_point from, TClock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// The latencies of a stop asked once the progress reaches `progress`; negative when the search
// ended before it got there.
TLatency StopLatency(const TCase& test, double progress) {
  std::atomic<double> done{0.0};
  std::atomic<bool> stop{false};
  std::atomic<bool> ended{false};
  TClock::time_point noticed{};
  TClock::time_point finished{};
  TSearchHooks hooks;
  hooks.Progress = [&](double share) { done.store(share, std::memory_order_relaxed); };
  hooks.StopRequested = [&] {
    if (!stop.load(std::memory_order_relaxed)) return false;
    if (noticed == TClock::time_point{}) noticed = TClock::now();
    return true;
  };
  std::thread search([&] {
    try {
      test.Search(hooks);
    } catch (const ESearchCancelled&) {
    }
    finished = TClock::now();
    ended.store(true);
  });
  // Handing over starts once the progress is 1: wait for it to be told.
  while (done.load(std::memory_order_relaxed) < progress && !ended.load()) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  const TClock::time_point asked = TClock::now();
  stop.store(true);
  search.join();
  if (noticed == TClock::time_point{}) return {};
  return {Milliseconds(asked, noticed), Milliseconds(asked, finished)};
}

std::vector<TPart> SeriesParts(TSeries series) {
  std::vector<TPart> parts;
  for (const double value : SeriesValues(series, 1.0, 1e7)) parts.push_back({value});
  return parts;
}

TSearch Networks(const std::vector<TPart>& parts, double tolerance, std::size_t limit) {
  return [&parts, tolerance, limit](const TSearchHooks& hooks) {
    TNetworkQuery query;
    query.Parts = parts;
    query.MaxResistors = 3;
    query.Target = 4700.0;
    if (tolerance > 0) query.Window = PercentWindow(4700.0, tolerance);
    query.Limit = limit;
    FindNetworks(
        query, [](const TNetworkResult&) {}, hooks);
  };
}

TSearch Dividers(const std::vector<TPart>& parts, double ratio, double tolerance,
                 std::size_t limit) {
  return [&parts, ratio, tolerance, limit](const TSearchHooks& hooks) {
    TDividerQuery query;
    query.Parts = parts;
    query.LegParts = 2;
    query.TargetRatio = ratio;
    if (tolerance > 0) query.Window = PercentWindow(ratio, tolerance);
    query.Limit = limit;
    FindDividers(
        query, [](const TDividerResult&) {}, hooks);
  };
}

}  // namespace

int main() {
  const std::vector<TPart> e192 = SeriesParts(TSeries::E192);
  const TCase cases[] = {
      {"find E192 3 parts, 4k7 within 5 %, whole window (23 M networks)", Networks(e192, 5, 0)},
      {"find E192 3 parts, 4k7, the best 100000", Networks(e192, 0, 100000)},
      {"divider E192 2-part legs, 0.3 within 0.001 %, whole window (7.7 M pairs)",
       Dividers(e192, 0.3, 0.001, 0)},
      {"divider E192 2-part legs, 0.5 within 0.001 %, whole window (equal leads)",
       Dividers(e192, 0.5, 0.001, 0)},
      {"divider E192 2-part legs, 0.5, the best 20", Dividers(e192, 0.5, 0, 20)},
  };
  double largestNoticed = 0;
  double largestEnded = 0;
  for (const TCase& test : cases) {
    std::printf("%s\n", test.Name);
    for (const double progress : {0.02, 0.2, 0.4, 0.6, 0.8, 0.95, 1.0}) {
      std::vector<double> noticed;
      std::vector<double> ended;
      for (int run = 0; run < Runs; ++run) {
        const TLatency latency = StopLatency(test, progress);
        if (latency.Noticed < 0) continue;
        noticed.push_back(latency.Noticed);
        ended.push_back(latency.Ended);
      }
      if (noticed.empty()) {
        std::printf("  at progress %.2f: the search ended first\n", progress);
        continue;
      }
      std::sort(noticed.begin(), noticed.end());
      std::sort(ended.begin(), ended.end());
      largestNoticed = std::max(largestNoticed, noticed.back());
      largestEnded = std::max(largestEnded, ended.back());
      std::printf(
          "  at progress %.2f: noticed median %7.2f max %7.2f ms, ended median %7.2f max "
          "%7.2f ms (%zu runs)\n",
          progress, noticed[noticed.size() / 2], noticed.back(), ended[ended.size() / 2],
          ended.back(), noticed.size());
      std::fflush(stdout);
    }
  }
  std::printf("largest: noticed %.2f ms, ended %.2f ms\n", largestNoticed, largestEnded);
}
