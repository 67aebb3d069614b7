/*
 * Turns a double into the exact fraction of its shortest decimal, and evaluates a network's
 * formula on such fractions when Value finds that 128 bits do not hold the result.
 */
#include "search/part_decimals.h"

#include "arithmetic/double_digits.h"

namespace kelvaro {

TExactFraction ShortestDecimalOf(double value) {
  // d1.d2...dCount * 10^Exponent: 17 digits at most, an integer below 2^63.
  const TDoubleDigits digits = ShortestDigits(value);
  std::int64_t significand = 0;
  for (int i = 0; i < digits.Count; ++i) significand = significand * 10 + (digits.Digits[i] - '0');
  if (digits.Negative) significand = -significand;
  // Reading the digits as an integer moves the point Count - 1 places right, which the exponent
  // takes back: 4.7 has digits 47 and exponent 0, so 47 * 10^(0 - 2 + 1).
  return TExactFraction(significand, 1, digits.Exponent - digits.Count + 1);
}

TExactFraction TPartDecimals::LargeValue(TTopology topology,
                                         std::span<const TPartIndex> parts) const {
  std::array<TExactFraction, MaxNetworkParts> operands;
  for (int k = 0; k < PartCount(topology); ++k) {
    const auto at = static_cast<std::size_t>(k);
    operands[at] = TFractionAccess::Of(Part(parts[at]));
  }
  // Only the first PartCount operands were filled, so the span stops there.
  return NetworkValue(FormulaOf(EntryOf(topology).Pattern),
                      std::span<const TExactFraction>(
                          operands.data(), static_cast<std::size_t>(PartCount(topology))));
}

}  // namespace kelvaro
