/*
 * Enumerates resistor networks exhaustively and works out the results a query should give,
 * favouring plain exact arithmetic over speed. ReferenceNetworkList writes each choice of parts in
 * one canonical form and values it twice, as a rounded TExtended total and as a rational.
 * ReferenceRanking then sorts by rational distance from the target, and ReferenceSelection
 * filters, drops dominated networks, cuts and reorders. The later steps rely on the ranking order
 * they receive, so a ranking must come from the same target as the query it is used with. The
 * functions share no state.
 */
#include "network_search_reference.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace kelvaro {

namespace {

TExtended X(double value) { return TExtended::FromDouble(value); }

// The grouping in each case is part of the result: where additions round, (a + b) + c and a + (b +
// c) can differ in the last bit, so regrouping a sum may change the stored total.
double ReferenceTotal(const TNetwork& network, std::span<const TPart> parts) {
  const TExtended one = X(1.0);
  std::array<TExtended, 4> p{};
  for (int i = 0; i < PartCount(network.Topology); ++i) {
    p[static_cast<std::size_t>(i)] = X(parts[network.Parts[static_cast<std::size_t>(i)]].Value);
  }
  // Takes conductances, not resistances, and returns a resistance: 3 and 6 ohms go in as 1/3 and
  // 1/6 and come out as 2.
  const auto parallel = [&](TExtended a, TExtended b) { return one / (a + b); };
  const auto g = [&](std::size_t i) { return one / p[i]; };
  TExtended total = p[0];
  switch (network.Topology) {
    case TTopology::Single:
      total = p[0];
      break;
    case TTopology::Series2:
      total = p[0] + p[1];
      break;
    case TTopology::Parallel2:
      total = parallel(g(0), g(1));
      break;
    case TTopology::Series3:
      total = (p[0] + p[1]) + p[2];
      break;
    case TTopology::Parallel3:
      total = one / ((g(0) + g(1)) + g(2));
      break;
    case TTopology::ParallelThenSeries:
      total = parallel(g(0), g(1)) + p[2];
      break;
    case TTopology::SeriesThenParallel:
      // The series pair is summed as resistance and inverted to join the third part's conductance:
      // 10, 20 and 30 give 1 / (1/30 + 1/30) = 15.
      total = parallel(one / (p[0] + p[1]), g(2));
      break;
    case TTopology::Series4:
      total = ((p[0] + p[1]) + p[2]) + p[3];
      break;
    case TTopology::Parallel4:
      total = one / (((g(0) + g(1)) + g(2)) + g(3));
      break;
    case TTopology::ParallelPairThenSeries:
      total = (parallel(g(0), g(1)) + p[2]) + p[3];
      break;
    case TTopology::SeriesPairThenParallel:
      total = one / ((one / (p[0] + p[1]) + g(2)) + g(3));
      break;
    case TTopology::Parallel3ThenSeries:
      total = one / ((g(0) + g(1)) + g(2)) + p[3];
      break;
    case TTopology::Series3ThenParallel:
      total = parallel(one / ((p[0] + p[1]) + p[2]), g(3));
      break;
    case TTopology::ParallelPairsInSeries:
      total = parallel(g(0), g(1)) + parallel(g(2), g(3));
      break;
    case TTopology::SeriesPairsInParallel:
      total = parallel(one / (p[0] + p[1]), one / (p[2] + p[3]));
      break;
    case TTopology::SeriesThenParallelThenSeries:
      total = parallel(one / (p[0] + p[1]), g(2)) + p[3];
      break;
    case TTopology::ParallelThenSeriesThenParallel:
      // Works from the inside out: 20, 20, 10 and 20 give 10 for the pair, 20 with the series
      // part, and 10 after the last parallel part.
      total = parallel(one / (parallel(g(0), g(1)) + p[2]), g(3));
      break;
  }
  return total.RoundToDouble();
}

// The one way of writing a network of these parts (indices into ascending values, as many as
// the topology takes), chosen in this order.
TNetwork InEvaluationOrder(TTopology topology, const std::array<TPartIndex, 4>& chosen) {
  // Positions past the topology's count stay zero, so two spellings of one network compare equal
  // as whole arrays in ReferenceNetworkList's set.
  TNetwork network{topology, {}};
  auto& parts = network.Parts;
  const int count = PartCount(topology);
  std::copy(chosen.begin(), chosen.begin() + count, parts.begin());
  // Ascending parts from..to - 1, by exchanges (at most four parts).
  const auto sort = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      for (std::size_t j = i + 1; j < to; ++j) {
        if (parts[j] < parts[i]) std::swap(parts[i], parts[j]);
      }
    }
  };
  // Only positions that can be exchanged without changing the circuit are sorted. Sorting more
  // would merge different networks; sorting less would list one network several times.
  switch (topology) {
    case TTopology::Single:
      break;
    case TTopology::Series2:
    case TTopology::Parallel2:
    case TTopology::Series3:
    case TTopology::Parallel3:
    case TTopology::Series4:
    case TTopology::Parallel4:
      sort(0, static_cast<std::size_t>(count));
      break;
    case TTopology::ParallelThenSeries:
    case TTopology::SeriesThenParallel:
    case TTopology::SeriesThenParallelThenSeries:
    case TTopology::ParallelThenSeriesThenParallel:
      // The later positions have roles of their own: (10 + 20) || 30 is 15, but (10 + 30) || 20 is
      // about 13.3, so they stay as chosen.
      sort(0, 2);
      break;
    case TTopology::ParallelPairThenSeries:
    case TTopology::SeriesPairThenParallel:
      // The last two parts join the first pair in the same way, both in series or both in
      // parallel, so they may be exchanged with each other but not with the pair.
      sort(0, 2);
      sort(2, 4);
      break;
    case TTopology::Parallel3ThenSeries:
    case TTopology::Series3ThenParallel:
      sort(0, 3);
      break;
    case TTopology::ParallelPairsInSeries:
    case TTopology::SeriesPairsInParallel:
      sort(0, 2);
      sort(2, 4);
      // Each pair is already ascending here, so comparing them as pairs settles which comes first.
      // Both parts move together: (2, 5), (1, 7) becomes (1, 7), (2, 5).
      if (std::pair(parts[2], parts[3]) < std::pair(parts[0], parts[1])) {
        std::swap(parts[0], parts[2]);
        std::swap(parts[1], parts[3]);
      }
      break;
  }
  return network;
}

