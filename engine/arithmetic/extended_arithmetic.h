#pragma once

#include <concepts>
#include <cstdint>

#include "arithmetic/extended_bits.h"

namespace kelvaro {

// What both implementations of the extended arithmetic offer (extended.h), so that the engine
// compiles on either. A value made by the default constructor is zero; FromDouble and FromUInt64
// are exact; PowerOfTen(k), for k >= 0, is 10^k correctly rounded; each of + - * / rounds once, to
// nearest with ties to even; ToBits and FromBits convert from and to the 80-bit encoding;
// RoundToDouble rounds to nearest without any overflow check. Being constexpr is not part of it:
// the MPFR operations run only at run time.
template <typename T>
concept ExtendedArithmetic = std::semiregular<T> &&
    requires(const T a, const T b, double value, std::uint64_t integer, int exponent,
             TExtendedBits bits) {
  { T::FromDouble(value) } -> std::same_as<T>;
  { T::FromUInt64(integer) } -> std::same_as<T>;
  { T::PowerOfTen(exponent) } -> std::same_as<T>;
  { T::FromBits(bits) } -> std::same_as<T>;
  { a.ToBits() } -> std::same_as<TExtendedBits>;
  // In parentheses, which clang-format 14 needs to read a * b as a product here.
  { (a + b) } -> std::same_as<T>;
  { (a - b) } -> std::same_as<T>;
  { (a * b) } -> std::same_as<T>;
  { (a / b) } -> std::same_as<T>;
  { -a } -> std::same_as<T>;
  { a.IsFinite() } -> std::same_as<bool>;
  { a.RoundToDouble() } -> std::same_as<double>;
};

}  // namespace kelvaro
