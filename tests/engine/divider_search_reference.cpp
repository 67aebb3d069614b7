#include "divider_search_reference.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "network_search_reference.h"

namespace kelvaro {

namespace {

int Parts(const TDividerResult& result) {
  return PartCount(result.Upper.Topology) + PartCount(result.Lower.Topology);
}

TRational Absolute(const TRational& value) {
  return value.Numerator < 0 ? TRational{-value.Numerator, value.Denominator} : value;
}

// How many distinct new values both legs use together.
std::uint32_t NewValues(const TDividerResult& pair, std::span<const TPart> parts) {
  std::vector<TPartIndex> values;
  for (const TNetwork* leg : {&pair.Upper, &pair.Lower}) {
    for (int i = 0; i < PartCount(leg->Topology); ++i) {
      const TPartIndex part = leg->Parts[static_cast<std::size_t>(i)];
      if (parts[part].New && std::ranges::find(values, part) == values.end())
        values.push_back(part);
    }
  }
  return static_cast<std::uint32_t>(values.size());
}

}  // namespace

std::vector<TReferencePair> ReferenceDividerPairs(std::span<const TPart> parts, int legParts) {
  const auto legs = ReferenceNetworkList(parts, legParts, TConnections::Any);
  std::vector<TReferencePair> pairs;
  for (const TReferenceNetwork& upper : legs) {
    for (const TReferenceNetwork& lower : legs) {
      std::map<TPartIndex, std::uint32_t> used;
      for (const TNetwork* leg : {&upper.Network, &lower.Network}) {
        for (int i = 0; i < PartCount(leg->Topology); ++i) {
          ++used[leg->Parts[static_cast<std::size_t>(i)]];
        }
      }
      if (!std::all_of(used.begin(), used.end(), [&](const auto& entry) {
            return entry.second <= parts[entry.first].MaxUses;
          })) {
        continue;
      }
      const TRational impedance = upper.Value + lower.Value;
      pairs.push_back({upper.Network, lower.Network, upper.Value, lower.Value,
                       lower.Value / impedance, impedance});
    }
  }
  return pairs;
}

std::vector<TReferenceDivider> ReferenceDividerRanking(const std::vector<TReferencePair>& pairs,
                                                       const TRational& target) {
  const TRational hundred{100, 1};
  std::vector<TReferenceDivider> ranking;
  for (const TReferencePair& pair : pairs) {
    TDividerResult result;
    result.Upper = pair.Upper;
    result.Lower = pair.Lower;
    result.UpperTotal = NearestDoubleOfRational(pair.UpperValue);
    result.LowerTotal = NearestDoubleOfRational(pair.LowerValue);
    result.Ratio = NearestDoubleOfRational(pair.Ratio);
    result.ErrorPercent = NearestDoubleOfRational((pair.Ratio - target) / target * hundred);
    result.Impedance = NearestDoubleOfRational(pair.Impedance);
    result.Exact = pair.Ratio == target;
    if (!std::isfinite(result.ErrorPercent)) continue;
    ranking.push_back({result, pair.Ratio, pair.Impedance});
  }
  std::sort(ranking.begin(), ranking.end(),
            [&](const TReferenceDivider& a, const TReferenceDivider& b) {
              const auto order = Absolute(a.Ratio - target) <=> Absolute(b.Ratio - target);
              if (order != 0) return order < 0;
              if (Parts(a.Result) != Parts(b.Result)) return Parts(a.Result) < Parts(b.Result);
              const auto impedance = a.Impedance <=> b.Impedance;
              if (impedance != 0) return impedance < 0;
              return std::tuple(a.Result.Upper.Topology, a.Result.Upper.Parts,
                                a.Result.Lower.Topology, a.Result.Lower.Parts) <
                     std::tuple(b.Result.Upper.Topology, b.Result.Upper.Parts,
                                b.Result.Lower.Topology, b.Result.Lower.Parts);
            });
  return ranking;
}

TRational ReferenceDividerTarget(const TDividerQuery& query) {
  return query.ExactTarget ? RationalOf(*query.ExactTarget) : ShortestRational(query.TargetRatio);
}

std::vector<TDividerResult> ReferenceDividerSelection(const std::vector<TReferenceDivider>& ranking,
                                                      const TDividerQuery& query) {
  const TRational target = ReferenceDividerTarget(query);
  TRational lower;
  TRational upper;
  if (query.Window && query.TolerancePercent) {
    const TRational halfWidth = target * RationalOf(*query.TolerancePercent) / TRational{100, 1};
    lower = target - halfWidth;
    upper = target + halfWidth;
  } else if (query.Window) {
    lower = ShortestRational(query.Window->Lower);
    upper = ShortestRational(query.Window->Upper);
  }
  TRational least;
  TRational greatest;
  if (query.Impedance) {
    least = ShortestRational(query.Impedance->Min);
    greatest = ShortestRational(query.Impedance->Max);
  }
  std::vector<TReferenceDivider> admitted;
  std::vector<std::uint32_t> counts;  // beside each, its new values
  for (const TReferenceDivider& pair : ranking) {
    if (query.Window && !(lower <= pair.Ratio && pair.Ratio <= upper)) continue;
    if (query.Impedance && !(least <= pair.Impedance && pair.Impedance <= greatest)) continue;
    const std::uint32_t newValues = NewValues(pair.Result, query.Parts);
    if (newValues > query.MaxNew) continue;
    admitted.push_back(pair);
    counts.push_back(newValues);
  }
  // By new values first, the ranking kept among equal counts.
  std::vector<TReferenceDivider> chosen;
  if (query.Order == TDividerOrder::New) {
    for (std::uint32_t count = 0; chosen.size() < admitted.size(); ++count) {
      for (std::size_t i = 0; i < admitted.size(); ++i)
        if (counts[i] == count) chosen.push_back(admitted[i]);
    }
  } else {
    chosen = std::move(admitted);
  }
  if (query.Limit > 0 && chosen.size() > query.Limit) chosen.resize(query.Limit);
  if (query.Order == TDividerOrder::Impedance) {
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const TReferenceDivider& a, const TReferenceDivider& b) {
                       return a.Impedance < b.Impedance;
                     });
  }
  std::vector<TDividerResult> results;
  for (const TReferenceDivider& pair : chosen) results.push_back(pair.Result);
  return results;
}

std::vector<TDividerResult> ReferenceDividers(const TDividerQuery& query) {
  return ReferenceDividerSelection(
      ReferenceDividerRanking(ReferenceDividerPairs(query.Parts, query.LegParts),
                              ReferenceDividerTarget(query)),
      query);
}

}  // namespace kelvaro
