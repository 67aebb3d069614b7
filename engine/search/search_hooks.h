#pragma once

// How the caller of a search follows it and stops it (FindNetworks, FindDividers take these).
//
// A search works in phases before it hands over any result: it may build a table (the divider's
// sorted legs), then sweeps its passes, then sorts what it keeps (a whole window, or the N best).
// Progress, when set, is told now and then the share of those phases that is done, each phase an
// equal share, from 0 to 1 and never decreasing, and 1 once they are all done; the results are
// handed over after. Phases, when set, is told the same moments as counts: which phase of how
// many, and its steps done of how many (what a command line's progress line shows).
// Found, when set, is told how many results are about to be handed over, once every phase is
// done and before the first (a caller may still refuse the listing then, by raising). A whole
// window too large for one pass (pass_listing.h) is handed over pass by pass: Found is told each
// pass's count before its results, and the phases of the next pass follow them.
// StopRequested, when set, is asked at least every 4096 steps of every phase (a step is one part
// or leg of a table or a sweep's outermost loop, or one entry of a sort) and every 4096 results
// handed over; once it answers true the search stops and raises ESearchCancelled from the call
// that started it. Results handed over before that stay the caller's: a search hands over none
// before its phases end. All run on the thread of the search: a window's stop button would set
// a flag that StopRequested reads.

#include <cstdint>
#include <functional>

#include "arithmetic/errors.h"

namespace kelvaro {

enum class TSearchPhase : std::uint8_t {
  BuildingLegs,  // the divider's table of legs: each enumerated, counted and sorted
  Sweeping,      // a pass of the sweeps
  Sorting,       // what was kept, into the listing's order
};

struct TSearchPhaseProgress {
  TSearchPhase Phase = TSearchPhase::Sweeping;
  int Index = 0;   // of the phases, from 0
  int Phases = 1;  // how many the search works through
  std::uint64_t Done = 0;
  std::uint64_t Steps = 1;
};

struct TSearchHooks {
  std::function<void(double done)> Progress;
  std::function<bool()> StopRequested;
  std::function<void(const TSearchPhaseProgress&)> Phases = {};
  std::function<void(std::uint64_t results)> Found = {};
};

class ESearchCancelled : public Exception {
 public:
  ESearchCancelled() : Exception("the search was stopped") {}
};

}  // namespace kelvaro
