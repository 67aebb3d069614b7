#include "arithmetic/exact_decimal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "arithmetic/errors.h"

namespace kelvaro {

namespace {

// Bounds of log10(2) = 0.30102999566..., and a lower bound of log2(10) = 3.3219280948...
constexpr double Log10Of2Below = 0.30102;
constexpr double Log10Of2Above = 0.30104;
constexpr double Log2Of10Below = 3.3219;

// 10^0 .. 10^22, each exact as a double (5^22 < 2^53).
constexpr std::array<double, 23> ExactPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t ExactDoubleIntegers = std::uint64_t{1} << 53;

// The number of bits of a positive integer: 2^(bits-1) <= value < 2^bits.
long long BitCount(const TBigInteger& value) {
  return static_cast<long long>(boost::multiprecision::msb(value)) + 1;
}

std::strong_ordering Order(const TBigInteger& a, const TBigInteger& b) {
  return a.compare(b) <=> 0;
}

}  // namespace

std::string IntegerText(const TBigInteger& value) { return value.str(); }

TExactDecimal::TExactDecimal(bool negative, TBigInteger significand, long long exponent)
    : IsNegative(negative), Digits(std::move(significand)), PowerOfTen(exponent) {
  if (Digits < 0) throw Exception("a decimal's significand is not negative");
  if (Digits == 0) {
    PowerOfTen = 0;
    return;
  }
  TBigInteger quotient;
  TBigInteger remainder;
  for (;;) {
    boost::multiprecision::divide_qr(Digits, TBigInteger(10), quotient, remainder);
    if (remainder != 0) break;
    Digits.swap(quotient);
    ++PowerOfTen;
  }
}

TExactDecimal TExactDecimal::FromDigits(bool negative, std::string_view digits,
                                        long long exponent) {
  while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
  while (!digits.empty() && digits.back() == '0') {
    digits.remove_suffix(1);
    ++exponent;
  }
  TExactDecimal decimal;
  decimal.IsNegative = negative;
  if (digits.empty()) return decimal;
  // Up to 19 digits fit 64 bits; longer significands are read by cpp_int.
  constexpr std::size_t DigitsOf64Bits = 19;
  if (digits.size() <= DigitsOf64Bits) {
    std::uint64_t value = 0;
    for (const char digit : digits) value = value * 10 + static_cast<std::uint64_t>(digit - '0');
    decimal.Digits = value;
  } else {
    decimal.Digits = TBigInteger(std::string(digits));
  }
  decimal.PowerOfTen = exponent;
  return decimal;
}

long long TExactDecimal::Decade() const {
  return PowerOfTen + static_cast<long long>(IntegerText(Digits).size()) - 1;
}

std::optional<std::uint64_t> TExactDecimal::Significand64() const {
  if (Digits > std::numeric_limits<std::uint64_t>::max()) return std::nullopt;
  return static_cast<std::uint64_t>(Digits);
}

double TExactDecimal::NearestDouble() const {
  const double sign = IsNegative ? -1.0 : 1.0;
  if (IsZero()) return sign * 0.0;
  // Both operands exact, so the one multiplication or division rounds the exact value once.
  const std::optional<std::uint64_t> small = Significand64();
  if (small && *small <= ExactDoubleIntegers && PowerOfTen >= -22 && PowerOfTen <= 22) {
    const auto digits = static_cast<double>(*small);
    const double power = ExactPowersOfTen[static_cast<std::size_t>(std::abs(PowerOfTen))];
    return sign * (PowerOfTen >= 0 ? digits * power : digits / power);
  }
  // The value lies in [2^(bits-1), 2^bits) * 10^Exponent. Doubles end below 1.8e308 and round to
  // zero below 2.5e-324: beyond these the result is known without reading the digits.
  const long long bits = BitCount(Digits);
  const double lowDecade = static_cast<double>(bits - 1) * Log10Of2Below;
  const double highDecade = static_cast<double>(bits) * Log10Of2Above;
  if (lowDecade + static_cast<double>(PowerOfTen) >= 309)
    return sign * std::numeric_limits<double>::infinity();
  if (highDecade + static_cast<double>(PowerOfTen) <= -325) return sign * 0.0;
  // std::from_chars rounds correctly, whatever the number of digits.
  std::string text = IntegerText(Digits);
  text += 'e';
  text += std::to_string(PowerOfTen);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range)
    value = PowerOfTen > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return sign * value;
}

std::string TExactDecimal::Text() const {
  std::string text = IsNegative ? "-" : "";
  text += IntegerText(Digits);
  if (PowerOfTen != 0) {
    text += 'e';
    text += std::to_string(PowerOfTen);
  }
  return text;
}

std::strong_ordering operator<=>(const TExactDecimal& a, const TExactDecimal& b) {
  if (a.Sign() != b.Sign()) return a.Sign() <=> b.Sign();
  if (a.Sign() == 0) return std::strong_ordering::equal;
  // Same sign: order the magnitudes, then reverse them for negative values.
  const auto magnitudes = [&]() -> std::strong_ordering {
    if (a.PowerOfTen == b.PowerOfTen) return Order(a.Digits, b.Digits);
    const bool aHigher = a.PowerOfTen > b.PowerOfTen;
    const TExactDecimal& high = aHigher ? a : b;  // the larger exponent
    const TExactDecimal& low = aHigher ? b : a;
    const long long gap = high.PowerOfTen - low.PowerOfTen;
    // high >= 2^(bits-1) * 10^gap in units of low's exponent; when that already reaches 2^bits of
    // low, high is the larger without scaling (exponents may be far apart).
    const double highBits =
        static_cast<double>(BitCount(high.Digits) - 1) + static_cast<double>(gap) * Log2Of10Below;
    std::strong_ordering order = std::strong_ordering::greater;
    if (highBits < static_cast<double>(BitCount(low.Digits))) {
      const TBigInteger scaled =
          high.Digits * boost::multiprecision::pow(TBigInteger(10), static_cast<unsigned>(gap));
      order = Order(scaled, low.Digits);
    }
    return aHigher ? order : 0 <=> order;
  }();
  return a.Sign() > 0 ? magnitudes : 0 <=> magnitudes;
}

}  // namespace kelvaro
