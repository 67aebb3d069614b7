#pragma once

// The E-series of preferred resistor values: their tables, their names, and the values of a
// series over a range, each as the double nearest its exact decimal value.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "arithmetic/exact_decimal.h"

namespace kelvaro {

// The preferred number series of IEC 60063 for resistors. Two families, each nested: every value
// of a series is also a value of each larger series of its family.
//   E3 within E6 within E12 within E24        (two significant digits)
//   E48 within E96 within E192                (three significant digits)
// The families do not nest into each other (E24's 2.7 is not an E192 value).
enum class TSeries : std::uint8_t { E3, E6, E12, E24, E48, E96, E192 };

// Every series, smallest first within each family: E3, E6, E12, E24, E48, E96, E192.
inline constexpr TSeries AllSeries[] = {TSeries::E3,  TSeries::E6,  TSeries::E12, TSeries::E24,
                                        TSeries::E48, TSeries::E96, TSeries::E192};

// "E3" .. "E192".
std::string_view SeriesName(TSeries series);

// The series a name stands for: "E3", "E6", "E12", "E24", "E48", "E96" or "E192" (the letter may
// be lower case). Anything else raises ENotationError with a message listing the names.
TSeries SeriesFromName(std::string_view name);

// The values of one decade as integers of three significant digits, ascending: 100 .. 988. The
// series' values are these times 10^(k-2) for every integer k (E24's 4.7 is 470, its 47 kOhm is
// 470 * 10^2). A series has 3, 6, 12, ... 192 of them, its number.
std::span<const std::uint16_t> SeriesSignificands(TSeries series);

// The double nearest to significand * 10^exponent, the exact decimal value (4.7 kOhm is the double
// nearest 4700, 0.47 Ohm the double nearest 0.47). Values beyond the double range give infinity,
// values below it 0 (or the nearest subnormal).
double SeriesValue(std::uint16_t significand, int exponent);

// The values of a series from min to max inclusive, ascending, each as SeriesValue gives it. min
// and max are compared with those doubles. Requires 0 < min <= max, both finite; otherwise raises
// Exception. An empty list when no value lies in the range.
std::vector<double> SeriesValues(TSeries series, double min, double max);

// The exact value significand * 10^exponent: E192's 1.02 is SeriesDecimal(102, -2), 102/100
// exactly; its NearestDouble is SeriesValue(102, -2).
TExactDecimal SeriesDecimal(std::uint16_t significand, int exponent);

// The values of a series from min to max inclusive, ascending, exact: each compared exactly with
// the exact ends (a range "1.00000000000000000001..2" leaves out 1, whose double SeriesValues
// would keep). Requires min > 0, otherwise raises Exception; an empty list when no value lies in
// the range, also when min > max. Each value's NearestDouble is the value SeriesValues lists.
std::vector<TExactDecimal> SeriesDecimals(TSeries series, const TExactDecimal& min,
                                          const TExactDecimal& max);

// Whether every value of `inner` is a value of `outer` (a series includes itself).
bool SeriesIncludes(TSeries outer, TSeries inner);

// A value of a series, and the smallest series of its family whose table holds its significand:
// within E96, 15 kOhm is an E96 value and 10 kOhm an E48 one.
struct TSeriesMember {
  double Value = 0.0;
  TSeries Smallest = TSeries::E3;

  friend bool operator==(const TSeriesMember&, const TSeriesMember&) = default;
};

// SeriesValues with each value's smallest series; where two significands give one double (far
// below the normal range), the smaller significand's.
std::vector<TSeriesMember> SeriesMembers(TSeries series, double min, double max);

// A set of series, one bit per series: bit i stands for AllSeries[i].
using TSeriesMask = std::uint8_t;
constexpr TSeriesMask SeriesBit(TSeries series) {
  return static_cast<TSeriesMask>(1U << static_cast<unsigned>(series));
}

// A union of series as --series names it, "E96+E24": engineers buy E24 values in 1 % too. Its
// members are each named once, in the order the name gives them. A single series is the union of
// one member (so `options.Series = TSeries::E96` reads as it always did).
class TSeriesUnion {
 public:
  TSeriesUnion(TSeries series) : MemberList{series} {}  // NOLINT(google-explicit-constructor)
  // Requires at least one member, none twice.
  explicit TSeriesUnion(std::vector<TSeries> members);

  std::span<const TSeries> Members() const { return MemberList; }
  TSeriesMask Mask() const;
  // "E96+E24", the members joined in their order.
  std::string Name() const;

  friend bool operator==(const TSeriesUnion&, const TSeriesUnion&) = default;

 private:
  std::vector<TSeries> MemberList;
};

// The union a name stands for: series names (as SeriesFromName reads them) joined by "+",
// "E96+E24" or "e24". A name that is not such a list, or names a series twice, raises
// ENotationError.
TSeriesUnion SeriesUnionFromName(std::string_view name);

// A value of a union, and every series (of all seven, members or not) that holds it: 10 kOhm in
// E96+E24 is held by all seven, 7.5 kOhm by E24, E48, E96 and E192.
struct TUnionMember {
  double Value = 0.0;
  TSeriesMask Holding = 0;

  friend bool operator==(const TUnionMember&, const TUnionMember&) = default;
};

// The values of any member of the union from min to max inclusive, ascending, each once, with the
// series holding it. Requires 0 < min <= max, both finite; otherwise raises Exception.
std::vector<TUnionMember> UnionMembers(const TSeriesUnion& series, double min, double max);

}  // namespace kelvaro
