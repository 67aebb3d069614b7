#include "search_job.h"

#include <utility>

#if defined(__linux__)
#include <pthread.h>
#endif

namespace kelvaro {

TSearchJob::TSearchJob(std::function<void(TSearchControl&)> work, std::function<void()> onEnded)
    : Thread([this, work = std::move(work), onEnded = std::move(onEnded)] {
#if defined(__linux__)
        pthread_setname_np(pthread_self(), SearchThreadName);
#endif
        work(State);
        WorkEnded.store(true, std::memory_order_release);
        onEnded();
      }) {
}

TSearchJob::~TSearchJob() {
  State.RequestStop();
  Thread.join();
}

void TRetiredJobs::Retire(std::unique_ptr<TSearchJob> job) {
  if (!job) return;
  job->Control().RequestStop();
  Jobs.push_back(std::move(job));
  Collect();
}

void TRetiredJobs::Collect() {
  Jobs.remove_if([](const std::unique_ptr<TSearchJob>& job) { return job->Ended(); });
}

}  // namespace kelvaro
