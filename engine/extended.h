#pragma once

// Arithmetic on resistance values uses a 64-bit significand with the 15-bit exponent of the 80-bit
// extended format, rounding to nearest with ties to even. A value is rounded to a 64-bit double
// only where it is stored (StoreDouble); intermediate results of one formula stay extended.
//
// On x86-64 the x87 `long double` is exactly this format, and the default x87 control word rounds
// to nearest at full 64-bit precision, so TExtended is a thin wrapper around it.

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "errors.h"

static_assert(LDBL_MANT_DIG == 64, "TExtended needs the x87 80-bit long double (64-bit significand)");

namespace kelvaro {

class TExtended {
 public:
  constexpr TExtended() = default;

  static constexpr TExtended FromDouble(double value) { return TExtended(value); }
  // Exact: every 64-bit integer fits a 64-bit significand.
  static constexpr TExtended FromUInt64(std::uint64_t value) {
    return TExtended(static_cast<long double>(value));
  }
  // 10^exponent correctly rounded to the extended format, for exponent >= 0; +infinity once it
  // exceeds the extended range (exponent > 4932).
  static TExtended PowerOfTen(int exponent);

  friend constexpr TExtended operator+(TExtended a, TExtended b) { return TExtended(a.Value + b.Value); }
  friend constexpr TExtended operator-(TExtended a, TExtended b) { return TExtended(a.Value - b.Value); }
  friend constexpr TExtended operator*(TExtended a, TExtended b) { return TExtended(a.Value * b.Value); }
  friend constexpr TExtended operator/(TExtended a, TExtended b) { return TExtended(a.Value / b.Value); }
  constexpr TExtended operator-() const { return TExtended(-Value); }

  bool IsFinite() const { return std::isfinite(Value); }

  // Rounds to the nearest double (ties to even) without any check; StoreDouble is the checked form.
  constexpr double RoundToDouble() const { return static_cast<double>(Value); }

  // The extended value as a long double, for tests that look at the bits.
  constexpr long double Native() const { return Value; }

 private:
  constexpr explicit TExtended(long double value) : Value(value) {}
  long double Value = 0.0L;
};

// Rounds an extended value to the 64-bit double it is stored as; a result too large for a double
// raises EOverflow. Underflow and inexact results are not errors.
inline double StoreDouble(TExtended value) {
  const double stored = value.RoundToDouble();
  if (std::isinf(stored)) throw EOverflow();
  return stored;
}

}  // namespace kelvaro
