#include "arithmetic/tolerance_window.h"

#include "arithmetic/extended.h"

namespace kelvaro {

double ToleranceFraction(double percent) {
  return StoreDouble(TExtended::FromDouble(percent) / TExtended::FromDouble(100.0));
}

TToleranceWindow ToleranceWindowOf(double target, double fraction) {
  const TExtended exactTarget = TExtended::FromDouble(target);
  const TExtended p = exactTarget * TExtended::FromDouble(fraction);
  TToleranceWindow window;
  window.Lower = StoreDouble(exactTarget - p);
  window.Upper = StoreDouble(p + exactTarget);
  return window;
}

TToleranceWindow PercentWindow(double target, double percent) {
  return ToleranceWindowOf(target, ToleranceFraction(percent));
}

}  // namespace kelvaro
