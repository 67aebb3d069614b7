#pragma once

// The divider search by brute force, as the oracle of FindDividers: every leg network from the
// network search's brute force with its real value as a reduced rational, every ordered pair of
// legs within the parts' uses, its ratio r2 / (r1 + r2) and impedance r1 + r2 written from the
// formulas again on those rationals; then filtered, ranked, cut and ordered by plain sorting on
// the rationals. Every printed number is a rational rounded to the nearest double by long
// division (network_search_reference.h).

#include <vector>

#include "exact_rational_reference.h"
#include "search/divider_search.h"

namespace kelvaro {

// A pair of legs with its real values.
struct TReferencePair {
  TNetwork Upper;
  TNetwork Lower;
  TRational UpperValue;
  TRational LowerValue;
  TRational Ratio;
  TRational Impedance;
};

// Every pair of legs the parts' uses permit.
std::vector<TReferencePair> ReferenceDividerPairs(std::span<const TPart> parts, int legParts);

// A listable pair (its error finite) as the search reports it, with its real values.
struct TReferenceDivider {
  TDividerResult Result;
  TRational Ratio;
  TRational Impedance;
};

// Every listable pair with its error for the target, in ranking order.
std::vector<TReferenceDivider> ReferenceDividerRanking(const std::vector<TReferencePair>& pairs,
                                                       const TRational& target);

// The target of a query: its ExactTarget, or the shortest decimal of TargetRatio.
TRational ReferenceDividerTarget(const TDividerQuery& query);

// The results of a query from the ranking of its parts, legs and target.
std::vector<TDividerResult> ReferenceDividerSelection(const std::vector<TReferenceDivider>& ranking,
                                                      const TDividerQuery& query);

// All three steps.
std::vector<TDividerResult> ReferenceDividers(const TDividerQuery& query);

}  // namespace kelvaro
