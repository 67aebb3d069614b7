#include "listing/find_listing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "listing/query_input.h"
#include "listing/tolerance_option.h"
#include "notation/exact_expansion.h"
#include "notation/notation_decimal.h"

namespace kelvaro {
namespace {

// The columns of each listing, one with and one without the new column.
constexpr TColumn TotalColumn{"total", TValueKind::Number, false, {}, TTableForm::Total};
constexpr TColumn ErrorColumn{
    "error_percent", TValueKind::Number, false, {}, TTableForm::SignedPercent};
constexpr TColumn ExactColumn{"exact", TValueKind::Boolean, true};
constexpr TColumn TopologyColumn{"topology", TValueKind::Text};
constexpr TColumn NetworkColumn{"network", TValueKind::Text};
constexpr TColumn SeriesColumn{"series", TValueKind::Text};
constexpr TColumn NewColumn{"new", TValueKind::Number};
constexpr TColumn R1Column{"r1", TValueKind::Number, false, "parts", TTableForm::AsWritten};
constexpr TColumn R2Column{"r2", TValueKind::Number, false, "parts", TTableForm::AsWritten};
constexpr TColumn R3Column{"r3", TValueKind::Number, false, "parts", TTableForm::AsWritten};
constexpr TColumn R4Column{"r4", TValueKind::Number, false, "parts", TTableForm::AsWritten};
constexpr TColumn TotalMinColumn{"total_min", TValueKind::Number, false, {}, TTableForm::Lower};
constexpr TColumn TotalMaxColumn{"total_max", TValueKind::Number, false, {}, TTableForm::Upper};
constexpr TColumn WorstColumn{"worst_percent", TValueKind::Number, false, {}, TTableForm::Percent};
constexpr std::array<TColumn, 13> FindColumns = {
    TotalColumn, ErrorColumn, ExactColumn, TopologyColumn, NetworkColumn,  SeriesColumn, R1Column,
    R2Column,    R3Column,    R4Column,    TotalMinColumn, TotalMaxColumn, WorstColumn};
constexpr auto FindColumnsWithNew = WithColumnAfter(FindColumns, SeriesColumn.Name, NewColumn);

double TargetOf(const TFindRequest& request) {
  return ReadInput(TQueryInput::Target, [&] { return ResistanceFromText(request.TargetText); });
}

std::optional<TToleranceWindow> WindowOf(const TFindRequest& request, double target) {
  if (request.Limit == 0 && !request.ToleranceText) {
    throw EInputError(TQueryInput::Limit, std::string(FindWholeWindowMessage));
  }
  if (request.WorstCase && !request.ToleranceText) {
    throw EInputError(TQueryInput::Tolerance, std::string(WorstCaseWindowMessage));
  }
  return ToleranceWindowFromText(request.ToleranceText, target, request.TargetText);
}

TPartCorners CornersOf(const TFindRequest& request, const TPartList& parts) {
  // A search that ranks or keeps networks by their bounds evaluates many: their parts' corners
  // are formed once.
  const bool formed = request.Order == TNetworkOrder::Worst || request.WorstCase;
  TPartCorners corners(parts.Parts, parts.Tolerances,
                       TExactFraction(ExactResistanceFromText(request.TargetText)), formed);
  if (!corners.AllKnown()) {
    if (request.Order == TNetworkOrder::Worst)
      throw Exception(UnknownToleranceMessage("--sort worst", parts));
    if (request.WorstCase) throw Exception(UnknownToleranceMessage("--worst-case", parts));
  }
  return corners;
}

std::optional<TExactWindow> WorstCaseWindowOf(const TFindRequest& request,
                                              const TPartCorners& corners) {
  if (!request.WorstCase) return std::nullopt;
  return TExactWindow(corners.Target(), ExactPercentFromText(*request.ToleranceText));
}

// The tolerance as typed, once WindowOf has accepted it.
std::optional<TExactDecimal> ExactToleranceOf(const TFindRequest& request) {
  if (!request.ToleranceText) return std::nullopt;
  return ExactPercentFromText(*request.ToleranceText);
}

// What the reach of the parts is said of: "three parts from 1..10M", "two parts in series from
// drawer.txt".
std::string ReachMakers(const TFindRequest& request) {
  std::string words = PartCountWords(request.Resistors);
  if (request.Resistors > 1 && request.Connections == TConnections::Series) words += " in series";
  if (request.Resistors > 1 && request.Connections == TConnections::Parallel)
    words += " in parallel";
  return words + " from " + PartSourceWords(request.Parts);
}

}  // namespace

TFindListing::TFindListing(const TFindRequest& request)
    : Target(TargetOf(request)),
      Window(WindowOf(request, Target)),
      PartList(ChooseParts(request.Parts)),
      Labels(PartList.Parts, PartList.PartSeries, request.Units),
      Corners(CornersOf(request, PartList)),
      WorstCaseWindow(WorstCaseWindowOf(request, Corners)),
      Series(PartList),
      SearchQuery{
          .Parts = PartList.Parts,
          .MaxResistors = request.Resistors,
          .Connections = request.Connections,
          .Target = Target,
          .Window = Window,
          .Limit = request.Limit,
          .Order = request.Order,
          .Corners = &Corners,
          .WorstCaseWindow = WorstCaseWindow ? &*WorstCaseWindow : nullptr,
          .ExactTarget = ExactResistanceFromText(request.TargetText),
          .TolerancePercent = ExactToleranceOf(request),
          .MaxNew = PartList.MaxNew,
          .ListDominated = request.ListDominated,
      },
      Reach{request.TargetText, Target, ReachMakers(request)} {
  if (request.Order == TNetworkOrder::New && !CountsNew())
    throw Exception(std::string(NewPartsMessage));
}

std::span<const TColumn> TFindListing::Columns(bool countsNew) {
  if (countsNew) return FindColumnsWithNew;
  return FindColumns;
}

void TFindListing::CheckColumns(std::uint64_t found) const {
  if (SearchQuery.Limit == 0 || found >= SearchQuery.Limit || PartList.Parts.empty()) {
    return;
  }
  // No network at all: even the least a network can be (the least part, all of them in
  // parallel) lies beyond the double range's error from a tiny target.
  const double leastTotal = PartList.Parts.front().Value / SearchQuery.MaxResistors;
  if (found == 0 && !Window && !std::isfinite(ErrorPercent(leastTotal, Target))) {
    throw Exception("no network comes within the range of doubles of " + Reach.TargetText + ": " +
                    Reach.Makers + " make nothing less than " + ShortestText(leastTotal) +
                    ", more than " + ShortestText(std::numeric_limits<double>::max()) +
                    " % above it");
  }
  // The error grows with the total beyond the target; below it, it stays above -100 %.
  const double greatestTotal = PartList.Parts.back().Value * SearchQuery.MaxResistors;
  if (std::isfinite(ErrorPercent(greatestTotal, Target))) return;
  throw Exception("the error_percent column would leave the range of doubles: networks up to " +
                  ShortestText(greatestTotal) + " ohms lie more than " +
                  ShortestText(std::numeric_limits<double>::max()) + " % from the target " +
                  ShortestText(Target) + "; choose a narrower --range or ask for fewer networks");
}

std::optional<std::string> TFindListing::PoorAnswerWarning(const TListingSummary& summary) const {
  std::optional<double> nearest = summary.NearestErrorPercent;
  if (Window) {
    if (summary.Listed > 0) return std::nullopt;
  } else {
    if (nearest && !(std::fabs(*nearest) > PoorAnswerPercent)) return std::nullopt;
    // Ranked by worst percent or by new values, the nearest network need not be listed.
    if (SearchQuery.Order == TNetworkOrder::Worst || SearchQuery.Order == TNetworkOrder::New) {
      nearest = NearestErrorPercent(SearchQuery);
      if (nearest && !(std::fabs(*nearest) > PoorAnswerPercent)) return std::nullopt;
    }
  }
  const std::optional<TReach> reach = NetworkReach(SearchQuery);
  if (!reach) return std::nullopt;
  return PoorAnswerText(Reach, *reach, Window ? std::nullopt : nearest);
}

std::string TFindListing::NetworkText(const TNetworkResult& result) const {
  std::string text;
  AppendNetworkText(text, result.Network.Topology, LabelsOf(result.Network, Labels.Get()));
  return text;
}

std::string TFindListing::Details(const TNetworkResult& result) const {
  std::string text = "total " + ExactExpansionText(result.Total) + " \u03A9";
  if (Window) {
    text += "\nwindow " + ShortestText(Window->Lower) + " .. " + ShortestText(Window->Upper) +
            " \u03A9";
  }
  text += "\nerror " + ShortestText(result.ErrorPercent) + " %";
  return text;
}

TListingSummary WriteFindListing(const TFindListing& listing, TFormat format, TTextOutput& output,
                                 const TSearchHooks& hooks) {
  // A table says whether more networks exist than it lists: a search for one more than the limit
  // finds one more. In an order that ranks them (by error, worst percent or new values) the N
  // best are the first N of the N + 1 best, so that search lists the table; by value they are
  // not, and the N + 1 best are counted by a second search.
  const std::size_t limit = listing.Query().Limit;
  const bool countsMore =
      format == TFormat::Table && limit != 0 && limit < std::numeric_limits<std::size_t>::max();
  const bool listsFromMore = countsMore && listing.Query().Order != TNetworkOrder::Value;
  TNetworkQuery query = listing.Query();
  if (listsFromMore) ++query.Limit;
  TTableFacts table{{{"total", query.Target}}, "network", "networks"};
  TListingSummary summary;
  const auto body = [&](auto& writer) {
    TFindRecords records(listing);
    // The N best are all found before the first is handed over: their count is checked then;
    // every network of a whole window lies within the tolerance.
    TSearchHooks checked = hooks;
    if (limit != 0) {
      checked.Found = [&](std::uint64_t found) {
        listing.CheckColumns(std::min<std::uint64_t>(found, limit));
        if (hooks.Found) hooks.Found(found);
      };
    }
    FindNetworks(
        query,
        [&](const TNetworkResult& result) {
          if (summary.Listed == limit && limit != 0) {
            table.MoreExist = true;
            return;
          }
          summary.Add(result.ErrorPercent);
          records.Write(writer, result);
        },
        checked);
    if (countsMore && !listsFromMore && summary.Listed == limit) {
      TNetworkQuery more = listing.Query();
      more.Order = TNetworkOrder::Error;
      ++more.Limit;
      TSearchHooks counted = hooks;
      counted.Found = [&](std::uint64_t found) { table.MoreExist = found > limit; };
      FindNetworks(
          more, [](const TNetworkResult&) {}, counted);
    }
  };
  WriteListing(format, output, listing.Columns(), body, table);
  return summary;
}

}  // namespace kelvaro
