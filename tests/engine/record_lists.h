#pragma once

#include <vector>

#include "grid/candidate_sequence.h"
#include "grid/find_combinations.h"

namespace kelvaro::testing {

// The candidate sequence of a range as a list, for tests that count, index or pick from it.
inline std::vector<TCombination> CandidateList(bool lowRange) {
  std::vector<TCombination> candidates;
  candidates.reserve(CandidateCount);
  GenerateCandidates(lowRange, [&candidates](const TCombination& c) { candidates.push_back(c); });
  return candidates;
}

// The results of the engine's last calculation as whole records, in order.
inline std::vector<TCombination> ResultList(const TCombinationEngine& engine) {
  std::vector<TCombination> results;
  for (int index = 1; index <= engine.ResultCount(); ++index)
    results.push_back(engine.Result(index));
  return results;
}

}  // namespace kelvaro::testing
