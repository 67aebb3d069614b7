#pragma once

// The divider search by brute force, as the oracle of FindDividers: every leg network from the
// network search's brute force, every ordered pair of legs within the parts' uses, each ratio and
// impedance evaluated from the formulas written out again here; then filtered, ranked, cut and
// ordered by plain sorting.

#include <vector>

#include "search/divider_search.h"

namespace kelvaro {

// Every pair of legs the parts' uses permit, with its ratio and impedance (the error left 0).
std::vector<TDividerResult> ReferenceDividerPairs(std::span<const TPart> parts, int legParts);

// Every pair with its error for the target ratio, in ranking order.
std::vector<TDividerResult> ReferenceDividerRanking(std::vector<TDividerResult> pairs,
                                                    double targetRatio);

// The results of a query from the ranking of its parts, legs and target.
std::vector<TDividerResult> ReferenceDividerSelection(const std::vector<TDividerResult>& ranking,
                                                      const TDividerQuery& query);

// All three steps.
std::vector<TDividerResult> ReferenceDividers(const TDividerQuery& query);

}  // namespace kelvaro
