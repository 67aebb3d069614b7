#include "search/network_decisions.h"

#include <cmath>
#include <cstdint>

namespace kelvaro {

namespace {

constexpr double Unit = 0x1p-53;
constexpr double SlackMargin = 1 + 0x1p-20;  // the roundings of a slack's own operations

// Below this target some network of parts up to MaxPartValue (three in series: 3e100) may have an
// error beyond the doubles (about 1.8e308 %); above it none has.
constexpr double SmallestTargetOfFiniteErrors = 1e-200;

}  // namespace

TNetworkDecisions::TNetworkDecisions(
    std::span<const TPart> parts, double target, const std::optional<TExactFraction>& exactTarget,
    std::optional<std::pair<TExactFraction, TExactFraction>> window)
    : PartValues(parts),
      ExactTarget(exactTarget ? *exactTarget : ShortestDecimalOf(target)),
      Distance{(NetworkApproximationBound + 2 * Unit) * SlackMargin,
               (NetworkApproximationBound + Unit) * target * SlackMargin + 0x1p-1074},
      Window(std::move(window)) {
  if (TFractionAccess::IsSmall(ExactTarget)) SmallTarget = TFractionAccess::Small(ExactTarget);
  if (Window) {
    WindowGuard.emplace(Window->first, Window->second, NetworkApproximationBound);
    WindowDoubles = TToleranceWindow{WindowGuard->OuterLowBound(), WindowGuard->OuterHighBound()};
  }
  if (target < SmallestTargetOfFiniteErrors) {
    // The error rounds to infinity from (2^1024 - 2^970) % up: the values below
    // target + target * (2^1024 - 2^970) / 100 have a finite error.
    const TBigInteger one = 1;
    const TExactFraction overflow((one << 1024) - (one << 970), TBigInteger(100));
    FiniteGuard.emplace(TExactFraction(), ExactTarget + ExactTarget * overflow,
                        NetworkApproximationBound);
  }
}

TWindowSide TNetworkDecisions::SideWithFiniteGuard(double approximate) const {
  TWindowSide side = TWindowSide::Inside;
  for (const std::optional<TWindowGuard>* guard : {&WindowGuard, &FiniteGuard}) {
    if (!*guard) continue;
    const TWindowSide own = (*guard)->Classify(approximate);
    if (own == TWindowSide::Outside) return own;
    if (own == TWindowSide::Undecided) side = own;
  }
  return side;
}

bool TNetworkDecisions::TakesValue(const TExactFraction& value) const {
  if (Window && !(Window->first <= value && value <= Window->second)) return false;
  return !FiniteGuard || std::isfinite(ExactErrorPercent(value, ExactTarget));
}

}  // namespace kelvaro
