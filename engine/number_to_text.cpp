#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "extended_bits.h"
#include "number_text.h"

namespace kelvaro {
namespace {

// Significant decimal digits of a magnitude and the decimal exponent of the first.
struct TDigits {
  std::array<char, 20> Digits{};
  std::size_t Count = 0;
  int Exponent = 0;
};

// Splits to_chars' scientific form "d.ddd...e+XX" into digits and exponent.
TDigits SplitScientific(const char* first, const char* last) {
  TDigits result;
  const char* p = first;
  for (; p != last && *p != 'e'; ++p) {
    if (*p != '.') result.Digits[result.Count++] = *p;
  }
  ++p;  // 'e'
  if (*p == '+') ++p;
  std::from_chars(p, last, result.Exponent);
  return result;
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 TUInt128;
#endif

// 10^19 is the largest power of ten below 2^64: 10^20 is about 5.4 * 2^64.
constexpr int LargestPowerOfTenIn64Bits = 19;

// 10^0 to 10^19, every power of ten below 2^64.
constexpr std::array<std::uint64_t, LargestPowerOfTenIn64Bits + 1> PowersOfTen64 = [] {
  std::array<std::uint64_t, LargestPowerOfTenIn64Bits + 1> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

constexpr std::uint64_t PowerOfTen64(int exponent) {
  return PowersOfTen64[static_cast<std::size_t>(exponent)];
}

#if defined(__SIZEOF_INT128__)
// The bounds within which the exact method below keeps every intermediate in 128 bits, for a
// significand below 2^53. Scaling up, significand * 10^scale < 2^53 * 10^22 < 2^127, as 10^22 is
// about 2^73.1.
constexpr int LargestScaleUp = 22;
// Then a shift right by -binaryExponent, from 1 to 127 bits, stays within the 128-bit width.
constexpr int LargestShiftRight = 127;
// Scaling down, the divisor 10^-scale fits 64 bits, and significand * 2^binaryExponent is below
// 2^53 * 2^74 = 2^127.
constexpr int LargestShiftLeft = 74;

// value / 2^shift rounded to nearest, ties to even.
TUInt128 ShiftRounded(TUInt128 value, int shift) {
  const TUInt128 quotient = value >> shift;
  const TUInt128 remainder = value - (quotient << shift);
  const TUInt128 half = TUInt128{1} << (shift - 1);
  const bool up = remainder > half || (remainder == half && (quotient & 1) != 0);
  return quotient + (up ? 1 : 0);
}

// value / divisor rounded to nearest, ties to even.
std::uint64_t DivideRounded(TUInt128 value, std::uint64_t divisor) {
  const TUInt128 quotient = value / divisor;
  const TUInt128 twiceRemainder = (value - quotient * divisor) * 2;
  const bool up = twiceRemainder > divisor || (twiceRemainder == divisor && (quotient & 1) != 0);
  return static_cast<std::uint64_t>(quotient + (up ? 1 : 0));
}

// The first 18 significant digits of a positive normal double, correctly rounded (ties to even),
// as an integer from 10^17 to below 10^18, with the decimal exponent of the first digit. Exact
// integer arithmetic in 128 bits covers doubles from about 1e-20 to 1e37, every value this
// program writes; false outside that.
bool EighteenDigits(double magnitude, std::uint64_t& digits, int& exponent) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  // The sign bit of a magnitude is clear.
  const int biasedExponent = static_cast<int>(bits >> TDoubleLayout::FractionBits);
  if (biasedExponent == 0) return false;  // subnormal
  const std::uint64_t significand =
      (bits & TDoubleLayout::FractionMask) | TDoubleLayout::IntegerBit;
  // magnitude = significand * 2^binaryExponent
  const int binaryExponent = biasedExponent - TDoubleLayout::SignificandBias;
  // log10(2) = 0.30103: a first guess at the decimal exponent, corrected below.
  exponent = static_cast<int>(
      std::floor((binaryExponent + TDoubleLayout::FractionBits) * 0.30102999566398120));
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int scale = 17 - exponent;  // digits = magnitude * 10^scale, rounded
    TUInt128 rounded = 0;
    if (scale >= 0) {
      if (scale > LargestScaleUp || binaryExponent >= 0 || -binaryExponent > LargestShiftRight) {
        return false;
      }
      TUInt128 scaled =
          TUInt128{significand} * PowerOfTen64(std::min(scale, LargestPowerOfTenIn64Bits));
      if (scale > LargestPowerOfTenIn64Bits) {
        scaled *= PowerOfTen64(scale - LargestPowerOfTenIn64Bits);
      }
      rounded = ShiftRounded(scaled, -binaryExponent);
    } else {
      if (-scale > LargestPowerOfTenIn64Bits || binaryExponent < 0 ||
          binaryExponent > LargestShiftLeft) {
        return false;
      }
      rounded = DivideRounded(TUInt128{significand} << binaryExponent, PowerOfTen64(-scale));
    }
    if (rounded < PowerOfTen64(17)) {
      --exponent;  // the guess was one too high
    } else if (rounded >= PowerOfTen64(18)) {
      ++exponent;  // one too low, or rounding carried into a new digit
    } else {
      digits = static_cast<std::uint64_t>(rounded);
      return true;
    }
  }
  return false;
}
#else
// Without 128-bit integers every value takes the general path.
bool EighteenDigits(double, std::uint64_t&, int&) { return false; }
#endif

// The significant digits of a positive double as the general format writes them: the first 18
// digits correctly rounded, cut to 15 with one added to the fifteenth when the sixteenth is 5 or
// more; trailing zeros not yet dropped.
TDigits SignificantDigits(double magnitude) {
  TDigits digits;
  std::uint64_t eighteen = 0;
  if (!EighteenDigits(magnitude, eighteen, digits.Exponent)) {
    std::array<char, 40> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                       std::chars_format::scientific, 17);
    digits = SplitScientific(buffer.data(), written.ptr);
    eighteen = 0;
    for (std::size_t i = 0; i < 18; ++i)
      eighteen = eighteen * 10 + static_cast<std::uint64_t>(digits.Digits[i] - '0');
  }
  std::uint64_t fifteen = eighteen / 1000;
  if ((eighteen / 100) % 10 >= 5) ++fifteen;
  if (fifteen == PowerOfTen64(15)) {  // 999999999999999 rounded up: one digit more
    fifteen = PowerOfTen64(14);
    ++digits.Exponent;
  }
  digits.Count = 15;
  for (std::size_t i = 15; i-- > 0; fifteen /= 10)
    digits.Digits[i] = static_cast<char>('0' + fifteen % 10);
  return digits;
}

}  // namespace

