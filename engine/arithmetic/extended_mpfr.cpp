#include "arithmetic/extended_mpfr.h"

#include <mpfr.h>

#include <array>
#include <bit>

namespace kelvaro {

static_assert(GMP_NAIL_BITS == 0 && 64 % GMP_NUMB_BITS == 0,
              "a 64-bit significand must fill whole limbs");

constexpr mpfr_prec_t Precision = 64;
constexpr std::size_t LimbCount = 64 / GMP_NUMB_BITS;

// An MPFR number whose significand lives in this object: MPFR reads and writes it in place and
// never allocates. Not copyable, since the MPFR number points into it.
class TMpfrNumber {
 public:
  TMpfrNumber() { mpfr_custom_init_set(Number, MPFR_ZERO_KIND, 0, Precision, Limbs.data()); }

  explicit TMpfrNumber(const TMpfrExtended& value) {
    using TKind = TMpfrExtended::TKind;
    int kind = MPFR_ZERO_KIND;
    switch (value.Kind) {
      case TKind::Zero:
        kind = MPFR_ZERO_KIND;
        break;
      case TKind::Regular:
        kind = MPFR_REGULAR_KIND;
        break;
      case TKind::Infinite:
        kind = MPFR_INF_KIND;
        break;
      case TKind::NotANumber:
        kind = MPFR_NAN_KIND;
        break;
    }
    // Limbs are little-endian: the most significant limb comes last.
    for (std::size_t i = 0; i < LimbCount; ++i) {
      Limbs[i] = static_cast<mp_limb_t>(value.Significand >> (i * GMP_NUMB_BITS));
    }
    mpfr_custom_init_set(Number, value.Negative ? -kind : kind, value.Exponent, Precision,
                         Limbs.data());
  }

  TMpfrNumber(const TMpfrNumber&) = delete;
  TMpfrNumber& operator=(const TMpfrNumber&) = delete;

  mpfr_ptr Get() { return Number; }

  // A regular value with the full 64 bits of a normal extended value, not beyond the range.
  bool IsNormal() const {
    if (!mpfr_regular_p(Number)) return false;
    const mpfr_exp_t exponent = mpfr_get_exp(Number);
    return exponent >= TMpfrExtended::MinNormalExponent && exponent <= TMpfrExtended::MaxExponent;
  }

  TMpfrExtended Value() const {
    using TKind = TMpfrExtended::TKind;
    const int signedKind = mpfr_custom_get_kind(Number);
    const bool negative = signedKind < 0;
    switch (negative ? -signedKind : signedKind) {
      case MPFR_NAN_KIND:
        return {TKind::NotANumber, false, 0, 0};
      case MPFR_INF_KIND:
        return {TKind::Infinite, negative, 0, 0};
      case MPFR_ZERO_KIND:
        return {TKind::Zero, negative, 0, 0};
      default:
        break;
    }
    std::uint64_t significand = 0;
    for (std::size_t i = 0; i < LimbCount; ++i) {
      significand |= static_cast<std::uint64_t>(Limbs[i]) << (i * GMP_NUMB_BITS);
    }
    return {TKind::Regular, negative, significand,
            static_cast<std::int32_t>(mpfr_custom_get_exp(Number))};
  }

 private:
  std::array<mp_limb_t, LimbCount> Limbs{};
  mpfr_t Number;
};

namespace {

// MPFR's exponent range is state of the calling thread, shared with any other MPFR user: set it to
// the extended range for one operation and give the caller's range back afterwards.
class TExtendedRangeScope {
 public:
  TExtendedRangeScope() : SavedMin(mpfr_get_emin()), SavedMax(mpfr_get_emax()) {
    mpfr_set_emax(TMpfrExtended::MaxExponent);
    mpfr_set_emin(TMpfrExtended::MinExponent);
  }
  ~TExtendedRangeScope() {
    mpfr_set_emin(SavedMin);
    mpfr_set_emax(SavedMax);
  }
  TExtendedRangeScope(const TExtendedRangeScope&) = delete;
  TExtendedRangeScope& operator=(const TExtendedRangeScope&) = delete;

