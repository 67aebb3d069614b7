#include "divider_search_reference.h"

#include <algorithm>
#include <cmath>
#include <map>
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

std::vector<TDividerResult> ReferenceDividerSelection(const std::vector<TDividerResult>& ranking,
                                                      const TDividerQuery& query) {
  std::vector<TDividerResult> results;
  for (const TDividerResult& pair : ranking) {
    if (query.Limit > 0 && results.size() == query.Limit) break;
    if (query.Window && !(query.Window->Lower <= pair.Ratio && pair.Ratio <= query.Window->Upper)) {
      continue;
    }
    if (query.Impedance &&
        !(query.Impedance->Min <= pair.Impedance && pair.Impedance <= query.Impedance->Max)) {
      continue;
    }
    results.push_back(pair);
  }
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
