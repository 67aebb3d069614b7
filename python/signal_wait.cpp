#include "signal_wait.h"

#include <exception>
#include <optional>

#include "search_workers.h"

namespace kelvaro::python {

namespace py = pybind11;

void WaitWithSignals(std::unique_lock<std::mutex>& lock, std::condition_variable& changed,
                     const std::function<bool()>& ready, std::atomic<bool>& stop) {
  bool interrupted = false;
  {
    py::gil_scoped_release released;
    while (!changed.wait_for(lock, SignalCheckInterval, ready)) {
      if (interrupted) continue;
      // The signal handlers run with the GIL and without the mutex, which the search's thread
      // takes to hand over its results.
      lock.unlock();
      {
        py::gil_scoped_acquire acquired;
        interrupted = PyErr_CheckSignals() != 0;
      }
      lock.lock();
      if (interrupted) {
        stop = true;
        changed.notify_all();
      }
    }
  }
  // The handler's exception is still the thread's pending Python error.
  if (interrupted) throw py::error_already_set();
}

}  // namespace kelvaro::python

namespace kelvaro::python {

void RunOnWorker(const std::function<void()>& work, std::atomic<bool>& stop) {
  std::mutex mutex;
  std::condition_variable changed;
  bool done = false;
  std::exception_ptr failure;
  TSearchWorkers::Shared().Post([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    const std::lock_guard<std::mutex> guard(mutex);
    done = true;
    changed.notify_all();
  });
  std::unique_lock<std::mutex> lock(mutex);
  WaitWithSignals(
      lock, changed, [&] { return done; }, stop);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace kelvaro::python
