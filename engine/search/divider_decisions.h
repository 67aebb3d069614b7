#pragma once

// The divider search's decisions on real values (exact_decision.h), steered by the doubles.
//
// A leg's value is the real value of its network (part_decimals.h); a pair's ratio is
// r2 / (r1 + r2) of its legs' values and its impedance r1 + r2, both exact. The target ratio is
// the query's (the decimal R, or Vout / Vin or Vref / Vout of the typed voltages), the window
// |ratio - target| <= target * percent / 100 with the edges inside, the impedance bounds the
// decimals of their doubles. Every decision is made on those values:
//   in the window and the impedance bounds   a window guard (approximate_decision.h) decides
//                         from the sweep's doubles wherever it can, the exact values elsewhere
//   listable              the error (ratio - target) / target * 100 rounds to a finite double
//                         (only a target below about 1e-306 leaves any pair out)
//   ranking               |ratio - target|, then fewer parts, then r1 + r2, exactly; the legs'
//                         keys last
// The sweep's leg totals (part_table.h) lie within NetworkApproximationBound of the legs' real
// values; its ratio lower / (upper + lower) and impedance upper + lower in doubles then within
// RatioBound and ImpedanceBound of theirs. The leads the collectors sort by (a double
// |ratio - t|, or a double impedance) come with a slack inside which the real lead lies: leads
// whose ranges do not meet order as the real values do, and only those that meet are compared
// exactly.
//
// 128-bit arithmetic decides while it fits (legs of E-series parts over the usual decades, and
// any exact hit); cpp_int beyond.

#include <optional>
#include <span>
#include <utility>

#include "arithmetic/tolerance_window.h"
#include "search/approximate_decision.h"
#include "search/exact_decision.h"
#include "search/network.h"
#include "search/network_decisions.h"
#include "search/part_decimals.h"

namespace kelvaro {

// A pair's real ratio and |ratio - target| on 128 bits, when the target's and the legs' values
// fit: Known says what Distance holds.
enum class TDistanceKnown : std::uint8_t { Nothing, Hit, Small, Large };

// What a listed pair prints, each number its real value rounded once.
struct TPairReport {
  double UpperTotal = 0.0;
  double LowerTotal = 0.0;
  double Ratio = 0.0;
  double ErrorPercent = 0.0;
  double Impedance = 0.0;
  bool Exact = false;
};

class TDividerDecisions {
 public:
  using TSmallParts = TPartDecimals::TSmallParts;

  // The parts (which must outlive the decisions), the target ratio's double and its exact value
  // (none: the shortest decimal of the double), the window's exact bounds and the impedance's,
  // when there are any.
  TDividerDecisions(std::span<const TPart> parts, double target,
                    const std::optional<TExactFraction>& exactTarget,
                    std::optional<std::pair<TExactFraction, TExactFraction>> window,
                    std::optional<std::pair<TExactFraction, TExactFraction>> impedance);

  const TExactFraction& Target() const { return ExactTarget; }
  // The doubles a sweep's ratio may have for a pair in the window (none without one).
  const std::optional<TToleranceWindow>& SteeringWindow() const { return WindowDoubles; }
  // The slack of a double |ratio - t|, and of a double impedance.
  const TLeadSlack& DistanceSlack() const { return Distance; }
  const TLeadSlack& ImpedanceSlack() const { return ImpedanceLead; }

  // Whether a pair the sweep's doubles put at this ratio and impedance is in the window and the
  // impedance bounds, and listable: decided exactly where the doubles cannot, from the legs
  // legs() gives (a pair of networks, asked for only then).
  template <class TLegs>
  bool Takes(double ratio, double impedance, const TLegs& legs) const {
    const TWindowSide ratioSide = RatioGuard ? RatioGuard->Classify(ratio) : TWindowSide::Inside;
    const TWindowSide impedanceSide =
        ImpedanceGuard ? ImpedanceGuard->Classify(impedance) : TWindowSide::Inside;
    if (ratioSide == TWindowSide::Outside || impedanceSide == TWindowSide::Outside) return false;
    if (ratioSide == TWindowSide::Inside && impedanceSide == TWindowSide::Inside && !FiniteGuard)
        [[likely]]
      return true;
    const std::pair<TNetwork, TNetwork> pair = legs();
    return TakesExactly(ratio, ratioSide, impedanceSide, pair.first, pair.second);
  }

  // |ratio - target| of a pair on 128 bits (Hit when 0, Large when it does not fit).
  TDistanceKnown SmallDistance(const TNetwork& upper, const TNetwork& lower,
                               TSmallParts& distance) const;
  // The real ratio and r1 + r2 of a pair.
  TExactFraction Ratio(const TNetwork& upper, const TNetwork& lower) const;
  TExactFraction Impedance(const TNetwork& upper, const TNetwork& lower) const;
  // The real impedances of two pairs compared.
  std::strong_ordering CompareImpedances(const TNetwork& upperA, const TNetwork& lowerA,
                                         const TNetwork& upperB, const TNetwork& lowerB) const;

  // What a listed pair prints.
  TPairReport Report(const TNetwork& upper, const TNetwork& lower) const;

 private:
  bool TakesExactly(double ratio, TWindowSide ratioSide, TWindowSide impedanceSide,
                    const TNetwork& upper, const TNetwork& lower) const;
  bool SmallLegs(const TNetwork& upper, const TNetwork& lower, TSmallParts& r1,
                 TSmallParts& r2) const {
    return Legs.SmallValue(upper, r1) && Legs.SmallValue(lower, r2);
  }

  TPartDecimals Legs;
  TExactFraction ExactTarget;
  std::optional<TSmallParts> SmallTarget;  // when it fits 128 bits
  TLeadSlack Distance;
  TLeadSlack ImpedanceLead;
  std::optional<std::pair<TExactFraction, TExactFraction>> Window;
  std::optional<std::pair<TExactFraction, TExactFraction>> ImpedanceBounds;
  std::optional<TToleranceWindow> WindowDoubles;
  std::optional<TWindowGuard> RatioGuard;
  std::optional<TWindowGuard> ImpedanceGuard;
  // The ratios whose error is finite, for a target so small that some ratio's error is not.
  std::optional<TWindowGuard> FiniteGuard;
};

}  // namespace kelvaro