bool UsesPermit(const TNetwork& network, std::span<const TPart> parts) {
  // Counts uses over the whole network, wherever the part sits. A part with MaxUses 0 is refused
  // at its first use, since an entry here is at least 1.
  std::map<TPartIndex, std::uint32_t> used;
  for (int i = 0; i < PartCount(network.Topology); ++i)
    ++used[network.Parts[static_cast<std::size_t>(i)]];
  return std::all_of(used.begin(), used.end(),
                     [&](const auto& entry) { return entry.second <= parts[entry.first].MaxUses; });
}

// The power must not be negative, because the cast to unsigned would turn it into a huge one.
// ShortestRational negates a negative exponent before calling.
TBigInteger TenTo(long long power) {
  return boost::multiprecision::pow(TBigInteger(10), static_cast<unsigned>(power));
}

TRational Absolute(const TRational& value) {
  return value.Numerator < 0 ? TRational{-value.Numerator, value.Denominator} : value;
}

}  // namespace

std::vector<TReferenceNetwork> ReferenceNetworkList(std::span<const TPart> parts, int maxResistors,
                                                    TConnections connections) {
  const auto count = static_cast<TPartIndex>(parts.size());
  std::set<std::pair<TTopology, std::array<TPartIndex, MaxNetworkParts>>> seen;
  std::vector<TReferenceNetwork> networks;
  for (const TTopology topology : Topologies) {
    if (!TopologyAllowed(topology, maxResistors, connections)) continue;
    const int partCount = PartCount(topology);
    // Every ordered choice of partCount parts, as the digits of a number in base count.
    std::size_t choices = 1;
    // With an empty part list this product is 0, so the loop below does not run and nothing is
    // divided by a zero count.
    for (int i = 0; i < partCount; ++i) choices *= count;
    for (std::size_t choice = 0; choice < choices; ++choice) {
      std::array<TPartIndex, 4> chosen{};
      std::size_t rest = choice;
      for (int i = 0; i < partCount; ++i) {
        // Lowest digit first: with 3 values, choice 5 gives indices 2 and then 1.
        chosen[static_cast<std::size_t>(i)] = static_cast<TPartIndex>(rest % count);
        rest /= count;
      }
      const TNetwork network = InEvaluationOrder(topology, chosen);
      if (!UsesPermit(network, parts)) continue;
      // For a series pair the choices (0, 1) and (1, 0) both arrive as (0, 1); the second
      // insertion fails and is skipped.
      if (!seen.insert({network.Topology, network.Parts}).second) continue;
      std::array<TRational, MaxNetworkParts> values;
      for (int i = 0; i < PartCount(topology); ++i) {
        const auto at = static_cast<std::size_t>(i);
        values[at] = ShortestRational(parts[network.Parts[at]].Value);
      }
      networks.push_back(
          {network, ReferenceTotal(network, parts), ReferenceNetworkValue(topology, values)});
    }
  }
  return networks;
}

