#pragma once

// The threads that run the module's searches of whole lists: a search is handed to an idle one,
// or to a new one when none is idle, and a thread that has run a search waits a while for the
// next before it ends. A script that searches again and again (a notebook's loop, a benchmark)
// so finds a thread that is running already, on a processor whose caches hold the engine, rather
// than waiting for a new thread to be scheduled.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace kelvaro::python {

class TSearchWorkers {
 public:
  // The module's one set of workers, never destroyed: a worker may still wait on it while the
  // interpreter exits.
  static TSearchWorkers& Shared();

  // Runs task() on a worker; task() must not touch Python and must not raise.
  void Post(std::function<void()> task);

 private:
  // How long a worker waits for the next search before it ends.
  static constexpr std::chrono::seconds IdleLifetime{2};

  void Serve();

  std::mutex Mutex;
  std::condition_variable Posted;
  std::deque<std::function<void()>> Tasks;
  int IdleWorkers = 0;
};

}  // namespace kelvaro::python
