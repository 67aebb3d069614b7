// kelvaro_networks_timing: how soon a search of Kelvaro Networks ends once Esc or Cancel asks it
// to stop, for searches that run for seconds. Each search runs on its job's thread as in the
// window; the stop is asked once its progress (the share of its phases: the divider's legs, the
// sweeps, the sort) passes each of several points, and once it is 1 (the results being handed
// over). Prints the milliseconds from the request to the job's end: median and largest of the
// runs at each point, and the largest of all.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "listed_rows.h"
#include "search_job.h"

using namespace kelvaro;

namespace {

using TClock = std::chrono::steady_clock;
constexpr int Runs = 7;

struct TCase {
  const char* Name;
  std::function<void(TSearchControl&)> Work;
};

std::function<void(TSearchControl&)> Find(TFindRequest request) {
  return [request](TSearchControl& control) {
    try {
      ListFind(std::make_shared<const TFindListing>(request), control);
    } catch (const ESearchCancelled&) {
    }
  };
}

std::function<void(TSearchControl&)> Divider(TDividerRequest request) {
  return [request](TSearchControl& control) {
    try {
      ListDivider(std::make_shared<const TDividerListing>(request), control);
    } catch (const ESearchCancelled&) {
    }
  };
}

// Milliseconds from the stop request, made once the progress reaches `progress`, to the job's
// end; negative when the search ended before it got there.
double StopLatency(const TCase& test, double progress) {
  TSearchJob job(test.Work, [] {});
  while (job.Control().Progress() < progress && !job.Ended()) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  if (job.Ended()) return -1;
  const TClock::time_point asked = TClock::now();
  job.Control().RequestStop();
  while (!job.Ended()) std::this_thread::sleep_for(std::chrono::microseconds(50));
  return std::chrono::duration<double, std::milli>(TClock::now() - asked).count();
}

}  // namespace

int main() {
  TFindRequest wholeWindow;
  wholeWindow.TargetText = "4k7";
  wholeWindow.ToleranceText = "5";
  wholeWindow.Parts.Series = TSeries::E192;
  wholeWindow.Resistors = 3;
  wholeWindow.Limit = 0;
  TFindRequest best = wholeWindow;
  best.ToleranceText.reset();
  best.Limit = 100000;
  TDividerRequest divider;
  divider.RatioText = "0.3";
  divider.ToleranceText = "0.001";
  divider.Parts.Series = TSeries::E192;
  divider.Legs = 2;
  divider.Limit = 0;
  // Every pair of equal legs is exact: millions of equal leads, one bucket of the sort.
  TDividerRequest half = divider;
  half.RatioText = "0.5";
  TDividerRequest dividerBest = divider;
  dividerBest.ToleranceText.reset();
  dividerBest.Limit = 20;
  dividerBest.RatioText = "0.5";
  const TCase cases[] = {
      {"find E192 3 parts, 4k7 within 5 %, whole window (23 M networks)", Find(wholeWindow)},
      {"find E192 3 parts, 4k7, the best 100000", Find(best)},
      {"divider E192 2-part legs, 0.3 within 0.001 %, whole window (7.7 M pairs)",
       Divider(divider)},
      {"divider E192 2-part legs, 0.5 within 0.001 %, whole window", Divider(half)},
      {"divider E192 2-part legs, 0.5, the best 20", Divider(dividerBest)},
  };
  double largest = 0;
  for (const TCase& test : cases) {
    std::printf("%s\n", test.Name);
    for (const double progress : {0.05, 0.25, 0.5, 0.7, 0.9, 1.0}) {
      std::vector<double> samples;
      for (int run = 0; run < Runs; ++run) {
        const double latency = StopLatency(test, progress);
        if (latency >= 0) samples.push_back(latency);
      }
      if (samples.empty()) {
        std::printf("  stopped at progress %.2f: the search ended first\n", progress);
        continue;
      }
      std::sort(samples.begin(), samples.end());
      largest = std::max(largest, samples.back());
      std::printf("  stopped at progress %.2f: median %7.2f ms   max %7.2f ms   (%zu runs)\n",
                  progress, samples[samples.size() / 2], samples.back(), samples.size());
    }
  }
  std::printf("largest of all: %.2f ms\n", largest);
}