TRational ShortestRational(double value) {
  // Without a precision, to_chars writes the fewest digits that read back as the same double, at
  // most 17 and an exponent, so 64 characters are ample.
  char text[64];
  const auto written =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
  const std::string scientific(text, written.ptr);
  // [-]d[.ddd]e[+-]xx
  const std::size_t e = scientific.find('e');
  std::string digits;
  for (const char c : scientific.substr(0, e)) {
    if (c >= '0' && c <= '9') digits += c;
  }
  // The digits are read as an integer, so the exponent drops by the number of digits after the
  // point. 4700 is 4.7e+03, giving 47 and 3 - 2 + 1 = 2; 0.47 is 4.7e-01, giving 47 and -2.
  const long long exponent =
      std::stoll(scientific.substr(e + 1)) - static_cast<long long>(digits.size()) + 1;
  TBigInteger significand(digits);
  if (scientific[0] == '-') significand = -significand;
  if (exponent >= 0) return Rational(significand * TenTo(exponent), 1);
  return Rational(significand, TenTo(-exponent));
}

double NearestDoubleOfRational(const TRational& value) {
  // Zero has no highest set bit, so it must leave before msb is asked for one.
  if (value.Numerator == 0) return 0.0;
  const TBigInteger p = boost::multiprecision::abs(value.Numerator);
  const TBigInteger& q = value.Denominator;
  // n / d = p 2^k / q, with k chosen so that the quotient lies in [2^52, 2^53), at most 1074
  // (below that the double is subnormal, its quantum 2^-1074).
  const auto quotientAt = [&](long long k, TBigInteger& n, TBigInteger& d) {
    n = k >= 0 ? TBigInteger(p << static_cast<unsigned>(k)) : p;
    d = k >= 0 ? q : TBigInteger(q << static_cast<unsigned>(-k));
    return TBigInteger(n / d);
  };
  // The bit lengths fix p / q only to within a factor of two either way, so this k puts the
  // quotient between 2^51 and 2^53 and one increment is enough. For 1/3, k starts at 53, where
  // 2^53 / 3 is below 2^52, and becomes 54.
  long long k = 52 - (static_cast<long long>(boost::multiprecision::msb(p)) -
                      static_cast<long long>(boost::multiprecision::msb(q)));
  TBigInteger n;
  TBigInteger d;
  if (quotientAt(k, n, d) < (TBigInteger(1) << 52)) ++k;
  // Without the cap, a subnormal result would be rounded here to 53 bits and again by ldexp, and
  // two roundings can miss the nearest double.
  if (k > 1074) k = 1074;
  TBigInteger quotient = quotientAt(k, n, d);
  const TBigInteger twiceRemainder = 2 * (n - quotient * d);
  // Rounds up past the midpoint, and at the midpoint only from an odd quotient, which gives ties
  // to even. A quotient carried up to 2^53 still converts to double exactly.
  if (twiceRemainder > d || (twiceRemainder == d && boost::multiprecision::bit_test(quotient, 0)))
    ++quotient;
  const double magnitude = std::ldexp(quotient.convert_to<double>(), static_cast<int>(-k));
  return value.Numerator < 0 ? -magnitude : magnitude;
}