 private:
  const mpfr_exp_t SavedMin;
  const mpfr_exp_t SavedMax;
};

// Whether MPFR's current exponent range holds the extended one, as its default range does.
bool RangeHoldsExtended() {
  return mpfr_get_emin() <= TMpfrExtended::MinExponent &&
         mpfr_get_emax() >= TMpfrExtended::MaxExponent;
}

using TBinaryOperation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

// One correctly rounded operation in the 64-bit format. A result among the normal values of the
// extended range is final as the one rounding in a range that holds the extended one gives it.
// Any other result is formed again in the extended range: an overflow becomes infinity, and
// mpfr_subnormalize rounds a result in the denormal range once more to the bits a denormal keeps,
// using the first rounding's direction so that the two roundings act as one.
TMpfrExtended Apply(TBinaryOperation operation, const TMpfrExtended& a, const TMpfrExtended& b) {
  TMpfrNumber x(a);
  TMpfrNumber y(b);
  TMpfrNumber result;
  if (RangeHoldsExtended()) {
    operation(result.Get(), x.Get(), y.Get(), MPFR_RNDN);
    if (result.IsNormal()) return result.Value();
  }
  const TExtendedRangeScope range;
  const int ternary = operation(result.Get(), x.Get(), y.Get(), MPFR_RNDN);
  mpfr_subnormalize(result.Get(), ternary, MPFR_RNDN);
  return result.Value();
}

}  // namespace

TMpfrExtended operator+(TMpfrExtended a, TMpfrExtended b) { return Apply(mpfr_add, a, b); }
TMpfrExtended operator-(TMpfrExtended a, TMpfrExtended b) { return Apply(mpfr_sub, a, b); }
TMpfrExtended operator*(TMpfrExtended a, TMpfrExtended b) { return Apply(mpfr_mul, a, b); }
TMpfrExtended operator/(TMpfrExtended a, TMpfrExtended b) { return Apply(mpfr_div, a, b); }

TMpfrExtended TMpfrExtended::PowerOfTen(int exponent) {
  const TExtendedRangeScope range;
  TMpfrNumber result;
  const int ternary =
      mpfr_ui_pow_ui(result.Get(), 10, static_cast<unsigned long>(exponent), MPFR_RNDN);
  mpfr_subnormalize(result.Get(), ternary, MPFR_RNDN);
  return result.Value();
}

double TMpfrExtended::RoundToDouble() const {
  TMpfrNumber x(*this);
  if (RangeHoldsExtended()) return mpfr_get_d(x.Get(), MPFR_RNDN);
  // The value must lie in MPFR's current range to be read.
  const TExtendedRangeScope range;
  return mpfr_get_d(x.Get(), MPFR_RNDN);
}

TMpfrExtended TMpfrExtended::FromBits(TExtendedBits bits) {
  const bool negative = bits.Negative();
  const int biased = bits.BiasedExponent();
  if (biased == TExtendedBits::ExponentMask) {
    return {bits.Significand == TExtendedBits::IntegerBit ? TKind::Infinite : TKind::NotANumber,
            negative, 0, 0};
  }
  if (biased == 0) {
    // Zero or a denormal, Significand * 2^-16445.
    if (bits.Significand == 0) return {TKind::Zero, negative, 0, 0};
    const int shift = std::countl_zero(bits.Significand);
    return {TKind::Regular, negative, bits.Significand << shift, MinNormalExponent - shift};
  }
  // Without its integer bit a non-zero exponent is an invalid encoding, which x87 reads as NaN.
  if ((bits.Significand & TExtendedBits::IntegerBit) == 0) return {TKind::NotANumber, false, 0, 0};
  return {TKind::Regular, negative, bits.Significand, biased - (TExtendedBits::ExponentBias - 1)};
}

TExtendedBits TMpfrExtended::ToBits() const {
  const std::uint16_t sign = Negative ? TExtendedBits::SignBit : 0;
  switch (Kind) {
    case TKind::Zero:
      return {0, sign};
    case TKind::Infinite:
      return {TExtendedBits::IntegerBit,
              static_cast<std::uint16_t>(sign | TExtendedBits::ExponentMask)};
    case TKind::NotANumber:
      return X87DefaultNan;
    case TKind::Regular:
      break;
  }
  if (Exponent < MinNormalExponent) {
    return {Significand >> (MinNormalExponent - Exponent), sign};
  }
  return {Significand,
          static_cast<std::uint16_t>(sign | (Exponent + TExtendedBits::ExponentBias - 1))};
}

}  // namespace kelvaro
