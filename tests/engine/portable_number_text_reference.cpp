#include "portable_number_text_reference.h"

#include <gmp.h>
#include <mpfr.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace kelvaro::reference {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a text from the front.
class TScanner {
 public:
  explicit TScanner(std::string_view text) : Rest(text) {}

  bool Take(std::string_view token) {
    if (token.empty() || !Rest.starts_with(token)) return false;
    Rest.remove_prefix(token.size());
    return true;
  }
  std::string_view TakeDigits() {
    std::size_t length = 0;
    while (length < Rest.size() && IsDigit(Rest[length])) ++length;
    const auto digits = Rest.substr(0, length);
    Rest.remove_prefix(length);
    return digits;
  }
  void SkipBlanks() {
    while (Take(" ")) {
    }
  }
  bool AtEnd() const { return Rest.empty(); }

 private:
  std::string_view Rest;
};

// The digits without leading zeros, split into the longest leading run whose integer fits 64 bits
// and the digits that are appended to it one by one.
struct TDigitSplit {
  std::string_view Exact;
  std::string_view Appended;
};

TDigitSplit SplitDigits(std::string_view digits) {
  const auto first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return {};
  const auto significant = digits.substr(first);
  // 2^64 - 1 has 20 digits: every 19-digit integer fits, a 20-digit one only up to this.
  constexpr std::string_view Largest = "18446744073709551615";
  std::size_t exactLength = std::min(significant.size(), Largest.size() - 1);
  if (significant.size() >= Largest.size() && significant.substr(0, Largest.size()) <= Largest) {
    exactLength = Largest.size();
  }
  return {significant.substr(0, exactLength), significant.substr(exactLength)};
}

// The power of ten of the value rule: exponent minus the number of fraction digits.
struct TPower {
  bool Negative = false;
  std::uint64_t Magnitude = 0;
};

TPower PowerOf(const TNumberTextParts& parts) {
  if (parts.NegativeExponent) return {true, parts.Exponent + parts.FractionDigits};
  if (parts.Exponent >= parts.FractionDigits) return {false, parts.Exponent - parts.FractionDigits};
  return {true, parts.FractionDigits - parts.Exponent};
}

// 10^5000 lies far beyond the extended range, so larger powers need not be formed.
constexpr std::uint64_t InfinitePower = 5000;

TExtendedBits Zero(bool negative) {
  return {0, static_cast<std::uint16_t>(negative ? TExtendedBits::SignBit : 0)};
}

// MPFR's exponent range set to the extended format's for one evaluation, then given back.
class TExtendedRange {
 public:
  TExtendedRange() : SavedMin(mpfr_get_emin()), SavedMax(mpfr_get_emax()) {
    mpfr_set_emax(16384);   // the largest finite value is below 2^16384
    mpfr_set_emin(-16444);  // the smallest denormal is 2^-16445 = 0.5 * 2^-16444
  }
  ~TExtendedRange() {
    mpfr_set_emin(SavedMin);
    mpfr_set_emax(SavedMax);
  }
  TExtendedRange(const TExtendedRange&) = delete;
  TExtendedRange& operator=(const TExtendedRange&) = delete;

 private:
  const mpfr_exp_t SavedMin;
  const mpfr_exp_t SavedMax;
};

class TMpfr {
 public:
  explicit TMpfr(mpfr_prec_t precision) { mpfr_init2(Value, precision); }
  ~TMpfr() { mpfr_clear(Value); }
  TMpfr(const TMpfr&) = delete;
  TMpfr& operator=(const TMpfr&) = delete;
  mpfr_ptr Get() { return Value; }

 private:
  mpfr_t Value;
};

class TMpz {
 public:
  TMpz() { mpz_init(Value); }
  ~TMpz() { mpz_clear(Value); }
  TMpz(const TMpz&) = delete;
  TMpz& operator=(const TMpz&) = delete;
  mpz_ptr Get() { return Value; }

