#pragma once

// Arithmetic on resistance values uses a 64-bit significand with the 15-bit exponent of the 80-bit
// extended format and its denormals, rounding to nearest with ties to even. A value is rounded to
// a 64-bit double only where it is stored (StoreDouble); intermediate results of one formula stay
// extended.
//
// Two implementations give the same bits, chosen when the build is configured
// (KELVARO_EXTENDED): on x86 and x86-64 the x87 `long double` is exactly this format and
// TNativeExtended is a thin inline wrapper around it; elsewhere (a 64-bit long double on MSVC, a
// 128-bit one on aarch64) TMpfrExtended computes each operation with MPFR. Both offer the
// interface ExtendedArithmetic (extended_arithmetic.h), which the compiler checks.

#include "arithmetic/errors.h"
#include "arithmetic/extended_arithmetic.h"

#if !defined(KELVARO_EXTENDED_MPFR)
#error "KELVARO_EXTENDED_MPFR must be defined by the build (link kelvaro_engine)"
#elif KELVARO_EXTENDED_MPFR
#include "arithmetic/extended_mpfr.h"
#else
#include "arithmetic/extended_native.h"
#endif

#include <cmath>

namespace kelvaro {

#if KELVARO_EXTENDED_MPFR
using TExtended = TMpfrExtended;
#else
using TExtended = TNativeExtended;
#endif
static_assert(ExtendedArithmetic<TExtended>);

// Rounds an extended value to the 64-bit double it is stored as; a result too large for a double
// raises EOverflow. Underflow and inexact results are not errors.
inline double StoreDouble(TExtended value) {
  const double stored = value.RoundToDouble();
  if (std::isinf(stored)) throw EOverflow();
  return stored;
}

}  // namespace kelvaro
