#include "nearest_network_reference.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "network_search_reference.h"

namespace kelvaro {

namespace {

TExtended X(double value) { return TExtended::FromDouble(value); }

// A network seen, by its parts.
struct TSeen {
  TTopology Topology;
  std::array<TPartIndex, MaxNetworkParts> Parts;
  double Distance;  // |total - target| of its extended total rounded
};

// The networks that may be among the best `count` for one target. A total in extended from the
// parts' doubles, rounded once, lies within a relative 2^-50 of the real value of the parts'
// decimals, so every network whose rounded total is no farther from the target than the
// count-th nearest such total plus twice that margin is kept, and only those are ranked on their
// real values.
class TBest {
 public:
  TBest(double target, std::size_t count) : Target(target), Count(count) {}

  bool MayEnter(double total) const { return std::fabs(total - Target) <= Reach; }

  void See(double total, TTopology topology, std::array<TPartIndex, MaxNetworkParts> parts) {
    const double distance = std::fabs(total - Target);
    Kept.push_back({topology, parts, distance});
    Nearest.insert(std::upper_bound(Nearest.begin(), Nearest.end(), distance), distance);
    if (Nearest.size() > Count) Nearest.pop_back();
    if (Nearest.size() == Count) {
      Reach = Nearest.back() + 0x1p-48 * (Target + Nearest.back());
      if (Kept.size() > 4 * PrunedSize + 1024) {
        std::erase_if(Kept, [&](const TSeen& seen) { return seen.Distance > Reach; });
        PrunedSize = Kept.size();
      }
    }
  }

  // The best `count` by their real values, in ranking order.
  std::vector<TNetworkResult> Ranked(std::span<const TPart> parts) const {
    const TRational target = ShortestRational(Target);
    struct TReal {
      TNetworkResult Result;
      TRational Distance;
    };
    std::vector<TReal> reals;
    for (const TSeen& seen : Kept) {
      if (seen.Distance > Reach) continue;
      std::array<TRational, MaxNetworkParts> values;
      for (int k = 0; k < PartCount(seen.Topology); ++k) {
        const auto at = static_cast<std::size_t>(k);
        values[at] = ShortestRational(parts[seen.Parts[at]].Value);
      }
      const TRational value = ReferenceNetworkValue(seen.Topology, values);
      const TRational difference = value - target;
      const double error = NearestDoubleOfRational(difference / target * TRational{100, 1});
      if (!std::isfinite(error)) continue;
      reals.push_back(
          {{{seen.Topology, seen.Parts}, NearestDoubleOfRational(value), error, value == target},
           difference.Numerator < 0 ? TRational{-difference.Numerator, difference.Denominator}
                                    : difference});
    }
    std::sort(reals.begin(), reals.end(), [](const TReal& a, const TReal& b) {
      const auto order = a.Distance <=> b.Distance;
      if (order != 0) return order < 0;
      return std::tuple(a.Result.Network.Topology, a.Result.Network.Parts) <
             std::tuple(b.Result.Network.Topology, b.Result.Network.Parts);
    });
    std::vector<TNetworkResult> ranked;
    for (std::size_t i = 0; i < reals.size() && i < Count; ++i) ranked.push_back(reals[i].Result);
    return ranked;
  }