 private:
  mpz_t Value;
};

// One rounding to the 64-bit format with denormals; `ternary` is the first rounding's direction.
void Subnormalize(mpfr_ptr x, int ternary) { mpfr_subnormalize(x, ternary, MPFR_RNDN); }

// The 80-bit encoding of a finite 64-bit MPFR number: x = m * 2^e with an integer m.
TExtendedBits EncodeFinite(mpfr_ptr x) {
  if (mpfr_zero_p(x)) return Zero(mpfr_signbit(x) != 0);
  TMpz integer;
  long long exponent = mpfr_get_z_2exp(integer.Get(), x);
  const bool negative = mpz_sgn(integer.Get()) < 0;
  mpz_abs(integer.Get(), integer.Get());
  const auto bitLength = static_cast<long long>(mpz_sizeinbase(integer.Get(), 2));
  mpz_mul_2exp(integer.Get(), integer.Get(), static_cast<mp_bitcnt_t>(64 - bitLength));
  exponent -= 64 - bitLength;
  // Now x = significand * 2^exponent with bit 63 set; a normal value has biased exponent
  // exponent + 16383 + 63 of at least 1, a denormal keeps 2^-16445 as its unit.
  auto significand = static_cast<std::uint64_t>(mpz_get_ui(integer.Get()));
  long long biased = exponent + 16383 + 63;
  if (biased < 1) {
    significand >>= 1 - biased;
    biased = 0;
  }
  return {significand,
          static_cast<std::uint16_t>((negative ? TExtendedBits::SignBit : 0) | biased)};
}

}  // namespace

std::optional<TNumberTextParts> ParseNumberText(std::string_view text, std::string_view separator) {
  TScanner scanner(text);
  TNumberTextParts parts;
  scanner.SkipBlanks();
  if (scanner.Take("-")) {
    parts.Negative = true;
  } else {
    scanner.Take("+");
  }
  const auto integerDigits = scanner.TakeDigits();
  const bool hasSeparator = scanner.Take(separator);
  const auto fractionDigits = hasSeparator ? scanner.TakeDigits() : std::string_view();
  if (integerDigits.empty() && !hasSeparator) return std::nullopt;
  parts.Digits = std::string(integerDigits) + std::string(fractionDigits);
  parts.FractionDigits = fractionDigits.size();
  if (scanner.Take("E") || scanner.Take("e")) {
    if (scanner.Take("-")) {
      parts.NegativeExponent = true;
    } else {
      scanner.Take("+");
    }
    for (const char digit : scanner.TakeDigits()) {
      if (parts.Exponent >= 500) return std::nullopt;
      parts.Exponent = parts.Exponent * 10 + static_cast<std::uint64_t>(digit - '0');
    }
  }
  scanner.SkipBlanks();
  if (!scanner.AtEnd()) return std::nullopt;
  return parts;
}

std::optional<TExtendedBits> ValueOnMpfr(const TNumberTextParts& parts) {
  const TDigitSplit digits = SplitDigits(parts.Digits);
  if (digits.Exact.empty()) return Zero(parts.Negative);

  const TExtendedRange range;
  TMpfr integer(64);
  mpfr_set_str(integer.Get(), std::string(digits.Exact).c_str(), 10,
               MPFR_RNDN);  // exact: it fits 64 bits
  for (const char digit : digits.Appended) {
    Subnormalize(integer.Get(), mpfr_mul_ui(integer.Get(), integer.Get(), 10, MPFR_RNDN));
    Subnormalize(integer.Get(), mpfr_add_ui(integer.Get(), integer.Get(),
                                            static_cast<unsigned long>(digit - '0'), MPFR_RNDN));
  }

  const TPower power = PowerOf(parts);
  TMpfr scale(64);
  if (power.Magnitude >= InfinitePower) {
    mpfr_set_inf(scale.Get(), 1);
  } else {
    TMpz exact;
    mpz_ui_pow_ui(exact.Get(), 10, power.Magnitude);
    Subnormalize(scale.Get(), mpfr_set_z(scale.Get(), exact.Get(), MPFR_RNDN));
  }

  TMpfr value(64);
  const int ternary = power.Negative ? mpfr_div(value.Get(), integer.Get(), scale.Get(), MPFR_RNDN)
                                     : mpfr_mul(value.Get(), integer.Get(), scale.Get(), MPFR_RNDN);
  Subnormalize(value.Get(), ternary);
  if (!mpfr_number_p(value.Get())) return std::nullopt;
  if (parts.Negative) mpfr_neg(value.Get(), value.Get(), MPFR_RNDN);
  return EncodeFinite(value.Get());
}

