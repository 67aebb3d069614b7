#pragma once

// The preferred number series of IEC 60063 for resistors, in two nested families:
//   E3 within E6 within E12 within E24        (two significant digits)
//   E48 within E96 within E192                (three significant digits)
// A value of a series is its table's digits times a power of ten (E24's 4.7 kOhm is 47 * 10^2),
// given as the double nearest that decimal.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro::api {

enum class TSeries : std::uint8_t { E3, E6, E12, E24, E48, E96, E192 };

// Every series, smallest first within each family.
inline constexpr std::array<TSeries, 7> AllSeries = {TSeries::E3,  TSeries::E6,  TSeries::E12,
                                                     TSeries::E24, TSeries::E48, TSeries::E96,
                                                     TSeries::E192};

// "E3" .. "E192".
std::string_view SeriesName(TSeries series);

// The series a name stands for, "E3" .. "E192" (the letter may be lower case); any other name is
// refused, the message listing the names.
TSeries SeriesFromName(std::string_view name);

// The values of a series from min to max ohms inclusive, ascending. Requires 0 < min <= max,
// both finite.
std::vector<double> SeriesValues(TSeries series, double min, double max);

// What kelvaro-cli series NAME [--range MIN..MAX] lists: the values of the named series (or union,
// "E96+E24") over the range (1..10M without one). A wrong name is refused as the NAME operand, a
// wrong range as
// --range.
//   ListSeries("E6", "1k..3k") == {1000, 1500, 2200}
std::vector<double> ListSeries(std::string_view seriesName,
                               const std::optional<std::string>& range = std::nullopt);

}  // namespace kelvaro::api
