#pragma once

// The reach of a query's parts: the least and the greatest total its networks can take, or the
// least and the greatest ratio its dividers can, found by the search itself (the nearest network
// to a target below or above every one), so that every rule of the query holds (counts, the
// connections, the impedance bounds, new values). And the warning a listing gives when its
// nearest answer is poor: more than PoorAnswerPercent from the target, which names the reach.
//
//   0.1 is below what three parts from 1..10M can make: 0.333
//   1G is above what two parts from 1..10M can make: 20000000
//   no network is within 1 % of 1500 (the nearest is 31.82 % off); one part from 1..10M can make
//   1 .. 10000000

#include <optional>
#include <string>
#include <string_view>

#include "listing/part_options.h"
#include "search/divider_search.h"
#include "search/network_search.h"

namespace kelvaro {

// An answer farther than this from its target, in percent, is worth a warning.
inline constexpr double PoorAnswerPercent = 1.0;

struct TReach {
  double Least = 0.0;
  double Greatest = 0.0;
};

// The least and greatest totals of the query's networks, ignoring its window, limit and order;
// none when it has none. Two searches for the one nearest network.
std::optional<TReach> NetworkReach(const TNetworkQuery& query);
// The least and greatest ratios of the query's pairs, likewise.
std::optional<TReach> DividerReach(const TDividerQuery& query);

// What a target is, for the words of a warning: its text as typed, its value, and what the reach
// is said of ("three parts from 1..10M", "legs of one part from 1..10M with r1 + r2 in 1k..1M").
struct TReachWords {
  std::string TargetText;
  double Target = 0.0;
  std::string Makers;
  std::string_view What = "network";  // the nearest answer's name: "network", "pair"
};

// The warning for a target outside the reach ("... is below what ... can make: least"), or, with
// `nearestError` (percent, signed) beyond PoorAnswerPercent, for one inside it; none when the
// answer is not poor. The numbers of the reach are rounded to nearest: beyond it with the digits
// (three at least) that keep them beyond the target, within it to six.
std::optional<std::string> PoorAnswerText(const TReachWords& words, const TReach& reach,
                                          std::optional<double> nearestError);

// Where the parts come from, for the words of a warning: the range of a series ("1..10M"), a stock
// file ("drawer.txt", "standard input"), or both ("drawer.txt and 1..10M").
std::string PartSourceWords(const TPartOptions& parts);

// "one part" .. "four parts": the count words of a warning.
std::string PartCountWords(int parts);

// The error in percent of the query's nearest network in its window (none: the window holds
// none), whatever the query's order and limit: one search for one network.
std::optional<double> NearestErrorPercent(const TNetworkQuery& query);

}  // namespace kelvaro