std::string NumberToText(double value, std::string_view decimalSeparator) {
  std::string text;
  AppendNumberText(text, value, decimalSeparator);
  return text;
}

void AppendNumberText(std::string& text, double value, std::string_view decimalSeparator) {
  if (std::isnan(value)) {
    text += "NAN";
    return;
  }
  if (std::isinf(value)) {
    text += value > 0 ? "INF" : "-INF";
    return;
  }
  if (value == 0.0) {
    text += '0';
    return;
  }

  TDigits significant = SignificantDigits(std::fabs(value));
  while (significant.Count > 1 && significant.Digits[significant.Count - 1] == '0')
    --significant.Count;
  const std::string_view digits(significant.Digits.data(), significant.Count);
  const int exponent = significant.Exponent;

  // At most a sign, 15 digits, 18 zeros, a separator of a few bytes and an exponent.
  std::array<char, 64> buffer{};
  std::size_t length = 0;
  const auto put = [&buffer, &length](std::string_view part) {
    std::copy(part.begin(), part.end(), buffer.begin() + static_cast<std::ptrdiff_t>(length));
    length += part.size();
  };
  const auto putZeros = [&buffer, &length](std::size_t count) {
    std::fill_n(buffer.begin() + static_cast<std::ptrdiff_t>(length), count, '0');
    length += count;
  };
  if (value < 0) put("-");
  if (exponent >= -4 && exponent < 15) {
    if (exponent < 0) {
      put("0");
      put(decimalSeparator);
      putZeros(static_cast<std::size_t>(-exponent - 1));
      put(digits);
    } else {
      const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= integerDigits) {
        put(digits);
        putZeros(integerDigits - digits.size());
      } else {
        put(digits.substr(0, integerDigits));
        put(decimalSeparator);
        put(digits.substr(integerDigits));
      }
    }
  } else {
    put(digits.substr(0, 1));
    if (digits.size() > 1) {
      put(decimalSeparator);
      put(digits.substr(1));
    }
    put("E");
    put(IntegerToText(exponent));
  }
  text.append(buffer.data(), length);
}

std::string IntegerToText(long long value) {
  std::array<char, 24> buffer{};
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return {buffer.data(), written.ptr};
}

}  // namespace kelvaro
