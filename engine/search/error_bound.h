#pragma once

// The values whose error against a target is at most a bound in magnitude. The error of a value
// is ErrorPercent (network.h), whose magnitude never decreases with the distance from the target
// on either side, so these values form one range of doubles around the target.

#include "arithmetic/tolerance_window.h"

namespace kelvaro {

// The least and the greatest positive double whose |ErrorPercent(value, target)| <= bound, for a
// positive finite target and bound >= 0 (the largest finite bound gives every value whose error
// is finite). Found by galloping from the range the bound suggests, then bisecting the doubles'
// bit patterns (positive doubles order as their bits).
TToleranceWindow ValuesWithinError(double target, double bound);

}  // namespace kelvaro
