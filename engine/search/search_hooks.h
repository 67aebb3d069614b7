#pragma once

// How the caller of a search follows it and stops it (FindNetworks, FindDividers take these).
//
// Progress, when set, is told now and then the share of the search's sweeps that is done, from 0
// to 1 and never decreasing, and 1 once they are all done; the results are handed over after.
// StopRequested, when set, is asked at least every 4096 steps of a sweep (a step is one part or
// one leg of a sweep's outermost loop) and every 4096 results handed over; once it answers true
// the search stops and raises ESearchCancelled from the call that started it. Results handed over
// before that stay the caller's: a search of the N best hands over none before its sweeps end,
// one of a whole window none before all of it is found and sorted. Both run on the thread of the
// search: a window's stop button would set a flag that StopRequested reads.

#include <functional>

#include "arithmetic/errors.h"

namespace kelvaro {

struct TSearchHooks {
  std::function<void(double done)> Progress;
  std::function<bool()> StopRequested;
};

class ESearchCancelled : public Exception {
 public:
  ESearchCancelled() : Exception("the search was stopped") {}
};

}  // namespace kelvaro
