#pragma once

// A plain transcription of the combination algorithm, step by step and with its quadratic mirror
// pass and exchange sort, on x87 long double directly. The engine must equal it record for record.

#include <string>
#include <vector>

#include "grid/standard_values.h"

namespace kelvaro::reference {

struct TReferenceRun {
  std::vector<TCombination> Candidates;  // in generation order
  std::vector<TCombination> Results;     // in final order
  std::vector<std::string> Events;       // phase labels, and the count as "count <n>"
  double LowerBound = 0.0;
  double UpperBound = 0.0;
  int Selected = 0;
  int Marked = 0;
  int SortPasses = 0;
};

// Raises EOverflow like the engine, leaving the events reported up to that point in `events`.
TReferenceRun FindCombinations(double value, double tolerance, bool lowRange,
                               std::vector<std::string>* eventsOnFailure = nullptr);

}  // namespace kelvaro::reference
