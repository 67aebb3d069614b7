#include "search/network_bounds.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

#include "arithmetic/errors.h"
#include "search/exact_value.h"

namespace kelvaro {

// Why a network's range lies between its corners: its total is non-decreasing in each part.
//   R          the part itself.
//   R+R, R+R+R a sum of the parts.
//   R||R       ab/(a+b): its derivative in a is b^2/(a+b)^2 > 0, and in b alike.
//   R||R||R    1/(1/a + 1/b + 1/c): a larger part has a smaller reciprocal, so a smaller sum of
//              reciprocals and a larger total.
//   (R||R)+R   the pair's ab/(a+b), non-decreasing in a and b as above, plus c.
//   (R+R)||R   s || c with s = a + b: non-decreasing in s and in c as R||R is, and s in a and b.
// So lowering every part to its least value gives the least total, raising every part to its
// greatest the greatest, and every total in between is reached by some choice of parts.
namespace {

// The formula of each topology, in rank order (exact_value.h reads the patterns).
const std::array<TFormula, TopologyTable.size()> Formulas = [] {
  std::array<TFormula, TopologyTable.size()> formulas{};
  for (std::size_t i = 0; i < TopologyTable.size(); ++i)
    formulas[i] = FormulaOf(TopologyTable[i].Pattern);
  return formulas;
}();

}  // namespace

TExactFraction PartDecimal(double value) {
  // The shortest digits in scientific form, "4.7e+03" (47 * 10^(3 - 1)): at most 17 digits, so
  // the significand fits 64 bits.
  if (!(value > 0.0) || !std::isfinite(value)) throw Exception("a part value is positive");
  char text[32];
  const char* const end =
      std::to_chars(std::begin(text), std::end(text), value, std::chars_format::scientific).ptr;
  const char* at = text;
  std::int64_t significand = *at++ - '0';
  long long fractionDigits = 0;
  if (*at == '.') {
    for (++at; *at != 'e'; ++at, ++fractionDigits) significand = significand * 10 + (*at - '0');
  }
  ++at;  // past the 'e'
  if (*at == '+') ++at;
  int power = 0;
  std::from_chars(at, end, power);
  return TExactFraction(significand, 1, power - fractionDigits);
}

double RoundedDown(const TExactFraction& x) {
  double nearest = x.NearestDouble();
  if (!std::isfinite(nearest)) return nearest;
  if (TExactFraction::OfDouble(nearest) > x)
    nearest = std::nextafter(nearest, -std::numeric_limits<double>::infinity());
  return nearest;
}

double RoundedUp(const TExactFraction& x) {
  double nearest = x.NearestDouble();
  if (!std::isfinite(nearest)) return nearest;
  if (TExactFraction::OfDouble(nearest) < x)
    nearest = std::nextafter(nearest, std::numeric_limits<double>::infinity());
  return nearest;
}

double AboveNearest(const TExactFraction& x) {
  return std::nextafter(x.NearestDouble(), std::numeric_limits<double>::infinity());
}

double RoundedUpToFourDigits(const TExactFraction& x) {
  if (x.Sign() <= 0) return 0.0;
  // x * 10^shift in [1000, 10000): its ceiling is the four digits. The double's decade guesses
  // the shift; exact comparisons settle it.
  const double approximate = x.NearestDouble();
  long long shift = 3 - static_cast<long long>(std::floor(std::log10(approximate)));
  const TExactFraction thousand(1000, 1);
  const TExactFraction tenThousand(10000, 1);
  while (ScaledByPowerOfTen(x, shift) < thousand) ++shift;
  while (!(ScaledByPowerOfTen(x, shift) < tenThousand)) --shift;
  const TExactFraction scaled = ScaledByPowerOfTen(x, shift);
  TBigInteger numerator = scaled.Numerator();
  TBigInteger denominator = scaled.Denominator();
  const long long exponent = scaled.Exponent();
  if (exponent >= 0) {
    numerator *= boost::multiprecision::pow(TBigInteger(10), static_cast<unsigned>(exponent));
  } else {
    denominator *= boost::multiprecision::pow(TBigInteger(10), static_cast<unsigned>(-exponent));
  }
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  TBigInteger digits = (numerator + denominator - 1) / denominator;
  if (digits == 10000) {
    digits = 1000;
    --shift;
  }
  return TExactDecimal(false, digits, -shift).NearestDouble();
}

TPartCorners::TPartCorners(std::span<const TPart> parts,
                           std::span<const std::optional<TExactDecimal>> tolerancePercents,
                           const TExactFraction& target, bool formed)
    : Parts(parts), Percents(tolerancePercents), ExactTarget(target) {
  if (parts.size() != tolerancePercents.size())
    throw Exception("a tolerance, or none, beside each part");
  const TExactDecimal hundred(false, 100, 0);
  const TExactDecimal* least = nullptr;
  const TExactDecimal* greatest = nullptr;
  for (const std::optional<TExactDecimal>& percent : tolerancePercents) {
    if (!percent) {
      ++UnknownCount;
      continue;
    }
    if (percent->Sign() < 0 || !(*percent < hundred))
      throw Exception("a part tolerance lies from 0 to below 100 %");
    if (!least || *percent < *least) least = &*percent;
    if (!greatest || *greatest < *percent) greatest = &*percent;
  }
  if (greatest) Greatest = RoundedUp(ScaledByPowerOfTen(TExactFraction(*greatest), -2));
  if (least) {
    const TExactFraction tolerance = ScaledByPowerOfTen(TExactFraction(*least), -2);
    Least = RoundedDown(tolerance);
    Uniform = UnknownCount == 0 && std::ranges::all_of(tolerancePercents, [&](const auto& percent) {
                return *percent == *least;
              });
    LowFactor = TExactFraction(1, 1) - tolerance;
    HighFactor = TExactFraction(1, 1) + tolerance;
  }
  if (!formed) return;
  Formed.resize(parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (!tolerancePercents[i]) continue;
    // With one tolerance a network's corners follow from its value alone.
    if (Uniform) {
      Formed[i].Value = PartDecimal(parts[i].Value);
    } else {
      Formed[i] = PartCorners(static_cast<TPartIndex>(i));
    }
  }
}

TPartCorners::TCorners TPartCorners::PartCorners(TPartIndex part) const {
  const TExactFraction value = PartDecimal(Parts[part].Value);
  const TExactFraction change = ScaledByPowerOfTen(value * TExactFraction(*Percents[part]), -2);
  return {value, value - change, value + change};
}

bool TPartCorners::NetworkCorners(const TNetwork& network, TExactFraction& low,
                                  TExactFraction& high) const {
  const int count = PartCount(network.Topology);
  const TFormula& formula = Formulas[static_cast<std::size_t>(network.Topology)];
  const auto used = static_cast<std::size_t>(count);
  if (Uniform) {
    std::array<TExactFraction, MaxFormulaParts> values;
    for (std::size_t at = 0; at < used; ++at) {
      const TPartIndex part = network.Parts[at];
      values[at] = Formed.empty() ? PartDecimal(Parts[part].Value) : Formed[part].Value;
    }
    const TExactFraction value =
        NetworkValue(formula, std::span<const TExactFraction>(values.data(), used));
    low = value * LowFactor;
    high = value * HighFactor;
    return true;
  }
  std::array<TExactFraction, MaxFormulaParts> lows;
  std::array<TExactFraction, MaxFormulaParts> highs;
  for (int k = 0; k < count; ++k) {
    const auto at = static_cast<std::size_t>(k);
    const TPartIndex part = network.Parts[at];
    if (!Percents[part]) return false;
    if (Formed.empty()) {
      TCorners corners = PartCorners(part);
      lows[at] = std::move(corners.Low);
      highs[at] = std::move(corners.High);
    } else {
      lows[at] = Formed[part].Low;
      highs[at] = Formed[part].High;
    }
  }
  low = NetworkValue(formula, std::span<const TExactFraction>(lows.data(), used));
  high = NetworkValue(formula, std::span<const TExactFraction>(highs.data(), used));
  return true;
}

TExactFraction TPartCorners::ExactWorstPercent(const TExactFraction& low,
                                               const TExactFraction& high) const {
  const TExactFraction below = ExactTarget - low;
  const TExactFraction above = high - ExactTarget;
  return ScaledByPowerOfTen((below < above ? above : below) / ExactTarget, 2);
}

std::optional<TNetworkBounds> TPartCorners::Bounds(const TNetwork& network) const {
  TExactFraction low;
  TExactFraction high;
  if (!NetworkCorners(network, low, high)) return std::nullopt;
  const TExactFraction worst = ExactWorstPercent(low, high);
  return TNetworkBounds{RoundedDown(low), RoundedUp(high), RoundedUp(worst),
                        RoundedUpToFourDigits(worst)};
}

double TPartCorners::WorstPercentLead(const TNetwork& network) const {
  return AboveNearest(WorstPercent(network));
}

TExactFraction TPartCorners::WorstPercent(const TNetwork& network) const {
  TExactFraction low;
  TExactFraction high;
  if (!NetworkCorners(network, low, high)) throw Exception("a part's tolerance is not known");
  return ExactWorstPercent(low, high);
}

bool TPartCorners::RangeWithin(const TNetwork& network, const TExactWindow& window) const {
  TExactFraction low;
  TExactFraction high;
  return NetworkCorners(network, low, high) && window.Contains(low) && window.Contains(high);
}

}  // namespace kelvaro
