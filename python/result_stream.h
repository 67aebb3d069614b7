#pragma once

// The results of a search handed from the search's thread to the Python thread that iterates
// them, in blocks of BlockSize: the search runs at most MaxBlocksAhead blocks ahead of the
// reader, so that a whole window streams in the memory its search holds (16 or 24 bytes per
// listed network, until the first result) and those blocks, however many results it has. The
// search starts with the first call of Next(); closing the stream, or dropping it, stops it.

#include <kelvaro/error.h>
#include <kelvaro/search_control.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "signal_wait.h"

namespace kelvaro::python {

template <typename TResult>
class TResultStream {
 public:
  // Runs the search, handing each result to its first argument, under its control.
  using TSearch = std::function<void(const std::function<void(const TResult&)>&,
                                     const kelvaro::api::TSearchControl&)>;

  static constexpr std::size_t BlockSize = 4096;
  static constexpr std::size_t MaxBlocksAhead = 2;

  explicit TResultStream(TSearch search) : Search(std::move(search)) {}
  TResultStream(const TResultStream&) = delete;
  TResultStream& operator=(const TResultStream&) = delete;
  ~TResultStream() { Close(); }

  // The next result, or nullptr at the end (the search's thread has then ended). Waits with the
  // GIL released (signal_wait.h); raises what the search raised, or a signal handler's exception.
  const TResult* Next() {
    if (Position < Reading.size()) return &Reading[Position++];
    Reading.clear();
    Position = 0;
    if (Closed) return nullptr;
    if (!Worker.joinable()) Worker = std::thread([this] { Produce(); });
    std::unique_lock<std::mutex> lock(Mutex);
    try {
      WaitWithSignals(
          lock, Changed, [this] { return !Ready.empty() || Done; }, Stop);
    } catch (...) {
      lock.unlock();
      Close();
      throw;
    }
    if (!Ready.empty()) {
      Reading = std::move(Ready.front());
      Ready.pop_front();
      Changed.notify_all();
      return &Reading[Position++];
    }
    lock.unlock();
    Close();
    if (Failure) std::rethrow_exception(std::exchange(Failure, nullptr));
    return nullptr;
  }

  // Stops the search, if it runs, and waits for its thread; Next() then gives nullptr.
  void Close() {
    Closed = true;
    Stop = true;
    {
      const std::lock_guard<std::mutex> guard(Mutex);
      Changed.notify_all();
    }
    if (Worker.joinable()) {
      pybind11::gil_scoped_release released;
      Worker.join();
    }
    Ready.clear();
    Reading.clear();
    Position = 0;
  }

 private:
  // The search's thread: fills a block, hands it over when it is full or the search has ended.
  void Produce() {
    std::vector<TResult> filling;
    filling.reserve(BlockSize);
    const auto handOver = [&] {
      std::unique_lock<std::mutex> lock(Mutex);
      Changed.wait(lock, [this] { return Ready.size() < MaxBlocksAhead || Stop; });
      if (Stop) throw kelvaro::api::ESearchStopped();
      Ready.push_back(std::exchange(filling, {}));
      Changed.notify_all();
      filling.reserve(BlockSize);
    };
    kelvaro::api::TSearchControl control;
    control.StopRequested = [this] { return Stop.load(); };
    try {
      Search(
          [&](const TResult& result) {
            filling.push_back(result);
            if (filling.size() == BlockSize) handOver();
          },
          control);
      if (!filling.empty()) handOver();
    } catch (const kelvaro::api::ESearchStopped&) {
      // Stopped by the reader: nothing to report.
    } catch (...) {
      Failure = std::current_exception();
    }
    const std::lock_guard<std::mutex> guard(Mutex);
    Done = true;
    Changed.notify_all();
  }

  TSearch Search;
  std::thread Worker;
  std::mutex Mutex;
  std::condition_variable Changed;
  std::deque<std::vector<TResult>> Ready;  // full blocks not yet read
  bool Done = false;                       // the search has ended
  std::exception_ptr Failure;              // what it raised, other than a stop
  std::atomic<bool> Stop = false;
  // The reader's side.
  std::vector<TResult> Reading;
  std::size_t Position = 0;
  bool Closed = false;
};

}  // namespace kelvaro::python
