#pragma once

// The network search: the networks of one to four parts nearest a target, or every network
// inside a tolerance window, exact and complete.
//
// Input (TNetworkQuery):
//   Parts          the values to draw from: ascending, distinct doubles (ohms) from MinPartValue
//                  to MaxPartValue, at most MaxPartValues of them (MaxFourPartValues with
//                  MaxResistors 4), each with the most times one network may use it
//                  (UnlimitedUses for a series; a stock file's count, may be 0).
//   MaxResistors   1, 2, 3 or 4: networks of at most that many parts.
//   Connections    Any: every topology; Series: R, R+R, R+R+R, R+R+R+R; Parallel: R, R||R,
//                  R||R||R, R||R||R||R.
//   Target         ohms, positive finite; ExactTarget the decimal it was read from, when known.
//   Window         optional (PercentWindow in tolerance_window.h forms it from a percentage):
//                  only networks inside it; TolerancePercent the percentage it was formed from,
//                  when known.
//   Limit          N > 0: the N best networks by the ranking below, or fewer where fewer exist;
//                  0: every network inside the window (a window is then required).
//   MaxNew         the most distinct new values (parts.h) a network may use.
//   Order          Error: the ranking itself. Value: the same chosen networks by value
//                  ascending, equal values in ranking order. Worst: ranked by the worst percent
//                  of their guaranteed range (network_bounds.h), then as Error; needs Corners
//                  with every tolerance known.
//   Corners        optional: each part's corners and the exact target (network_bounds.h), which
//                  give a result's bounds (Corners->Bounds(result.Network)). Not owned.
//   WorstCaseWindow optional, with Window (the same window, exactly) and Corners with every
//                  tolerance known: only networks whose whole range lies inside it, edges
//                  inside. Not owned.
//                  New: ranked by the count of distinct new values first (fewest first),
//                  then by the ranking (new_value_order.h): the N best are the N first in that
//                  order.
//   ListDominated  false: a network is left out when a network the query lists is built from a
//                  proper sub-multiset of its parts and is at least as near the target
//                  (network_dominance.h: by |value - target|, with Order Worst by the worst
//                  percent); it takes no place among the N best. true: those are listed too.
//
// The model: every decision is made on real values, exactly. A part's value is the decimal its
// double stands for (the shortest decimal that reads back as it: E192's 1.02 is 102/100); the
// target is ExactTarget, or without it the shortest decimal of Target; a network's value is the
// real number its formula gives from its parts' values. The window is
// |value - target| <= target * TolerancePercent / 100, the edges inside (without
// TolerancePercent: Lower <= value <= Upper, the bounds' shortest decimals). Ranking:
// |value - target| ascending, then fewer parts, then topology in the order of topology.h, then
// the parts in evaluation order compared lexicographically; exactly equal distances tie and fall
// to these. Exact: the value equals the target. The sweeps steer by doubles and decide exactly
// only where the doubles cannot (network_decisions.h).
//
// Each result is a network once (see topology.h for the one order of its parts), its total (the
// real value rounded once to the nearest double), its error (ErrorPercent: (value - target) /
// target * 100, exact, rounded once) and whether it is exact. Equal values may repeat within a
// network (200 || 200) as far as the value's uses allow. A network whose error exceeds the double
// range is never listed.
//
// Limit N costs memory for N results only, and with MaxResistors 4 the tables of pairs (4 bytes a
// pair of parts, in series and in parallel: 7 MB for E192 over 1..10M). Limit 0 lists the window in
// passes (pass_listing.h), each holding at most PassEntries networks as 16-byte keys (24 bytes by
// worst case), twice over while it sorts them: 128 MiB at most by default however large the
// window. Results are handed over one at a time in order, each pass's once it is sorted; a window
// that fits one pass is swept once.
//
// Results name their parts by index into the query's Parts (network.h); PartValues gives their
// values. The hooks (search_hooks.h) follow the search and may stop it.
//
// A query that breaks the rules above raises EQueryError (parts.h).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "arithmetic/exact_decimal.h"
#include "arithmetic/tolerance_window.h"
#include "search/exact_decision.h"
#include "search/network.h"
#include "search/network_bounds.h"
#include "search/network_key.h"
#include "search/parts.h"
#include "search/pass_listing.h"
#include "search/search_hooks.h"

namespace kelvaro {

// A listed network is kept as one 64-bit key (network_key.h): its topology and an index per part,
// three of them for a query of up to three parts, four for a query of four.
using TNetworkKey = TNetworkKeyLayout<std::uint64_t, MaxSweptParts, SweptTopologyRankBits>;
using TFourPartNetworkKey = TNetworkKeyLayout<std::uint64_t, MaxNetworkParts, TopologyRankBits>;
// The most part values a query may hold: 2^20, three indices of 20 bits (four-part networks draw
// from fewer: MaxFourPartValues, four_part_sweep.h).
inline constexpr std::size_t MaxPartValues = TNetworkKey::MaxParts;

enum class TConnections : std::uint8_t { Any, Series, Parallel };
enum class TNetworkOrder : std::uint8_t { Error, Value, Worst, New };

struct TNetworkQuery {
  std::span<const TPart> Parts;
  int MaxResistors = 2;
  TConnections Connections = TConnections::Any;
  double Target = 0.0;
  std::optional<TToleranceWindow> Window;
  std::size_t Limit = 20;
  TNetworkOrder Order = TNetworkOrder::Error;
  const TPartCorners* Corners = nullptr;
  const TExactWindow* WorstCaseWindow = nullptr;
  std::optional<TExactDecimal> ExactTarget;       // its NearestDouble is Target
  std::optional<TExactDecimal> TolerancePercent;  // >= 0; needs a Window
  std::uint32_t MaxNew = UnlimitedUses;
  // Limit 0: the most networks one pass over the window holds (pass_listing.h).
  std::size_t PassEntries = DefaultPassEntries;
  bool ListDominated = false;
};

struct TNetworkResult {
  TNetwork Network;
  double Total = 0.0;         // ohms, the network's value rounded once
  double ErrorPercent = 0.0;  // 0 exactly when Exact
  bool Exact = false;         // the network's value equals the target

  friend bool operator==(const TNetworkResult&, const TNetworkResult&) = default;
};

using TNetworkSink = std::function<void(const TNetworkResult&)>;

// Hands every result to onResult, in order.
void FindNetworks(const TNetworkQuery& query, const TNetworkSink& onResult,
                  const TSearchHooks& hooks = {});

// The results as a list (for Limit 0, the whole window is then held as results).
std::vector<TNetworkResult> FindNetworks(const TNetworkQuery& query);

// Whether a topology takes part in a query with these settings.
bool TopologyAllowed(TTopology topology, int maxResistors, TConnections connections);

}  // namespace kelvaro
