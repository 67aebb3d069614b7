#pragma once

// The network search by brute force, as the oracle of FindNetworks: every ordered choice of parts
// in every topology, brought into evaluation order and kept once, each value a reduced rational
// written from the formulas again (exact_rational_reference.h); then filtered, ranked, cut and
// ordered by plain sorting on those rationals. Parts are named by their index into the ascending
// list, as the search names them.
//
// The decimals are read again here: a part's value and a target given as a double are the
// shortest decimal std::to_chars writes for it, and a rational is rounded to a double by long
// division of its integers.

#include <cstddef>
#include <functional>
#include <vector>

#include "exact_rational_reference.h"
#include "search/network_search.h"

namespace kelvaro {

struct TReferenceNetwork {
  TNetwork Network;
  double Total;     // the 64-bit model's stored total, which the divider's legs keep
  TRational Value;  // the real value of the parts' decimals
};

// The shortest decimal that reads back as a finite double.
TRational ShortestRational(double value);

// The double nearest a rational, ties to even (infinity from the midpoint above the largest).
double NearestDoubleOfRational(const TRational& value);

// Every network of at most maxResistors parts in the allowed connections that the parts' uses
// permit, whatever its value.
std::vector<TReferenceNetwork> ReferenceNetworkList(std::span<const TPart> parts, int maxResistors,
                                                    TConnections connections);

// A listable network (its error finite) with its real value and |value - target|.
struct TReferenceResult {
  TNetworkResult Result;
  TRational Value;
  TRational Distance;
};

// Every listable network of the list with its error for the target, in ranking order.
std::vector<TReferenceResult> ReferenceRanking(const std::vector<TReferenceNetwork>& networks,
                                               const TRational& target);

// The target of a query: its ExactTarget, or the shortest decimal of Target.
TRational ReferenceTarget(const TNetworkQuery& query);

// The networks of a list that the dominance rule keeps, in their order: a network is left out
// when one of the list built from a proper sub-multiset of its parts is at least as near, its
// distance (smaller is nearer) no larger. The sub-multisets are every choice of how many of each
// of its values to take, neither none nor all.
std::vector<TReferenceResult> ReferenceUndominated(
    const std::vector<TReferenceResult>& listed,
    const std::function<TRational(const TReferenceResult&)>& distance);

// The networks of the ranking that a query's window and MaxNew permit, in its order.
std::vector<TReferenceResult> ReferenceAdmitted(const std::vector<TReferenceResult>& ranking,
                                                const TNetworkQuery& query);

// The results of a query from the ranking of its parts, resistors, connections and target: the
// networks ReferenceAdmitted keeps, those the dominance rule keeps by |value - target| unless
// ListDominated, then by the order and the limit.
std::vector<TNetworkResult> ReferenceSelection(const std::vector<TReferenceResult>& ranking,
                                               const TNetworkQuery& query);

// The pass budgets (TNetworkQuery::PassEntries) a query of that limit is tried with: a whole
// window in one pass, and in passes so small that it takes many and its ties split across them.
std::vector<std::size_t> ListingPassBudgets(std::size_t limit);

// All three steps.
std::vector<TNetworkResult> ReferenceNetworks(const TNetworkQuery& query);

}  // namespace kelvaro
