#pragma once

// The window a tolerance admits around a target. The fraction is percent / 100 with the 64-bit
// significand, rounded to a double once, from a percent already stored as a double (the grid
// divides the percent it read while still extended, so the two fractions may differ for a percent
// text of more than 17 digits); from the fraction on, the window is formed as the grid forms its
// own: p = target * fraction stays extended, and each bound is rounded to a double once. A value is
// inside when Lower <= value <= Upper. The target's unit is the window's unit (ohms for a
// network's total, none for a divider's ratio).

namespace kelvaro {

struct TToleranceWindow {
  double Lower = 0.0;
  double Upper = 0.0;

  bool Contains(double value) const { return Lower <= value && value <= Upper; }
};

// percent / 100, rounded to a double once.
double ToleranceFraction(double percent);

// Lower = target - p and Upper = p + target with p = target * fraction. Raises EOverflow when a
// bound exceeds the double range (the lower bound is stored first).
TToleranceWindow ToleranceWindowOf(double target, double fraction);

// ToleranceWindowOf(target, ToleranceFraction(percent)).
TToleranceWindow PercentWindow(double target, double percent);

}  // namespace kelvaro