std::vector<TReferenceResult> ReferenceRanking(const std::vector<TReferenceNetwork>& networks,
                                               const TRational& target) {
  std::vector<TReferenceResult> ranking;
  const TRational hundred{100, 1};
  for (const TReferenceNetwork& network : networks) {
    const double total = NearestDoubleOfRational(network.Value);
    // The percentage is formed exactly and rounded once, at the end. It is signed: 100 for a
    // target of 150 gives about -33.3. The target must not be zero.
    const double error = NearestDoubleOfRational((network.Value - target) / target * hundred);
    if (!std::isfinite(error)) continue;
    // Exactness is equality of rationals, so a network whose total merely rounds to the target's
    // double is not marked exact.
    ranking.push_back({{network.Network, total, error, network.Value == target},
                       network.Value,
                       Absolute(network.Value - target)});
  }
  // Ranking compares exact distances, not the rounded errors, which could tie falsely. Topology
  // and then parts break true ties; as the list holds each network once, no two entries compare
  // equal and the unstable sort has only one possible outcome.
  std::sort(ranking.begin(), ranking.end(),
            [&](const TReferenceResult& a, const TReferenceResult& b) {
              const auto order = a.Distance <=> b.Distance;
              if (order != 0) return order < 0;
              return std::tuple(a.Result.Network.Topology, a.Result.Network.Parts) <
                     std::tuple(b.Result.Network.Topology, b.Result.Network.Parts);
            });
  return ranking;
}

TRational ReferenceTarget(const TNetworkQuery& query) {
  return query.ExactTarget ? RationalOf(*query.ExactTarget) : ShortestRational(query.Target);
}

// How many distinct new values a network uses.
std::uint32_t NewValues(const TNetwork& network, std::span<const TPart> parts) {
  std::vector<TPartIndex> values;
  for (int i = 0; i < PartCount(network.Topology); ++i) {
    const TPartIndex part = network.Parts[static_cast<std::size_t>(i)];
    if (parts[part].New && std::ranges::find(values, part) == values.end()) values.push_back(part);
  }
  return static_cast<std::uint32_t>(values.size());
}

// Works in two passes: first the nearest distance for each multiset of parts in the list, then a
// lookup of each network's smaller multisets. A network that is itself dominated still counts in
// the first pass, which changes nothing, since whatever dominates it also dominates what it does.
std::vector<TReferenceResult> ReferenceUndominated(
    const std::vector<TReferenceResult>& listed,
    const std::function<TRational(const TReferenceResult&)>& distance) {
  using TMultiset = std::map<TPartIndex, int>;  // each value's count
  const auto multisetOf = [](const TNetwork& network) {
    TMultiset parts;
    for (int k = 0; k < PartCount(network.Topology); ++k)
      ++parts[network.Parts[static_cast<std::size_t>(k)]];
    return parts;
  };
  // A multiset as its values ascending, each as often as it is counted, past them the largest
  // index: one word to compare.
  using TKey = std::array<TPartIndex, MaxNetworkParts>;
  const auto keyOf = [](const TMultiset& parts) {
    TKey key;
    // The padding keeps different sizes apart: filled with zeros, one use of index 0 and two uses
    // of it would give the same key.
    key.fill(std::numeric_limits<TPartIndex>::max());
    std::size_t at = 0;
    for (const auto& [part, count] : parts)
      for (int k = 0; k < count; ++k) key[at++] = part;
    return key;
  };
  // The nearest distance of each multiset's networks.
  std::map<TKey, TRational> nearest;
  std::vector<TRational> distances;
  for (const TReferenceResult& result : listed) {
    distances.push_back(distance(result));
    const TKey parts = keyOf(multisetOf(result.Result.Network));
    const auto found = nearest.find(parts);
    if (found == nearest.end()) {
      nearest.emplace(parts, distances.back());
    } else if (distances.back() < found->second) {
      found->second = distances.back();
    }
  }
  std::vector<TReferenceResult> kept;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const TMultiset parts = multisetOf(listed[i].Result.Network);
    const std::vector<std::pair<TPartIndex, int>> have(parts.begin(), parts.end());
    // Every count of each value from 0 to its own, as the digits of a mixed-radix counter.
    std::vector<int> take(have.size(), 0);
    bool dominated = false;
    while (!dominated) {
      // Full digits wrap to 0 and the next one is raised. For counts 2 and 1 the steps are (1,0),
      // (2,0), (0,1), (1,1), (2,1); then every digit wraps and the loop ends. The empty choice is
      // never looked up, as a digit is raised first.
      std::size_t digit = 0;
      while (digit < take.size() && take[digit] == have[digit].second) take[digit++] = 0;
      if (digit == take.size()) break;
      ++take[digit];
      TMultiset smaller;
      for (std::size_t k = 0; k < have.size(); ++k)
        if (take[k] > 0) smaller[have[k].first] = take[k];
      // The full multiset is in the map with a distance no larger than this network's own, so
      // looking it up would drop every network.
      if (smaller == parts) continue;
      const auto found = nearest.find(keyOf(smaller));
      // A tie counts as dominated: (100 || 100) + 50 goes when 100 alone is listed for a target of
      // 100. 50 + 50 stays, because 100 is not among its parts.
      dominated = found != nearest.end() && !(distances[i] < found->second);
    }
    if (!dominated) kept.push_back(listed[i]);
  }
  return kept;
}

