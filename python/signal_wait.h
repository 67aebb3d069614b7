#pragma once

// How the module's calls wait for a search that runs on another thread: the calling Python
// thread waits with the GIL released, so that other Python threads run meanwhile, and every
// SignalCheckInterval takes the GIL back to run Python's signal handlers, whatever the search is
// doing. A handler that raises (Ctrl+C's KeyboardInterrupt) sets the stop flag that the search's
// hook reads (the search asks it in its sweeps, every 1/256 of a pass, and before each result);
// the wait then lasts until the search has stopped, and the handler's exception is raised from
// it. A list of results runs on one of the search workers (RunOnWorker); a stream of results on
// a thread of its own (result_stream.h).

#include <pybind11/pybind11.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace kelvaro::python {

// At most 50 ms between two looks at the signals.
inline constexpr std::chrono::milliseconds SignalCheckInterval{20};

// Runs work() on one of the search workers (search_workers.h), waiting for it as above; raises
// what work() raised, or the signal handler's exception (which wins over the search's
// ESearchStopped). work() must not touch Python.
void RunOnWorker(const std::function<void()>& work, std::atomic<bool>& stop);

// Waits on `changed` (whose mutex `lock` holds) until ready() is true, as described above. Raises
// pybind11::error_already_set with the signal handler's exception once ready() is true after a
// handler raised; `stop` is then set, and `changed` is notified, so that a producer waiting for
// room sees it.
void WaitWithSignals(std::unique_lock<std::mutex>& lock, std::condition_variable& changed,
                     const std::function<bool()>& ready, std::atomic<bool>& stop);

}  // namespace kelvaro::python
