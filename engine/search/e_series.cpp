/*
 * Turns a preferred-number series and a range into the values the series has there, as doubles or
 * as exact decimals, and translates series and unions of series to and from their names. One
 * decade of three-digit significands is stored per series, and each value is a significand times a
 * power of ten. SeriesMembers walks the decades and tags each value with the smallest series of
 * its family that holds it; SeriesValues drops the tags, and UnionMembers merges those lists into
 * one with a mask of holders. SeriesDecimals takes a separate path without floating point, so its
 * range ends are compared exactly.
 */
#include "search/e_series.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "arithmetic/errors.h"

namespace kelvaro {

namespace {

// The tables of IEC 60063, one decade each, as three significant digits. E3, E6 and E12 take every
// second value of the next series; so do E48 and E96. Irregular values, as the standard has them
// (they are not the rounded 10^(i/n)): in E24 2.7, 3.0, 3.3, 3.6, 3.9, 4.3, 4.7 and 8.2, in E192
// 9.20.
constexpr std::uint16_t E3Values[] = {100, 220, 470};
constexpr std::uint16_t E6Values[] = {100, 150, 220, 330, 470, 680};
constexpr std::uint16_t E12Values[] = {100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820};
constexpr std::uint16_t E24Values[] = {100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
                                       330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910};
constexpr std::uint16_t E48Values[] = {100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169,
                                       178, 187, 196, 205, 215, 226, 237, 249, 261, 274, 287, 301,
                                       316, 332, 348, 365, 383, 402, 422, 442, 464, 487, 511, 536,
                                       562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
constexpr std::uint16_t E96Values[] = {
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
    147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
    215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
    316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
    464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};
constexpr std::uint16_t E192Values[] = {
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123,
    124, 126, 127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152,
    154, 156, 158, 160, 162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189,
    191, 193, 196, 198, 200, 203, 205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234,
    237, 240, 243, 246, 249, 252, 255, 258, 261, 264, 267, 271, 274, 277, 280, 284, 287, 291,
    294, 298, 301, 305, 309, 312, 316, 320, 324, 328, 332, 336, 340, 344, 348, 352, 357, 361,
    365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417, 422, 427, 432, 437, 442, 448,
    453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530, 536, 542, 549, 556,
    562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673, 681, 690,
    698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988};

// Rows stand in enumerator order, because Index turns the series itself into the subscript. A
// series added to AllSeries without a row here would still compile and get an empty span. Each
// table must stay ascending: SeriesMembers searches them by bisection and relies on the order for
// its output.
constexpr std::array<std::span<const std::uint16_t>, std::size(AllSeries)> Tables = {
    E3Values, E6Values, E12Values, E24Values, E48Values, E96Values, E192Values};

// Same order as Tables. These spellings are both what SeriesName prints and what SeriesFromName
// accepts.
constexpr std::array<std::string_view, std::size(AllSeries)> Names = {"E3",  "E6",  "E12", "E24",
                                                                      "E48", "E96", "E192"};

constexpr std::size_t Index(TSeries series) { return static_cast<std::size_t>(series); }

// The smallest series of a series' family.
constexpr TSeries FamilyStart(TSeries series) {
  // Relies on the enumerators ascending from E3 to E192, with E24 the last of the first family.
  return series <= TSeries::E24 ? TSeries::E3 : TSeries::E48;
}

// 10^0 .. 10^22, each exact as a double (5^22 < 2^53).
constexpr int ExactPowersOfTen = 22;
constexpr std::array<double, ExactPowersOfTen + 1> PowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

std::string_view SeriesName(TSeries series) { return Names[Index(series)]; }

// Only the leading letter may be in either case, so "e96" is read as E96. Nothing is trimmed, so "
// E96" throws.
TSeries SeriesFromName(std::string_view name) {
  for (const TSeries series : AllSeries) {
    const std::string_view known = SeriesName(series);
    // The size comparison comes first, so front() is never reached for an empty name.
    if (name.size() == known.size() && (name.front() == 'E' || name.front() == 'e') &&
        name.substr(1) == known.substr(1))
      return series;
  }
  throw ENotationError("'" + std::string(name) +
                       "' is not a series: write E3, E6, E12, E24, E48, E96 or E192");
}

std::span<const std::uint16_t> SeriesSignificands(TSeries series) { return Tables[Index(series)]; }

// For example, significand 470 with exponent -2 is 470 / 100 = 4.7. Multiplying by 0.01 instead
// would start from an already rounded factor and could miss the nearest double.
double SeriesValue(std::uint16_t significand, int exponent) {
  // Both operands exact, so the one multiplication or division rounds the exact value once.
  const auto digits = static_cast<double>(significand);
  if (exponent >= 0 && exponent <= ExactPowersOfTen)
    return digits * PowersOfTen[static_cast<std::size_t>(exponent)];
  if (exponent < 0 && exponent >= -ExactPowersOfTen)
    return digits / PowersOfTen[static_cast<std::size_t>(-exponent)];
  // Farther out a power of ten is inexact: round the decimal text instead.
  const std::string text = std::to_string(significand) + "e" + std::to_string(exponent);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // On this error from_chars leaves value as it was, so the sign of the exponent tells overflow
  // from underflow.
  if (error == std::errc::result_out_of_range)
    return exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return value;
}

// Values come out ascending without a sort, since decades and significands both ascend. Both ends
// of the range are inclusive.
std::vector<TSeriesMember> SeriesMembers(TSeries series, double min, double max) {
  // Written as negations so that a NaN in either bound is refused too. A zero or infinite bound
  // would give log10 no finite decade to start or stop at.
  if (!(min > 0) || !(min <= max) || !std::isfinite(max))
    throw Exception("a series range needs 0 < min <= max, both finite");
  // Each significand's smallest series, once for every decade.
  const std::span<const std::uint16_t> significands = SeriesSignificands(series);
  std::vector<TSeries> smallest;
  for (const std::uint16_t significand : significands) {
    TSeries holding = FamilyStart(series);
    // Climbs the family until a table holds the significand: 102 is missing from E48 and found in
    // E96. It stops at the requested series at the latest, whose own table the significand came
    // from.
    while (!std::ranges::binary_search(SeriesSignificands(holding), significand))
      holding = static_cast<TSeries>(Index(holding) + 1);
    smallest.push_back(holding);
  }
  // A decade k holds significand * 10^(k-2) in [10^k, 10^(k+1)); one decade of margin on each side
  // covers any inexactness of log10.
  const int firstDecade = static_cast<int>(std::floor(std::log10(min))) - 1;
  const int lastDecade = static_cast<int>(std::floor(std::log10(max))) + 1;
  std::vector<TSeriesMember> members;
  for (int decade = firstDecade; decade <= lastDecade; ++decade) {
    for (std::size_t i = 0; i < significands.size(); ++i) {
      // The significands have three digits, hence the 2: in decade 3, 470 becomes 470 * 10^1 =
      // 4700. The range test then discards what the margin decades add.
      const double value = SeriesValue(significands[i], decade - 2);
      // Subnormal values of neighbouring significands may round to the same double: keep one.
      if (value < min || value > max || (!members.empty() && members.back().Value == value))
        continue;
      members.push_back({value, smallest[i]});
    }
  }
  return members;
}

std::vector<double> SeriesValues(TSeries series, double min, double max) {
  std::vector<double> values;
  for (const TSeriesMember& member : SeriesMembers(series, min, max))
    values.push_back(member.Value);
  return values;
}

TExactDecimal SeriesDecimal(std::uint16_t significand, int exponent) {
  return TExactDecimal(false, significand, exponent);
}

// Unlike SeriesMembers, an inverted range gives an empty list here, while a min of zero or below
// still throws.
std::vector<TExactDecimal> SeriesDecimals(TSeries series, const TExactDecimal& min,
                                          const TExactDecimal& max) {
  if (min.Sign() <= 0) throw Exception("a series range needs min > 0");
  std::vector<TExactDecimal> values;
  if (min > max) return values;
  // Decade k holds significand * 10^(k-2) in [10^k, 10^(k+1)).
  for (long long decade = min.Decade(); decade <= max.Decade(); ++decade) {
    for (const std::uint16_t significand : SeriesSignificands(series)) {
      TExactDecimal value(false, significand, decade - 2);
      // The bounds are tested before the move, which leaves value unusable. No margin decades are
      // needed, as neither the decade nor the comparison is rounded.
      if (min <= value && value <= max) values.push_back(std::move(value));
    }
  }
  return values;
}

// The checks read MemberList, because the parameter has already been moved from. Once constructed,
// a union has at least one member and no repeats.
TSeriesUnion::TSeriesUnion(std::vector<TSeries> members) : MemberList(std::move(members)) {
  if (MemberList.empty()) throw Exception("a union of series needs a member");
  TSeriesMask seen = 0;
  for (const TSeries series : MemberList) {
    if ((seen & SeriesBit(series)) != 0) throw Exception("a union of series names a series twice");
    seen |= SeriesBit(series);
  }
}

// The mask loses the order in which the members were given; Name keeps it.
TSeriesMask TSeriesUnion::Mask() const {
  TSeriesMask mask = 0;
  for (const TSeries series : MemberList) mask |= SeriesBit(series);
  return mask;
}

std::string TSeriesUnion::Name() const {
  std::string name;
  for (const TSeries series : MemberList) {
    if (!name.empty()) name += '+';
    name += SeriesName(series);
  }
  return name;
}

// Splits at each '+' and keeps the order of the pieces, so "e96+E24" gives a union whose Name is
// "E96+E24". Repeats are caught here, ahead of the constructor's own check, so that the error can
// quote the typed text.
TSeriesUnion SeriesUnionFromName(std::string_view name) {
  std::vector<TSeries> members;
  TSeriesMask seen = 0;
  std::size_t begin = 0;
  while (true) {
    // With no further '+', find returns npos and min turns that into the end of the name, which
    // makes this the last piece.
    const std::size_t end = std::min(name.find('+', begin), name.size());
    const std::string_view piece = name.substr(begin, end - begin);
    // Covers an empty name, a leading or doubled '+', and a trailing one: after "E96+" begin
    // equals the size, and the piece is empty.
    if (piece.empty()) {
      throw ENotationError("'" + std::string(name) +
                           "' is not a series: write E3, E6, E12, E24, E48, E96 or E192, or "
                           "several joined by + (E96+E24)");
    }
    const TSeries series = SeriesFromName(piece);
    if ((seen & SeriesBit(series)) != 0) {
      throw ENotationError("'" + std::string(name) + "' names " + std::string(SeriesName(series)) +
                           " twice");
    }
    seen |= SeriesBit(series);
    members.push_back(series);
    if (end == name.size()) break;
    begin = end + 1;
  }
  return TSeriesUnion(std::move(members));
}

// Holding names every series that has the value, including those outside the union. Asked for E24
// alone, 150 also carries the bits of E6, E12, E96 and E192. An invalid range throws from
// SeriesMembers.
std::vector<TUnionMember> UnionMembers(const TSeriesUnion& series, double min, double max) {
  // Every series' values in the range, merged by value: equal decimals give equal doubles, and
  // distinct values of three significant digits are far apart at any normal magnitude.
  std::vector<TUnionMember> all;
  for (const TSeries each : AllSeries) {
    for (const double value : SeriesValues(each, min, max)) all.push_back({value, SeriesBit(each)});
  }
  // Sorting puts equal values side by side, so the merge need only look at the last entry.
  std::ranges::sort(all, {}, &TUnionMember::Value);
  std::vector<TUnionMember> merged;
  for (const TUnionMember& member : all) {
    if (!merged.empty() && merged.back().Value == member.Value) {
      merged.back().Holding |= member.Holding;
    } else {
      merged.push_back(member);
    }
  }
  // Filtering has to wait until the masks are merged. Done earlier, it would drop the entries that
  // supply the bits of series outside the union.
  std::erase_if(merged,
                [&](const TUnionMember& member) { return (member.Holding & series.Mask()) == 0; });
  return merged;
}

// A series includes itself. Across families the answer is false even for a larger outer series:
// E24's 270 is not in E192, which goes from 267 to 271.
bool SeriesIncludes(TSeries outer, TSeries inner) {
  return FamilyStart(outer) == FamilyStart(inner) && inner <= outer;
}

}  // namespace kelvaro
