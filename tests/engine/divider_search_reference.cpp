#include "divider_search_reference.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "network_search_reference.h"

namespace kelvaro {

namespace {

TExtended X(double value) { return TExtended::FromDouble(value); }

int Parts(const TDividerResult& result) {
  return PartCount(result.Upper.Topology) + PartCount(result.Lower.Topology);
}

auto RankKey(const TDividerResult& result) {
  return std::tuple(std::fabs(result.ErrorPercent), Parts(result), result.Impedance,
                    result.Upper.Topology, result.Upper.Parts, result.Lower.Topology,
                    result.Lower.Parts);
}

}  // namespace

std::vector<TDividerResult> ReferenceDividerPairs(std::span<const TPart> parts, int legParts) {
  const auto legs = ReferenceNetworkList(parts, legParts, TConnections::Any);
  std::vector<TDividerResult> pairs;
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
      TDividerResult pair;
      pair.Upper = upper.Network;
      pair.Lower = lower.Network;
      pair.UpperTotal = upper.Total;
      pair.LowerTotal = lower.Total;
      pair.Ratio = (X(lower.Total) / (X(upper.Total) + X(lower.Total))).RoundToDouble();
      pair.Impedance = (X(upper.Total) + X(lower.Total)).RoundToDouble();
      pairs.push_back(pair);
    }
  }
  return pairs;
}

std::vector<TDividerResult> ReferenceDividerRanking(std::vector<TDividerResult> pairs,
                                                    double targetRatio) {
  const TExtended target = X(targetRatio);
  for (TDividerResult& pair : pairs) {
    pair.ErrorPercent = ((X(pair.Ratio) - target) / target * X(100.0)).RoundToDouble();
    pair.Exact = pair.Ratio == targetRatio;
  }
  std::sort(pairs.begin(), pairs.end(), [](const TDividerResult& a, const TDividerResult& b) {
    return RankKey(a) < RankKey(b);
  });
  return pairs;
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

// The results with fewer new values first, equal counts in the order given.
std::vector<TDividerResult> ByNewValues(const std::vector<TDividerResult>& results,
                                        const std::vector<std::uint32_t>& counts) {
  std::vector<TDividerResult> sorted;
  for (std::uint32_t count = 0; sorted.size() < results.size(); ++count) {
    for (std::size_t i = 0; i < results.size(); ++i)
      if (counts[i] == count) sorted.push_back(results[i]);
  }
  return sorted;
}

std::vector<TDividerResult> ReferenceDividerSelection(const std::vector<TDividerResult>& ranking,
                                                      const TDividerQuery& query) {
  std::vector<TDividerResult> results;
  std::vector<std::uint32_t> counts;  // beside each result, its new values
  for (const TDividerResult& pair : ranking) {
    if (query.Window && !(query.Window->Lower <= pair.Ratio && pair.Ratio <= query.Window->Upper)) {
      continue;
    }
    if (query.Impedance &&
        !(query.Impedance->Min <= pair.Impedance && pair.Impedance <= query.Impedance->Max)) {
      continue;
    }
    const std::uint32_t newValues = NewValues(pair, query.Parts);
    if (newValues > query.MaxNew) continue;
    results.push_back(pair);
    counts.push_back(newValues);
  }
  // By new values first, the ranking kept among equal counts.
  if (query.Order == TDividerOrder::New) results = ByNewValues(results, counts);
  if (query.Limit > 0 && results.size() > query.Limit) results.resize(query.Limit);
  if (query.Order == TDividerOrder::Impedance) {
    std::stable_sort(
        results.begin(), results.end(),
        [](const TDividerResult& a, const TDividerResult& b) { return a.Impedance < b.Impedance; });
  }
  return results;
}

std::vector<TDividerResult> ReferenceDividers(const TDividerQuery& query) {
  return ReferenceDividerSelection(
      ReferenceDividerRanking(ReferenceDividerPairs(query.Parts, query.LegParts),
                              query.TargetRatio),
      query);
}

}  // namespace kelvaro
