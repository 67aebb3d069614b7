#pragma once

#include <functional>

#include "grid/standard_values.h"

namespace kelvaro {

// Every candidate of a calculation, in generation order, made one at a time: the list the plain
// algorithm stores. E6, then E12, then E24; within a series, A runs over its values (decade
// outside, row inside), and each A gives its single record, then for every B of the series (in
// the same order, A itself and the values before it included) a series and a parallel record.
//
// The engine never lists them (it generates only the records it keeps); this sequence is what its
// results are defined from.
void GenerateCandidates(bool LowRange, const std::function<void(const TCombination&)>& visit);

// Records in the sequence, in either range: 4,656 of E6, 18,528 of E12 and 73,920 of E24.
inline constexpr int CandidateCount = 97104;

}  // namespace kelvaro
