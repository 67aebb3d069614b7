#include "search_workers.h"

#include <pthread.h>

#include <thread>
#include <utility>

namespace kelvaro::python {

TSearchWorkers& TSearchWorkers::Shared() {
  static TSearchWorkers& workers = []() -> TSearchWorkers& {
    // A child made by fork() (multiprocessing's default on Linux) has none of the workers: it
    // starts with none idle and nothing to do, and the mutex is held across the fork so that the
    // child's copy is not left locked.
    pthread_atfork([] { Shared().Mutex.lock(); }, [] { Shared().Mutex.unlock(); },
                   [] {
                     TSearchWorkers& child = Shared();
                     child.IdleWorkers = 0;
                     child.Tasks.clear();
                     child.Mutex.unlock();
                   });
    return *new TSearchWorkers;
  }();
  return workers;
}

void TSearchWorkers::Post(std::function<void()> task) {
  const std::lock_guard<std::mutex> guard(Mutex);
  Tasks.push_back(std::move(task));
  if (IdleWorkers > static_cast<int>(Tasks.size()) - 1) {
    Posted.notify_one();
  } else {
    std::thread([this] { Serve(); }).detach();
  }
}

void TSearchWorkers::Serve() {
  std::unique_lock<std::mutex> lock(Mutex);
  while (true) {
    ++IdleWorkers;
    const bool posted = Posted.wait_for(lock, IdleLifetime, [this] { return !Tasks.empty(); });
    --IdleWorkers;
    if (!posted) return;
    std::function<void()> task = std::move(Tasks.front());
    Tasks.pop_front();
    lock.unlock();
    task();
    lock.lock();
  }
}

}  // namespace kelvaro::python
