#include "notation/exact_expansion.h"

#include <cmath>
#include <cstdint>

#include "arithmetic/errors.h"
#include "arithmetic/exact_decimal.h"

namespace kelvaro {

std::string ExactExpansionText(double value) {
  if (!std::isfinite(value)) throw Exception("no decimal expansion of an infinity or NaN");
  std::string text = std::signbit(value) ? "-" : "";
  if (value == 0.0) return text + "0";
  // |value| = significand * 2^exponent with an odd integer significand of at most 53 bits.
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);
  auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  exponent -= 53;
  while ((significand & 1U) == 0) {
    significand >>= 1;
    ++exponent;
  }
  TBigInteger digits = significand;
  if (exponent >= 0) return text + IntegerText(digits << exponent);
  // significand / 2^k = significand * 5^k / 10^k: k decimals, the last one a 5 (never a 0).
  const auto places = static_cast<std::size_t>(-exponent);
  digits *= boost::multiprecision::pow(TBigInteger(5), static_cast<unsigned>(places));
  std::string written = IntegerText(digits);
  if (written.size() <= places) written.insert(0, places + 1 - written.size(), '0');
  written.insert(written.size() - places, 1, '.');
  return text + written;
}

}  // namespace kelvaro
