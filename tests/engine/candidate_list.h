#pragma once

#include <vector>

#include "candidate_sequence.h"

namespace kelvaro::testing {

// The candidate sequence of a range as a list, for tests that count, index or pick from it.
inline std::vector<TCombination> CandidateList(bool lowRange) {
  std::vector<TCombination> candidates;
  candidates.reserve(CandidateCount);
  GenerateCandidates(lowRange, [&candidates](const TCombination& c) { candidates.push_back(c); });
  return candidates;
}

}  // namespace kelvaro::testing
