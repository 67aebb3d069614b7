#include "signal_wait.h"

#include <exception>
#include <optional>
#include <thread>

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

void RunOffThread(const std::function<void()>& work, std::atomic<bool>& stop) {
  std::mutex mutex;
  std::condition_variable changed;
  bool done = false;
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    const std::lock_guard<std::mutex> guard(mutex);
    done = true;
    changed.notify_all();
  });
  std::optional<py::error_already_set> interruption;
  {
    std::unique_lock<std::mutex> lock(mutex);
    try {
      WaitWithSignals(
          lock, changed, [&] { return done; }, stop);
    } catch (py::error_already_set& error) {
      interruption.emplace(std::move(error));
    }
  }
  {
    py::gil_scoped_release released;
    worker.join();
  }
  if (interruption) throw std::move(*interruption);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace kelvaro::python
