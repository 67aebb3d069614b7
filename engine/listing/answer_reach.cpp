#include "listing/answer_reach.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "listing/option_defaults.h"
#include "listing/table_numbers.h"
#include "notation/error_percent_text.h"

namespace kelvaro {
namespace {

// Below every total a network can take (a part over four in parallel is the least), and above
// every one (four in series): the nearest network to each is the least or the greatest.
constexpr double BelowEveryNetwork = 1.0 / 8.0;
constexpr double AboveEveryNetwork = 8.0;

std::optional<double> NearestTotal(TNetworkQuery query, double target) {
  query.Target = target;
  query.ExactTarget.reset();
  query.Window.reset();
  query.TolerancePercent.reset();
  query.WorstCaseWindow = nullptr;
  query.Corners = nullptr;
  query.Limit = 1;
  query.Order = TNetworkOrder::Error;
  const std::vector<TNetworkResult> nearest = FindNetworks(query);
  if (nearest.empty()) return std::nullopt;
  return nearest.front().Total;
}

std::optional<double> NearestRatio(TDividerQuery query, double target) {
  query.TargetRatio = target;
  query.ExactTarget.reset();
  query.Window.reset();
  query.TolerancePercent.reset();
  query.Limit = 1;
  query.Order = TDividerOrder::Error;
  std::optional<double> ratio;
  FindDividers(query, [&](const TDividerResult& result) { ratio = result.Ratio; });
  return ratio;
}

// A number of the reach to the fewest digits, at least three, that keep it beyond the target on
// its side: 1/3 is 0.333 beside a target of 0.1, 0.3333 beside 0.3332. Rounded to nearest: a
// reach's double is itself the exact least or greatest rounded once (2k / 2.5k is 0.8, not above).
std::string BeyondText(double value, double target, bool above) {
  constexpr int FewestDigits = 3;
  std::string text = RoundedText(value, FewestDigits);
  for (int digits = FewestDigits + 1; digits <= MostTableDigits; ++digits) {
    const double shown = std::strtod(text.c_str(), nullptr);
    if (above ? shown > target : shown < target) break;
    text = RoundedText(value, digits);
  }
  return text;
}

}  // namespace

std::optional<TReach> NetworkReach(const TNetworkQuery& query) {
  if (query.Parts.empty()) return std::nullopt;
  const std::optional<double> least =
      NearestTotal(query, query.Parts.front().Value * BelowEveryNetwork);
  const std::optional<double> greatest =
      NearestTotal(query, query.Parts.back().Value * AboveEveryNetwork);
  if (!least || !greatest) return std::nullopt;
  return TReach{*least, *greatest};
}

std::optional<TReach> DividerReach(const TDividerQuery& query) {
  if (query.Parts.empty()) return std::nullopt;
  // A ratio is r2 / (r1 + r2): above the least leg over the greatest, below 1.
  const double leastLeg = query.Parts.front().Value / MaxNetworkParts;
  const double greatestLeg = query.Parts.back().Value * MaxNetworkParts;
  const std::optional<double> least =
      NearestRatio(query, leastLeg / (leastLeg + greatestLeg) * BelowEveryNetwork);
  const std::optional<double> greatest = NearestRatio(query, std::nextafter(1.0, 0.0));
  if (!least || !greatest) return std::nullopt;
  return TReach{*least, *greatest};
}

std::optional<std::string> PoorAnswerText(const TReachWords& words, const TReach& reach,
                                          std::optional<double> nearestError) {
  if (words.Target < reach.Least) {
    return words.TargetText + " is below what " + words.Makers +
           " can make: " + BeyondText(reach.Least, words.Target, true);
  }
  if (words.Target > reach.Greatest) {
    return words.TargetText + " is above what " + words.Makers +
           " can make: " + BeyondText(reach.Greatest, words.Target, false);
  }
  if (!nearestError || !(std::fabs(*nearestError) > PoorAnswerPercent)) return std::nullopt;
  return "no " + std::string(words.What) + " is within " + ErrorPercentText(PoorAnswerPercent) +
         " % of " + words.TargetText + " (the nearest is " + ErrorPercentText(*nearestError) +
         " % off); " + words.Makers + " can make " + RoundedText(reach.Least, TableDigits) +
         " .. " + RoundedText(reach.Greatest, TableDigits);
}

std::string PartSourceWords(const TPartOptions& parts) {
  std::string words;
  if (parts.StockFile) words = *parts.StockFile == "-" ? "standard input" : *parts.StockFile;
  if (parts.StockText) words = "the stock list";
  const bool stock = !words.empty();
  if (!stock || parts.Series) {
    if (stock) words += " and ";
    words += parts.Range ? std::string_view(*parts.Range) : DefaultRangeText;
  }
  return words;
}

std::string PartCountWords(int parts) {
  constexpr std::array<std::string_view, MaxNetworkParts> Words = {"one part", "two parts",
                                                                   "three parts", "four parts"};
  return std::string(Words[static_cast<std::size_t>(parts - 1)]);
}

std::optional<double> NearestErrorPercent(const TNetworkQuery& query) {
  TNetworkQuery nearest = query;
  nearest.WorstCaseWindow = nullptr;
  nearest.Corners = nullptr;
  nearest.Limit = 1;
  nearest.Order = TNetworkOrder::Error;
  const std::vector<TNetworkResult> found = FindNetworks(nearest);
  if (found.empty()) return std::nullopt;
  return found.front().ErrorPercent;
}

}  // namespace kelvaro
