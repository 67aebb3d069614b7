#pragma once

// How the module's calls wait for a search that runs on a thread of its own: the calling Python
// thread waits with the GIL released, so that other Python threads run meanwhile, and every
// SignalCheckInterval takes the GIL back to run Python's signal handlers. A handler that raises
// (Ctrl+C's KeyboardInterrupt) sets the stop flag that the search's control reads; the wait then
// lasts until the search has stopped, and the handler's exception is raised from it.

#include <pybind11/pybind11.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace kelvaro::python {

// At most 50 ms between two looks at the signals, whatever the search is doing.
inline constexpr std::chrono::milliseconds SignalCheckInterval{20};

// Waits on `changed` (whose mutex `lock` holds) until ready() is true, as described above. Raises
// pybind11::error_already_set with the signal handler's exception once ready() is true after a
// handler raised; `stop` is then set, and `changed` is notified, so that a producer waiting for
// room sees it.
void WaitWithSignals(std::unique_lock<std::mutex>& lock, std::condition_variable& changed,
                     const std::function<bool()>& ready, std::atomic<bool>& stop);

// Runs work() on a thread of its own, waiting for it as above; raises what work() raised, or the
// signal handler's exception (which wins over the search's ESearchStopped). work() must not touch
// Python.
void RunOffThread(const std::function<void()>& work, std::atomic<bool>& stop);

}  // namespace kelvaro::python