 private:
  double Target;
  std::size_t Count;
  std::vector<TSeen> Kept;
  std::vector<double> Nearest;  // the count nearest distances seen, ascending
  std::size_t PrunedSize = 0;
  double Reach = std::numeric_limits<double>::infinity();
};

}  // namespace

std::vector<std::vector<TNetworkResult>> ReferenceNearestNetworks(std::span<const TPart> parts,
                                                                  std::span<const double> targets,
                                                                  std::size_t count) {
  std::vector<TBest> best;
  for (const double target : targets) best.emplace_back(target, count);
  const auto see = [&](TExtended total, TTopology topology, TPartIndex a, TPartIndex b = 0,
                       TPartIndex c = 0, TPartIndex d = 0) {
    const double stored = total.RoundToDouble();
    for (TBest& each : best) {
      if (each.MayEnter(stored)) [[unlikely]]
        each.See(stored, topology, {a, b, c, d});
    }
  };
  const auto n = static_cast<TPartIndex>(parts.size());
  const TExtended one = X(1.0);
  std::vector<TExtended> x;
  std::vector<TExtended> g;
  for (const TPart& part : parts) {
    x.push_back(X(part.Value));
    g.push_back(one / X(part.Value));
  }
  using enum TTopology;
  for (TPartIndex i = 0; i < n; ++i) {
    see(x[i], Single, i);
    for (TPartIndex j = i; j < n; ++j) {
      const TExtended sum = x[i] + x[j];           // R+R
      const TExtended sumReciprocal = one / sum;   // of R+R, in (R+R)||...
      const TExtended pair = one / (g[i] + g[j]);  // R||R
      const TExtended conductance = g[i] + g[j];   // of R||R, in R||R||...
      see(sum, Series2, i, j);
      see(pair, Parallel2, i, j);
      for (TPartIndex k = 0; k < n; ++k) {
        see(pair + x[k], ParallelThenSeries, i, j, k);
        see(one / (sumReciprocal + g[k]), SeriesThenParallel, i, j, k);
        // ((R+R)||R)+R and ((R||R)+R)||R: p1 <= p2; p3, p4 any.
        const TExtended seriesThenParallel = one / (sumReciprocal + g[k]);
        const TExtended parallelThenSeriesReciprocal = one / (pair + x[k]);
        for (TPartIndex l = 0; l < n; ++l) {
          see(seriesThenParallel + x[l], SeriesThenParallelThenSeries, i, j, k, l);
          see(one / (parallelThenSeriesReciprocal + g[l]), ParallelThenSeriesThenParallel, i, j, k,
              l);
        }
        // (R||R)+R+R and (R+R)||R||R: p1 <= p2; p3 <= p4.
        const TExtended parallelPlus = pair + x[k];
        const TExtended seriesConductance = sumReciprocal + g[k];
        for (TPartIndex l = k; l < n; ++l) {
          see(parallelPlus + x[l], ParallelPairThenSeries, i, j, k, l);
          see(one / (seriesConductance + g[l]), SeriesPairThenParallel, i, j, k, l);
        }
      }
      // (R||R)+(R||R) and (R+R)||(R+R): (p1, p2) <= (p3, p4).
      for (TPartIndex k = i; k < n; ++k) {
        for (TPartIndex l = k == i ? j : k; l < n; ++l) {
          see(pair + one / (g[k] + g[l]), ParallelPairsInSeries, i, j, k, l);
          see(one / (sumReciprocal + one / (x[k] + x[l])), SeriesPairsInParallel, i, j, k, l);
        }
      }
      // p1 <= p2 <= p3 ...
      for (TPartIndex k = j; k < n; ++k) {
        const TExtended series3 = sum + x[k];
        const TExtended conductance3 = conductance + g[k];
        see(series3, Series3, i, j, k);
        see(one / conductance3, Parallel3, i, j, k);
        const TExtended parallel3 = one / conductance3;
        const TExtended series3Reciprocal = one / series3;
        for (TPartIndex l = 0; l < n; ++l) {
          see(parallel3 + x[l], Parallel3ThenSeries, i, j, k, l);
          see(one / (series3Reciprocal + g[l]), Series3ThenParallel, i, j, k, l);
          if (l >= k) {
            see(series3 + x[l], Series4, i, j, k, l);
            see(one / (conductance3 + g[l]), Parallel4, i, j, k, l);
          }
        }
      }
    }
  }
  std::vector<std::vector<TNetworkResult>> results;
  for (const TBest& each : best) results.push_back(each.Ranked(parts));
  return results;
}

}  // namespace kelvaro
