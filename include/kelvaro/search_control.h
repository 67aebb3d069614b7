#pragma once

// How the caller of a search follows it and stops it.
//
// Progress, when set, is told now and then the share of the search done, from 0 to 1 and never
// decreasing. StopRequested, when set, is asked now and then while the search runs and before
// each result is handed over; once it answers true the search stops and raises ESearchStopped
// (error.h) from the call that ran it. Results handed over before that stay the caller's. Both
// run on the thread of the search: a window's stop button sets a flag that StopRequested reads.

#include <functional>

namespace kelvaro::api {

struct TSearchControl {
  std::function<void(double done)> Progress;
  std::function<bool()> StopRequested;
};

}  // namespace kelvaro::api
