#pragma once

// The divider search: pairs of legs whose ratio r2 / (r1 + r2) is nearest a target ratio, or
// every pair inside a tolerance window of it, exact and complete. r1 is the upper leg (from the
// input to the output), r2 the lower leg (from the output to ground).
//
// Input (TDividerQuery):
//   Parts          as for the network search (parts.h): ascending distinct values with their
//                  uses, at most MaxDividerPartValues of them. A part's uses limit both legs
//                  together.
//   LegParts       1: each leg is one part; 2: each leg is one part or two in series (R+R) or in
//                  parallel (R||R), in evaluation order as topology.h has it.
//   TargetRatio    in (0, 1); ExactTarget its exact value, when known (the decimal R, or
//                  Vout / Vin or Vref / Vout of the typed voltages), whose nearest double it is.
//   Window         optional (PercentWindow(TargetRatio, percent)): only pairs inside it;
//                  TolerancePercent the percentage it was formed from, when known.
//   Impedance      optional: only Min <= r1 + r2 <= Max (ohms).
//   Limit          N > 0: the N best pairs by the ranking below, or fewer where fewer exist;
//                  0: every pair inside the window (a window is then required).
//   MaxNew         the most distinct new values (parts.h) both legs together may use.
//   Keeps          optional: only pairs (r1, r2) it keeps, asked of each pair that would be
//                  ranked or listed otherwise (the listing's bounds on real parts).
//   Order          Error: the ranking itself. Impedance: the same chosen pairs by r1 + r2
//                  ascending, equal impedances in ranking order. New: ranked by the count of
//                  distinct new values first, then by the ranking (new_value_order.h).
//
// The model: every decision is made on real values, exactly (divider_decisions.h). A part's value
// is the decimal its double stands for (E192's 1.02 is 102/100), a leg's the real number its
// formula gives from them, a pair's ratio r2 / (r1 + r2) and its impedance r1 + r2 of those. The
// target is ExactTarget, or without it the shortest decimal of TargetRatio. The window is
// |ratio - target| <= target * TolerancePercent / 100, the edges inside (without
// TolerancePercent: Lower <= ratio <= Upper, the bounds' shortest decimals); the impedance bounds
// are the shortest decimals of Min and Max, both inside. Ranking: |ratio - target| ascending,
// then fewer parts in both legs together, then r1 + r2 ascending, then r1 and then r2 by topology
// and parts in evaluation order (as the network search ranks); exactly equal ratios tie and fall
// to these. Exact: the ratio equals the target.
//
// Each result holds both legs, their totals, the ratio and the impedance, each its real value
// rounded once to the nearest double; its error ((ratio - target) / target * 100, exact, rounded
// once; 0 exactly when it is exact) and whether the ratio equals the target. The two legs may be
// equal networks; a pair is listed once (r1 and r2 are not interchangeable: swapping them is
// another ratio). A pair whose error exceeds the double range is never listed.
//
// Results name their legs' parts by index into the query's Parts (network.h).
//
// Both limits hold the sorted list of every leg (about 1.8 million for two-part legs of E192 over
// 1..10M; 8 bytes each). Limit N holds N results besides. Limit 0 streams like the network
// search, holding a 24-byte key per listed pair until the first result, twice over while it sorts
// them. The hooks (search_hooks.h) follow the search and may stop it.
//
// A query that breaks these rules raises EQueryError (parts.h).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "arithmetic/exact_decimal.h"
#include "arithmetic/tolerance_window.h"
#include "search/exact_fraction.h"
#include "search/network.h"
#include "search/network_key.h"
#include "search/parts.h"
#include "search/search_hooks.h"

namespace kelvaro {

// A leg is kept as 32 bits (network_key.h): its topology in 2 bits and two part indices.
using TLegKey = TNetworkKeyLayout<std::uint32_t, 2, 2>;
// The most part values a divider query may hold: 2^15, two indices of 15 bits.
inline constexpr std::size_t MaxDividerPartValues = TLegKey::MaxParts;

struct TImpedanceBounds {
  double Min = 0.0;  // ohms, inclusive
  double Max = 0.0;  // ohms, inclusive
};

enum class TDividerOrder : std::uint8_t { Error, Impedance, New };

struct TDividerQuery {
  std::span<const TPart> Parts;
  int LegParts = 1;
  double TargetRatio = 0.5;
  std::optional<TToleranceWindow> Window;
  std::optional<TImpedanceBounds> Impedance;
  std::size_t Limit = 20;
  TDividerOrder Order = TDividerOrder::Error;
  std::uint32_t MaxNew = UnlimitedUses;
  std::function<bool(const TNetwork& upper, const TNetwork& lower)> Keeps;
  std::optional<TExactFraction> ExactTarget;      // its NearestDouble is TargetRatio
  std::optional<TExactDecimal> TolerancePercent;  // >= 0; needs a Window
};

struct TDividerResult {
  TNetwork Upper;             // r1
  TNetwork Lower;             // r2
  double UpperTotal = 0.0;    // ohms, r1's value rounded once
  double LowerTotal = 0.0;    // ohms, r2's value rounded once
  double Ratio = 0.0;         // r2 / (r1 + r2) rounded once
  double ErrorPercent = 0.0;  // of the ratio; 0 exactly when Exact
  double Impedance = 0.0;     // ohms, r1 + r2 rounded once
  bool Exact = false;         // the ratio equals the target

  friend bool operator==(const TDividerResult&, const TDividerResult&) = default;
};

using TDividerSink = std::function<void(const TDividerResult&)>;

// Hands every result to onResult, in order.
void FindDividers(const TDividerQuery& query, const TDividerSink& onResult,
                  const TSearchHooks& hooks = {});

// The results as a list.
std::vector<TDividerResult> FindDividers(const TDividerQuery& query);

}  // namespace kelvaro
