/*
 * Settles which pairs of divider legs the search takes, how they compare and what numbers they
 * print, on exact values. The constructor derives window guards and lead slacks from the query
 * once; the methods after it are const and share only that state. A pair whose doubles leave a
 * question open comes to TakesExactly. Distances, impedance comparisons and reports first try
 * 128-bit fractions and, when a step does not fit, leave the answer to TExactFraction, so the two
 * routes differ in cost and not in result.
 */
#include "search/divider_decisions.h"

#include <cmath>

namespace kelvaro {

namespace {

using exact_parts::TParts;

constexpr double Unit = 0x1p-53;
constexpr double SlackMargin = 1 + 0x1p-20;  // the roundings of a slack's own operations

// A leg's double from the part table lies within this of its real value (a leg has at most two
// parts: far fewer roundings than a network of three).
constexpr double LegBound = NetworkApproximationBound;

// Below this target some ratio below 1 may have an error beyond the doubles (about 1.8e308 %);
// above it none has.
constexpr double SmallestTargetOfFiniteErrors = 1e-300;

// Reads bounds unchecked, so they must be set: it is reached only for an Undecided side, which
// needs a guard, and the constructor builds a guard only from bounds that exist.
bool Within(const std::optional<std::pair<TExactFraction, TExactFraction>>& bounds,
            const TExactFraction& value) {
  return bounds->first <= value && value <= bounds->second;
}

}  // namespace

// The ratio's error is relative to the ratio, which is at most target + |ratio - target|, so
// Distance has one share that scales with the lead and one fixed by the target.
TDividerDecisions::TDividerDecisions(
    std::span<const TPart> parts, double target, const std::optional<TExactFraction>& exactTarget,
    std::optional<std::pair<TExactFraction, TExactFraction>> window,
    std::optional<std::pair<TExactFraction, TExactFraction>> impedance)
    : Legs(parts),
      ExactTarget(exactTarget ? *exactTarget : ShortestDecimalOf(target)),
      Distance{(RatioBound(LegBound, LegBound) + 2 * Unit) * SlackMargin,
               (RatioBound(LegBound, LegBound) + Unit) * target * SlackMargin + 0x1p-1074},
      ImpedanceLead{(ImpedanceBound(LegBound, LegBound) + 2 * Unit) * SlackMargin, 0x1p-1074},
      Window(std::move(window)),
      ImpedanceBounds(std::move(impedance)) {
  // Left empty when the target does not fit, which sends every SmallDistance to Large and every
  // Report to the fractions; CompareImpedances does not need it.
  if (TFractionAccess::IsSmall(ExactTarget)) SmallTarget = TFractionAccess::Small(ExactTarget);
  if (Window) {
    RatioGuard.emplace(Window->first, Window->second, RatioBound(LegBound, LegBound));
    // Taken from the guard, so it must follow the emplace. These are its outer bounds: a ratio
    // between them may still need the exact check.
    WindowDoubles = TToleranceWindow{RatioGuard->OuterLowBound(), RatioGuard->OuterHighBound()};
  }
  if (ImpedanceBounds) {
    ImpedanceGuard.emplace(ImpedanceBounds->first, ImpedanceBounds->second,
                           ImpedanceBound(LegBound, LegBound));
  }
  if (target < SmallestTargetOfFiniteErrors) {
    // The error rounds to infinity from (2^1024 - 2^970) % up: the ratios below
    // target + target * (2^1024 - 2^970) / 100 have a finite error.
    const TBigInteger one = 1;
    // Halfway between the greatest double and 2^1024, where rounding to nearest gives infinity;
    // the 100 undoes the percentage. For a target of 1e-307 the limit is a ratio near 0.18: 0.1
    // has an error of about 1e308 %, while 0.5 would need 5e308 %.
    const TExactFraction overflow((one << 1024) - (one << 970), TBigInteger(100));
    FiniteGuard.emplace(TExactFraction(), ExactTarget + ExactTarget * overflow,
                        RatioBound(LegBound, LegBound));
  }
}

// Expects neither side to be Outside, since Takes has already refused those. The exact ratio is
// computed once, and only if the window or the finite error is undecided.
bool TDividerDecisions::TakesExactly(double ratio, TWindowSide ratioSide, TWindowSide impedanceSide,
                                     const TNetwork& upper, const TNetwork& lower) const {
  const TWindowSide finiteSide = FiniteGuard ? FiniteGuard->Classify(ratio) : TWindowSide::Inside;
  if (finiteSide == TWindowSide::Outside) return false;
  if (ratioSide == TWindowSide::Undecided || finiteSide == TWindowSide::Undecided) {
    const TExactFraction exact = Ratio(upper, lower);
    if (ratioSide == TWindowSide::Undecided && !Within(Window, exact)) return false;
    if (finiteSide == TWindowSide::Undecided &&
        !std::isfinite(ExactErrorPercent(exact, ExactTarget)))
      return false;
  }
  // Not Undecided can only mean Inside here, so the pair is taken without computing its impedance.
  return impedanceSide != TWindowSide::Undecided ||
         Within(ImpedanceBounds, Impedance(upper, lower));
}

TDistanceKnown TDividerDecisions::SmallDistance(const TNetwork& upper, const TNetwork& lower,
                                                TSmallParts& distance) const {
  TSmallParts r1{};
  TSmallParts r2{};
  TSmallParts ratio{};
  // The order matters: each call fills what the next one reads. After a failure the distance must
  // not be used, and Large does not rule out a hit.
  if (!SmallTarget || !SmallLegs(upper, lower, r1, r2) ||
      !exact_value_detail::SmallDividerRatio(r1, r2, ratio) ||
      !exact_parts::AddParts(ratio, *SmallTarget, true, distance))
    return TDistanceKnown::Large;
  if (distance.Numerator == 0) return TDistanceKnown::Hit;
  const TInt128 zero = 0;
  // Negated by a checked subtraction because the least 128-bit integer has no positive
  // counterpart. A ratio of 1/3 against a target of 1/2 comes out negative and is kept as 1/6.
  if (distance.Numerator < 0 &&
      !exact_parts::Subtract(zero, distance.Numerator, distance.Numerator))
    return TDistanceKnown::Large;
  return TDistanceKnown::Small;
}

// The legs are not interchangeable: an upper of 1 and a lower of 3 give 3/4, swapped they give
// 1/4.
TExactFraction TDividerDecisions::Ratio(const TNetwork& upper, const TNetwork& lower) const {
  return DividerRatio(Legs.Value(upper), Legs.Value(lower));
}

TExactFraction TDividerDecisions::Impedance(const TNetwork& upper, const TNetwork& lower) const {
  return Legs.Value(upper) + Legs.Value(lower);
}

std::strong_ordering TDividerDecisions::CompareImpedances(const TNetwork& upperA,
                                                          const TNetwork& lowerA,
                                                          const TNetwork& upperB,
                                                          const TNetwork& lowerB) const {
  TSmallParts r1{};
  TSmallParts r2{};
  TSmallParts a{};
  TSmallParts b{};
  std::strong_ordering order = std::strong_ordering::equal;
  // The first sum is stored in a before r1 and r2 are reused for the second pair.
  if (SmallLegs(upperA, lowerA, r1, r2) && exact_parts::AddParts(r1, r2, false, a) &&
      SmallLegs(upperB, lowerB, r1, r2) && exact_parts::AddParts(r1, r2, false, b) &&
      exact_parts::CompareParts(a, b, order))
    return order;
  return Impedance(upperA, lowerA) <=> Impedance(upperB, lowerB);
}

TPairReport TDividerDecisions::Report(const TNetwork& upper, const TNetwork& lower) const {
  TSmallParts r1{};
  TSmallParts r2{};
  TSmallParts ratio{};
  TSmallParts impedance{};
  TValueReport report;
  if (SmallTarget && SmallLegs(upper, lower, r1, r2) &&
      exact_value_detail::SmallDividerRatio(r1, r2, ratio) &&
      exact_parts::AddParts(r1, r2, false, impedance) &&
      SmallReportAgainst(ratio, *SmallTarget, report)) [[likely]] {
    const std::optional<double> upperTotal = exact_parts::NearestDoubleOf(r1);
    const std::optional<double> lowerTotal = exact_parts::NearestDoubleOf(r2);
    const std::optional<double> sum = exact_parts::NearestDoubleOf(impedance);
    // If any of the three has no double from this route, the whole report is made again below,
    // overwriting the one filled here.
    if (upperTotal && lowerTotal && sum)
      return {*upperTotal, *lowerTotal, report.Value, report.ErrorPercent, *sum, report.Exact};
  }
  // The impedance is added exactly and then rounded, so it may differ from the sum of the printed
  // totals: legs of 0.1 and 0.2 give 0.3, where adding their doubles gives 0.30000000000000004.
  const TExactFraction upperValue = Legs.Value(upper);
  const TExactFraction lowerValue = Legs.Value(lower);
  report = ReportAgainst(DividerRatio(upperValue, lowerValue), ExactTarget);
  return {upperValue.NearestDouble(),
          lowerValue.NearestDouble(),
          report.Value,
          report.ErrorPercent,
          (upperValue + lowerValue).NearestDouble(),
          report.Exact};
}

}  // namespace kelvaro
