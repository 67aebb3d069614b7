#pragma once

// One search of the window, or one save, run on a thread of its own so that the window never
// waits for it. The work is handed a TSearchControl, which it reports its progress to and asks
// whether to stop (a search through the hooks it is given, Hooks()); the window sets the stop
// flag (Cancel, Esc, a new search, closing) and reads the progress from a timer. Both sides touch
// only atomics, so neither waits for the other.
//
// A job ends when its work returns; then, still on the job's thread, it calls onEnded (the window
// posts what the work found to itself from there). Destroying a job asks it to stop and waits for
// its thread: the window keeps a job it no longer wants (TRetiredJobs) until it has ended.

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <thread>

#include "search/search_hooks.h"

namespace kelvaro {

class TSearchControl {
 public:
  // From 0 to 1, never decreasing; a negative value: not known (the bar then shows activity).
  void SetProgress(double done) { Done.store(done, std::memory_order_relaxed); }
  double Progress() const { return Done.load(std::memory_order_relaxed); }

  void RequestStop() { Stop.store(true, std::memory_order_relaxed); }
  bool StopRequested() const { return Stop.load(std::memory_order_relaxed); }
  // Raises ESearchCancelled once a stop was requested, as a search does.
  void StopIfRequested() const {
    if (StopRequested()) throw ESearchCancelled();
  }
  // The hooks a search is handed: its progress goes to SetProgress, and it stops once a stop is
  // requested. They refer to the control, which must outlive the search.
  TSearchHooks Hooks() {
    return {.Progress = [this](double done) { SetProgress(done); },
            .StopRequested = [this] { return StopRequested(); }};
  }

 private:
  std::atomic<bool> Stop{false};
  std::atomic<double> Done{-1.0};
};

// The name a job's thread carries where the system names threads (Linux: what top -H and
// /proc/PID/task/TID/comm show), so that a running search can be seen from outside.
inline constexpr char SearchThreadName[] = "kelvaro-search";

class TSearchJob {
 public:
  // Starts the work on a new thread. Neither may let an exception out.
  TSearchJob(std::function<void(TSearchControl&)> work, std::function<void()> onEnded);
  ~TSearchJob();
  TSearchJob(const TSearchJob&) = delete;
  TSearchJob& operator=(const TSearchJob&) = delete;

  TSearchControl& Control() { return State; }
  // Whether the work has returned (onEnded may still be running).
  bool Ended() const { return WorkEnded.load(std::memory_order_acquire); }

 private:
  TSearchControl State;
  std::atomic<bool> WorkEnded{false};
  std::thread Thread;
};

// Jobs the window no longer wants, each asked to stop, kept until their work has returned.
class TRetiredJobs {
 public:
  void Retire(std::unique_ptr<TSearchJob> job);
  // Lets go of the jobs whose work has returned.
  void Collect();
  std::size_t Count() const { return Jobs.size(); }

 private:
  std::list<std::unique_ptr<TSearchJob>> Jobs;
};

}  // namespace kelvaro
