#pragma once

// Follows a search through its phases for the hooks (search_hooks.h): tells them how far it is,
// and stops the search when they ask. The search announces each phase with its count of steps
// and reports its steps done with At(done), as often as it likes: At is inline and costs a
// comparison until the next call to the hooks is due, about every 1/256 of the phase and at least
// every 4096 steps. A stop check that counts no steps is Ask() (a collector's, every 4096 offers),
// or Tick() for work inside a step.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "search/search_hooks.h"

namespace kelvaro {

class TSearchMonitor {
 public:
  // Steps between two calls of the hooks, at most.
  static constexpr std::uint64_t MaxStride = 4096;

  TSearchMonitor(const TSearchHooks& hooks, int phases)
      : Hooks(hooks), Phases(std::max(phases, 1)) {}

  bool Followed() const { return Hooks.Progress || Hooks.StopRequested || Hooks.Phases; }

  // The next phase begins, and the last one is reported done; phases are numbered in the order
  // they begin, those beyond the planned count as the last.
  void BeginPhase(TSearchPhase phase, std::uint64_t steps) {
    EndPhase();
    Phase = phase;
    Reported = 0;
    Index = std::min(Index + 1, Phases - 1);
    Steps = std::max<std::uint64_t>(steps, 1);
    Stride = std::clamp<std::uint64_t>(Steps / 256, 1, MaxStride);
    NextCall = Followed() ? 0 : NoCall;
  }

  // `done` of the phase's steps are done, never fewer than the last call said.
  void At(std::uint64_t done) {
    if (done >= NextCall) Call(done);
  }

  // One piece of work inside a step (an upper leg tried for a lower one), where one step can take
  // long: asks whether to stop every 4096th.
  void Tick() {
    if ((++Ticks & (MaxStride - 1)) == 0) Ask();
  }

  // Asks whether to stop.
  void Ask() {
    if (Hooks.StopRequested && Hooks.StopRequested()) throw ESearchCancelled();
  }

  // Every phase is done: the results are handed over next.
  void FinishPhases() {
    EndPhase();
    if (Hooks.Progress) Hooks.Progress(1.0);
  }

  // One more result is about to be handed over.
  void Handing() {
    if (Hooks.StopRequested && (++Handed & (MaxStride - 1)) == 0 && Hooks.StopRequested()) {
      throw ESearchCancelled();
    }
  }

  // One more phase than planned will begin (a sweep made again).
  void PlanAnotherPhase() { ++Phases; }

 private:
  static constexpr std::uint64_t NoCall = std::numeric_limits<std::uint64_t>::max();

  // A phase may end early (a sweep that finds nothing more to admit): its end is reported.
  void EndPhase() {
    if (Index >= 0 && Followed() && Reported < Steps) Call(Steps);
  }

  void Call(std::uint64_t done) {
    NextCall = done + Stride;
    done = std::min(done, Steps);
    Reported = done;
    if (Hooks.Progress) {
      // A phase beyond those planned (a sweep made again) holds the share at the last phase's.
      const double share = static_cast<double>(done) / static_cast<double>(Steps);
      Told = std::max(Told, (Index + share) / Phases);
      Hooks.Progress(Told);
    }
    if (Hooks.Phases) Hooks.Phases({Phase, Index, Phases, done, Steps});
    if (Hooks.StopRequested && Hooks.StopRequested()) throw ESearchCancelled();
  }

  const TSearchHooks& Hooks;
  int Phases;
  int Index = -1;
  TSearchPhase Phase = TSearchPhase::Sweeping;
  std::uint64_t Steps = 1;
  std::uint64_t Stride = 1;
  std::uint64_t NextCall = NoCall;
  std::uint64_t Reported = 0;  // the steps the hooks were last told of
  double Told = 0.0;           // the share the progress was last told
  std::uint64_t Handed = 0;
  std::uint64_t Ticks = 0;
};

}  // namespace kelvaro