std::vector<TReferenceResult> ReferenceAdmitted(const std::vector<TReferenceResult>& ranking,
                                                const TNetworkQuery& query) {
  const TRational target = ReferenceTarget(query);
  TRational lower;
  TRational upper;
  if (query.Window && query.TolerancePercent) {
    // A percentage rebuilds the bounds exactly from the target and leaves the window's own doubles
    // unused: 12.5 % of 100 gives 87.5 to 112.5.
    const TRational halfWidth = target * RationalOf(*query.TolerancePercent) / TRational{100, 1};
    lower = target - halfWidth;
    upper = target + halfWidth;
  } else if (query.Window) {
    lower = ShortestRational(query.Window->Lower);
    upper = ShortestRational(query.Window->Upper);
  }
  std::vector<TReferenceResult> admitted;
  for (const TReferenceResult& ranked : ranking) {
    // Both bounds are inside, and the exact value is tested rather than the rounded total, so
    // rounding cannot move a network across a bound.
    if (query.Window && !(lower <= ranked.Value && ranked.Value <= upper)) continue;
    if (NewValues(ranked.Result.Network, query.Parts) > query.MaxNew) continue;
    admitted.push_back(ranked);
  }
  return admitted;
}

std::vector<TNetworkResult> ReferenceSelection(const std::vector<TReferenceResult>& ranking,
                                               const TNetworkQuery& query) {
  // Admission comes before dominance, so a smaller network that the window or MaxNew shuts out
  // cannot remove one that they let in.
  std::vector<TReferenceResult> admitted = ReferenceAdmitted(ranking, query);
  if (!query.ListDominated) {
    admitted = ReferenceUndominated(admitted,
                                    [](const TReferenceResult& result) { return result.Distance; });
  }
  std::vector<std::uint32_t> counts;  // beside each, its new values
  for (const TReferenceResult& result : admitted)
    counts.push_back(NewValues(result.Result.Network, query.Parts));
  // By new values first, the ranking kept among equal counts.
  std::vector<TReferenceResult> chosen;
  if (query.Order == TNetworkOrder::New) {
    // One sweep per count, starting from 0, takes each network once and keeps the ranking within a
    // count. It ends when all are taken, and an empty list makes no sweep.
    for (std::uint32_t count = 0; chosen.size() < admitted.size(); ++count) {
      for (std::size_t i = 0; i < admitted.size(); ++i)
        if (counts[i] == count) chosen.push_back(admitted[i]);
    }
  } else {
    chosen = std::move(admitted);
  }
  // The cut comes before the ordering by value, so the limit keeps the networks nearest the target
  // and not those of smallest value. A limit of 0 cuts nothing.
  if (query.Limit > 0 && chosen.size() > query.Limit) chosen.resize(query.Limit);
  if (query.Order == TNetworkOrder::Value) {
    // Stability matters here: networks of equal value stay in ranking order, by topology and then
    // parts.
    std::stable_sort(
        chosen.begin(), chosen.end(),
        [](const TReferenceResult& a, const TReferenceResult& b) { return a.Value < b.Value; });
  }
  std::vector<TNetworkResult> results;
  for (const TReferenceResult& result : chosen) results.push_back(result.Result);
  return results;
}

std::vector<TNetworkResult> ReferenceNetworks(const TNetworkQuery& query) {
  return ReferenceSelection(
      ReferenceRanking(ReferenceNetworkList(query.Parts, query.MaxResistors, query.Connections),
                       ReferenceTarget(query)),
      query);
}

std::vector<std::size_t> ListingPassBudgets(std::size_t limit) {
  if (limit != 0) return {DefaultPassEntries};
  return {DefaultPassEntries, 5};
}

}  // namespace kelvaro
