#include "listing/series_column.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <tuple>

namespace kelvaro {

TSeriesColumn::TSeriesColumn(const TPartList& list) : NewPartsOnly(list.Stock) {
  if (!list.Series) return;
  const std::span<const TSeries> members = list.Series->Members();
  if (members.size() == 1 && !list.Stock) {
    Single = members.front();
    return;
  }
  // Every non-empty set of members, by bits of the members' positions in the union.
  struct TRanked {
    int Count;
    std::size_t Values;
    unsigned Positions;
  };
  std::vector<TRanked> sets;
  for (unsigned positions = 1; positions < (1U << members.size()); ++positions) {
    std::size_t values = 0;
    for (std::size_t at = 0; at < members.size(); ++at) {
      if ((positions >> at & 1U) != 0) values += SeriesSignificands(members[at]).size();
    }
    sets.push_back({std::popcount(positions), values, positions});
  }
  // The earliest members first: a lower position's bit decides, so compare the bits reversed.
  const auto earliestFirst = [&](unsigned positions) {
    unsigned reversed = 0;
    for (std::size_t at = 0; at < members.size(); ++at)
      reversed = reversed << 1 | (positions >> at & 1U);
    return ~reversed;
  };
  std::ranges::sort(sets, [&](const TRanked& a, const TRanked& b) {
    return std::tuple(a.Count, a.Values, earliestFirst(a.Positions)) <
           std::tuple(b.Count, b.Values, earliestFirst(b.Positions));
  });
  for (const TRanked& set : sets) {
    TCover cover;
    for (std::size_t at = 0; at < members.size(); ++at) {
      if ((set.Positions >> at & 1U) == 0) continue;
      cover.Members |= SeriesBit(members[at]);
      if (!cover.Name.empty()) cover.Name += '+';
      cover.Name += SeriesName(members[at]);
    }
    Covers.push_back(std::move(cover));
  }
}

std::string_view TSeriesColumn::Text(TTopology topology, const TNetworkLabels& parts) const {
  const auto first = parts.begin();
  const auto end = first + PartCount(topology);
  if (Single) {
    TSeriesMask all = 0xFF;
    for (auto part = first; part != end; ++part) all &= (*part)->Series;
    // The smallest series of the family within Single that holds every part; Single itself holds
    // every part of its own list.
    for (const TSeries series : AllSeries) {
      if (SeriesIncludes(*Single, series) && (all & SeriesBit(series)) != 0)
        return SeriesName(series);
    }
    return SeriesName(*Single);
  }
  const auto needsSeries = [&](const TPartLabel* part) { return !NewPartsOnly || part->New; };
  if (std::none_of(first, end, needsSeries)) return StockSeriesText;
  for (const TCover& cover : Covers) {
    if (std::all_of(first, end, [&](const TPartLabel* part) {
          return !needsSeries(part) || (part->Series & cover.Members) != 0;
        }))
      return cover.Name;
  }
  // Every part needing a series is a value of the union: the whole union holds them all.
  return Covers.back().Name;
}

}  // namespace kelvaro