#if LDBL_MANT_DIG == 64
std::optional<TExtendedBits> ValueOnX87(const TNumberTextParts& parts) {
  const TDigitSplit digits = SplitDigits(parts.Digits);
  if (digits.Exact.empty()) return Zero(parts.Negative);

  std::uint64_t exact = 0;
  std::from_chars(digits.Exact.data(), digits.Exact.data() + digits.Exact.size(), exact);
  long double integer = static_cast<long double>(exact);
  for (const char digit : digits.Appended) {
    integer = integer * 10.0L;
    integer = integer + static_cast<long double>(digit - '0');
  }

  const TPower power = PowerOf(parts);
  long double scale = HUGE_VALL;
  if (power.Magnitude < InfinitePower) {
    scale = std::strtold(("1e" + std::to_string(power.Magnitude)).c_str(), nullptr);
  }
  long double value = power.Negative ? integer / scale : integer * scale;
  if (!std::isfinite(value)) return std::nullopt;
  if (parts.Negative) value = -value;
  return BitsOfLongDouble(value);
}
#endif

std::optional<TExtendedBits> NumberFromText(std::string_view text, std::string_view separator) {
  const auto parts = ParseNumberText(text, separator);
  if (!parts) return std::nullopt;
  return ValueOnMpfr(*parts);
}

std::string NumberToText(double value, std::string_view separator) {
  if (value == 0.0) return "0";
  TMpfr magnitude(53);
  mpfr_set_d(magnitude.Get(), std::fabs(value), MPFR_RNDN);
  // 18 digits d1 d2 ... with magnitude ~ 0.d1d2... * 10^decimalExponent, correctly rounded.
  std::array<char, 32> buffer{};
  mpfr_exp_t decimalExponent = 0;
  mpfr_get_str(buffer.data(), &decimalExponent, 10, 18, magnitude.Get(), MPFR_RNDN);
  const std::string eighteen(buffer.data());
  long exponent = decimalExponent - 1;  // of the first digit

  // 15 digits, one more on the fifteenth when the sixteenth is 5 or more.
  std::uint64_t fifteen = 0;
  std::from_chars(eighteen.data(), eighteen.data() + 15, fifteen);
  if (eighteen[15] >= '5') ++fifteen;
  if (fifteen == 1'000'000'000'000'000) {
    fifteen /= 10;
    ++exponent;
  }
  std::string digits = std::to_string(fifteen);
  digits.erase(digits.find_last_not_of('0') + 1);

  std::string text = value < 0 ? "-" : "";
  if (exponent >= -4 && exponent < 15) {
    if (exponent < 0)
      return text + "0" + std::string(separator) +
             std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    const auto integerLength = static_cast<std::size_t>(exponent + 1);
    if (digits.size() < integerLength) digits.append(integerLength - digits.size(), '0');
    text += digits.substr(0, integerLength);
    if (digits.size() > integerLength)
      text += std::string(separator) + digits.substr(integerLength);
    return text;
  }
  text += digits.substr(0, 1);
  if (digits.size() > 1) text += std::string(separator) + digits.substr(1);
  return text + "E" + std::to_string(exponent);
}

}  // namespace kelvaro::reference
