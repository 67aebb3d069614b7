#include "arithmetic/extended_native.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kelvaro {
namespace {

// 5^k as a little-endian multi-word integer, rounded to 64 bits (ties to even) and scaled by
// 2^k: the correctly rounded 10^k. Built once for every k, on first use.
std::array<long double, LargestFinitePowerOfTen + 1> BuildPowersOfTen() {
  std::array<long double, LargestFinitePowerOfTen + 1> powers{};
  std::vector<std::uint32_t> five = {1};  // 5^k
  for (int k = 0; k <= LargestFinitePowerOfTen; ++k) {
    if (k > 0) {
      std::uint64_t carry = 0;
      for (auto& word : five) {
        const std::uint64_t product = std::uint64_t{word} * 5 + carry;
        word = static_cast<std::uint32_t>(product);
        carry = product >> 32;
      }
      if (carry != 0) five.push_back(static_cast<std::uint32_t>(carry));
    }
    // Bit length of 5^k, then its leading 64 bits, the next bit and whether any lower bit is set.
    int topBits = 32;
    while (((five.back() >> (topBits - 1)) & 1U) == 0) --topBits;
    const long long bitLength = static_cast<long long>(five.size() - 1) * 32 + topBits;
    const auto bit = [&](long long index) -> unsigned {
      if (index < 0) return 0;
      return (five[static_cast<std::size_t>(index / 32)] >> (index % 32)) & 1U;
    };
    std::uint64_t significand = 0;
    for (long long i = bitLength - 1; i >= bitLength - 64; --i)
      significand = (significand << 1) | bit(i);
    long long shift = bitLength - 64;  // 5^k ~ significand * 2^shift
    if (shift > 0) {
      const unsigned roundBit = bit(shift - 1);
      bool sticky = false;
      for (long long i = shift - 2; i >= 0 && !sticky; --i) sticky = bit(i) != 0;
      if (roundBit != 0 && (sticky || (significand & 1U) != 0)) {
        if (++significand == 0) {  // carried out of 64 bits
          significand = TExtendedBits::IntegerBit;
          ++shift;
        }
      }
    }
    powers[static_cast<std::size_t>(k)] =
        std::ldexp(static_cast<long double>(significand), static_cast<int>(shift) + k);
  }
  return powers;
}

}  // namespace

TNativeExtended TNativeExtended::PowerOfTen(int exponent) {
  // Powers of ten up to LargestExactPowerOfTen are exact products of tens: the common case needs
  // no table.
  if (exponent <= LargestExactPowerOfTen) {
    long double power = 1.0L;
    for (int k = 0; k < exponent; ++k) power *= 10.0L;  // every step exact
    return TNativeExtended(power);
  }
  static const auto Powers = BuildPowersOfTen();
  if (exponent > LargestFinitePowerOfTen) return TNativeExtended(HUGE_VALL);
  return TNativeExtended(Powers[static_cast<std::size_t>(exponent)]);
}

}  // namespace kelvaro
