#pragma once

// The extended format on the x87 `long double` of x86 and x86-64, whose default control word
// rounds to nearest at full 64-bit precision. Every operation is one inline instruction.

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "arithmetic/extended_arithmetic.h"
#include "arithmetic/extended_bits.h"

static_assert(LDBL_MANT_DIG == 64,
              "TNativeExtended needs the x87 80-bit long double (64-bit significand)");
static_assert(LDBL_MAX_10_EXP == kelvaro::LargestFinitePowerOfTen,
              "the largest power of ten of the x87 format");

namespace kelvaro {

class TNativeExtended {
 public:
  constexpr TNativeExtended() = default;

  static constexpr TNativeExtended FromDouble(double value) { return TNativeExtended(value); }
  // Exact: every 64-bit integer fits a 64-bit significand.
  static constexpr TNativeExtended FromUInt64(std::uint64_t value) {
    return TNativeExtended(static_cast<long double>(value));
  }
  // 10^exponent correctly rounded, for exponent >= 0; +infinity once it exceeds the extended
  // range (exponent > LargestFinitePowerOfTen).
  static TNativeExtended PowerOfTen(int exponent);

  static TNativeExtended FromBits(TExtendedBits bits) {
    return TNativeExtended(LongDoubleFromBits(bits));
  }
  TExtendedBits ToBits() const { return BitsOfLongDouble(Value); }

  friend constexpr TNativeExtended operator+(TNativeExtended a, TNativeExtended b) {
    return TNativeExtended(a.Value + b.Value);
  }
  friend constexpr TNativeExtended operator-(TNativeExtended a, TNativeExtended b) {
    return TNativeExtended(a.Value - b.Value);
  }
  friend constexpr TNativeExtended operator*(TNativeExtended a, TNativeExtended b) {
    return TNativeExtended(a.Value * b.Value);
  }
  friend constexpr TNativeExtended operator/(TNativeExtended a, TNativeExtended b) {
    return TNativeExtended(a.Value / b.Value);
  }
  constexpr TNativeExtended operator-() const { return TNativeExtended(-Value); }

  bool IsFinite() const { return std::isfinite(Value); }

  // Rounds to the nearest double (ties to even) without any check; StoreDouble is the checked form.
  constexpr double RoundToDouble() const { return static_cast<double>(Value); }

  // The value as the long double it is, for tests that look at the bits.
  constexpr long double Native() const { return Value; }

 private:
  constexpr explicit TNativeExtended(long double value) : Value(value) {}
  long double Value = 0.0L;
};

static_assert(ExtendedArithmetic<TNativeExtended>);

}  // namespace kelvaro
