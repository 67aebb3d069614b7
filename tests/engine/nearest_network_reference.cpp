#include "nearest_network_reference.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace kelvaro {

namespace {

TExtended X(double value) { return TExtended::FromDouble(value); }

auto RankKey(const TNetworkResult& result) {
  return std::tuple(std::fabs(result.ErrorPercent), result.Network.Topology, result.Network.Parts);
}

// The best `count` networks seen for one target.
class TBest {
 public:
  TBest(double target, std::size_t count) : Target(target), Count(count) {}

  // |error| never decreases as |total - target| grows, so a total farther than the worst kept
  // (by more than the roundings of these differences) cannot enter.
  bool MayEnter(double total) const { return std::fabs(total - Target) <= Reach; }

  void See(double total, TTopology topology, std::array<TPartIndex, MaxNetworkParts> parts) {
    const double error = ((X(total) - X(Target)) / X(Target) * X(100.0)).RoundToDouble();
    if (!std::isfinite(total) || !std::isfinite(error)) return;
    const TNetworkResult result{{topology, parts}, total, error, total == Target};
    const auto at = std::upper_bound(
        Kept.begin(), Kept.end(), result,
        [](const TNetworkResult& a, const TNetworkResult& b) { return RankKey(a) < RankKey(b); });
    if (Kept.size() == Count) {
      if (at == Kept.end()) return;
      Kept.pop_back();
    }
    Kept.insert(at, result);
    if (Kept.size() == Count) Reach = std::fabs(Kept.back().Total - Target) * (1 + 1e-12);
  }

  std::vector<TNetworkResult> Kept;

 private:
  double Target;
  std::size_t Count;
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
  for (TBest& each : best) results.push_back(std::move(each.Kept));
  return results;
}

}  // namespace kelvaro
