#pragma once

// The network search's decisions on real values (exact_decision.h), steered by the doubles.
//
// A part's value is the decimal its double stands for, a network's the real number its formula
// gives from them (part_decimals.h). The target and the window's percentage are the query's
// decimals (ExactTarget, TolerancePercent) or, without them, the shortest decimals of its
// doubles.
//
// Every decision is made on those values:
//   in the window         |value - target| <= target * percent / 100, the edges inside; a window
//                         guard (approximate_decision.h) decides from the sweep's double wherever
//                         it can, the exact value elsewhere (a few networks in a million)
//   listable              (value - target) / target * 100 rounds to a finite double (only a
//                         target below about 1e-190 ohm leaves any network out)
//   ranking               |value - target| exactly, ties by key (network_key.h)
// A sweep's double lies within NetworkApproximationBound of the real value (part_table.h: the
// parts' nearest doubles, then at most five roundings on any path of a three-part formula), so
// the leads the collectors sort by (a double |a - t| or a double total) come with a slack inside
// which the real lead lies: two leads whose ranges do not meet order as their real values do, and
// only those that meet are compared exactly.
//
// Memory: each part's exact value, 40 bytes, formed when a decision first needs it
// (part_decimals.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "arithmetic/tolerance_window.h"
#include "search/approximate_decision.h"
#include "search/exact_decision.h"
#include "search/exact_value.h"
#include "search/network.h"
#include "search/part_decimals.h"
#include "search/parts.h"
#include "search/topology_formula.h"

namespace kelvaro {

// 16 roundings of 2^-53: the five of a three-part formula's longest path and the part's own
// with room for the products of these errors and for formulas of a few more parts.
inline constexpr double NetworkApproximationBound = 16 * 0x1p-53;

// How far a lead may lie from the real one it stands for: Slack(lead) = Growth * lead + Floor,
// which never decreases as the lead grows.
struct TLeadSlack {
  double Growth = 0.0;
  double Floor = 0.0;

  double At(double lead) const { return Growth * lead + Floor; }
  // Whether the real leads of `later` (not before `earlier` in the doubles' order) and of
  // `earlier` may be in the other order or tie: their ranges meet.
  bool MayMeet(double earlier, double later) const {
    return later - At(later) <= earlier + At(earlier);
  }
};

class TNetworkDecisions {
 public:
  using TSmallParts = TPartDecimals::TSmallParts;

  // The parts' doubles, the target's double and decimal, and the window's exact bounds when there
  // is a window (its percentage of the target, or its doubles' shortest decimals).
  TNetworkDecisions(std::span<const TPart> parts, double target,
                    const std::optional<TExactFraction>& exactTarget,
                    std::optional<std::pair<TExactFraction, TExactFraction>> window);

  const TExactFraction& Target() const { return ExactTarget; }
  // The doubles a sweep may give the networks in the window (the window guard's outer bounds),
  // for the sweeps' steering; none without a window.
  const std::optional<TToleranceWindow>& SteeringWindow() const { return WindowDoubles; }

  // The slack of |a - t| (the ranking's lead) and of a double total (the value order's lead).
  const TLeadSlack& DistanceSlack() const { return Distance; }
  static TLeadSlack TotalSlack() {
    return {(NetworkApproximationBound + 0x1p-52) * (1 + 0x1p-20), 0x1p-1074};
  }

  // The real value of a network of these parts in evaluation order (part_decimals.h).
  template <TTopology Topology, std::size_t N>
  [[gnu::always_inline]] bool SmallValue(const std::array<TPartIndex, N>& parts,
                                         TSmallParts& value) const {
    return PartValues.SmallValue<Topology>(parts, value);
  }
  template <TTopology Topology, std::size_t N>
  TExactFraction Value(const std::array<TPartIndex, N>& parts) const {
    return PartValues.Value<Topology>(parts);
  }
  TExactFraction Value(const TNetwork& network) const { return PartValues.Value(network); }
  // The value (byTotal) or |value - target| on 128 bits: false where it does not fit.
  bool SmallLead(const TNetwork& network, bool byTotal, TSmallParts& lead) const {
    return WithTopology(network.Topology, [&]<TTopology Topology>() {
      TSmallParts value{};
      if (!SmallValue<Topology>(network.Parts, value)) return false;
      if (byTotal) {
        lead = value;
        return true;
      }
      if (!SmallTarget || !exact_parts::AddParts(value, *SmallTarget, true, lead)) return false;
      const TInt128 zero = 0;
      return lead.Numerator >= 0 || exact_parts::Subtract(zero, lead.Numerator, lead.Numerator);
    });
  }
  // What a listed row prints of a network (ReportAgainst the target).
  TValueReport Report(const TNetwork& network) const {
    return WithTopology(network.Topology, [&]<TTopology Topology>() {
      TSmallParts small{};
      TValueReport report;
      if (SmallTarget && SmallValue<Topology>(network.Parts, small) &&
          SmallReportAgainst(small, *SmallTarget, report)) [[likely]]
        return report;
      return ReportAgainst(Value<Topology>(network.Parts), ExactTarget);
    });
  }

  // Whether a network the sweep's double puts at `approximate` is in the window (always without
  // one) and listable, decided exactly where the double cannot.
  template <TTopology Topology, std::size_t N>
  bool Takes(double approximate, const std::array<TPartIndex, N>& parts) const {
    const TWindowSide side = Side(approximate);
    if (side != TWindowSide::Undecided) [[likely]]
      return side == TWindowSide::Inside;
    return TakesValue(Value<Topology>(parts));
  }

 private:
  TWindowSide Side(double approximate) const {
    if (!FiniteGuard) [[likely]]
      return WindowGuard ? WindowGuard->Classify(approximate) : TWindowSide::Inside;
    return SideWithFiniteGuard(approximate);
  }
  TWindowSide SideWithFiniteGuard(double approximate) const;
  bool TakesValue(const TExactFraction& value) const;

  TPartDecimals PartValues;
  TExactFraction ExactTarget;
  std::optional<TSmallParts> SmallTarget;  // when it fits 128 bits
  TLeadSlack Distance;
  std::optional<std::pair<TExactFraction, TExactFraction>> Window;
  std::optional<TToleranceWindow> WindowDoubles;
  std::optional<TWindowGuard> WindowGuard;
  // The values whose error is finite, for a target so small that some network's error is not.
  std::optional<TWindowGuard> FiniteGuard;
};

}  // namespace kelvaro
