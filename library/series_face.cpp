// The E-series tables of e_series.h over the engine's, and kelvaro-cli series.

#include <kelvaro/e_series.h>

#include "face.h"
#include "listing/part_list.h"
#include "search/e_series.h"

namespace kelvaro::api {

static_assert(static_cast<int>(TSeries::E3) == static_cast<int>(kelvaro::TSeries::E3) &&
              static_cast<int>(TSeries::E192) == static_cast<int>(kelvaro::TSeries::E192));

std::string_view SeriesName(TSeries series) {
  return kelvaro::SeriesName(static_cast<kelvaro::TSeries>(series));
}

TSeries SeriesFromName(std::string_view name) {
  return Translated([&] { return static_cast<TSeries>(kelvaro::SeriesFromName(name)); });
}

std::vector<double> SeriesValues(TSeries series, double min, double max) {
  return Translated(
      [&] { return kelvaro::SeriesValues(static_cast<kelvaro::TSeries>(series), min, max); });
}

std::vector<double> ListSeries(std::string_view seriesName,
                               const std::optional<std::string>& range) {
  // As the command line reads them: the NAME operand first, then --range.
  std::optional<kelvaro::TSeriesUnion> series;
  try {
    series = kelvaro::SeriesUnionFromName(seriesName);
  } catch (const kelvaro::ENotationError& error) {
    throw Exception("NAME: " + error.Message());
  }
  return Translated([&] {
    const kelvaro::TResistanceRange values = kelvaro::RangeOption(range);
    std::vector<double> listed;
    for (const kelvaro::TUnionMember& member :
         kelvaro::UnionMembers(*series, values.Min, values.Max))
      listed.push_back(member.Value);
    return listed;
  });
}

}  // namespace kelvaro::api
