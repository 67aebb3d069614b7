#include "listing/find_listing.h"

#include <array>

#include "listing/query_input.h"
#include "listing/tolerance_option.h"
#include "notation/exact_expansion.h"

namespace kelvaro {
namespace {

constexpr std::array<TColumn, 9> FindColumns = {{
    {"total", TValueKind::Number},
    {"error_percent", TValueKind::Number},
    {"exact", TValueKind::Boolean, true},
    {"topology", TValueKind::Text},
    {"network", TValueKind::Text},
    {"series", TValueKind::Text},
    {"r1", TValueKind::Number, false, "parts"},
    {"r2", TValueKind::Number, false, "parts"},
    {"r3", TValueKind::Number, false, "parts"},
}};

double TargetOf(const TFindRequest& request) {
  return ReadInput(TQueryInput::Target, [&] { return ResistanceFromText(request.TargetText); });
}

std::optional<TToleranceWindow> WindowOf(const TFindRequest& request, double target) {
  if (request.Limit == 0 && !request.ToleranceText) {
    throw EInputError(TQueryInput::Limit, std::string(FindWholeWindowMessage));
  }
  return ToleranceWindowFromText(request.ToleranceText, target, request.TargetText);
}

}  // namespace

TFindListing::TFindListing(const TFindRequest& request)
    : Target(TargetOf(request)),
      Window(WindowOf(request, Target)),
      PartList(ChooseParts(request.Parts)),
      Labels(PartList.Parts, PartList.PartSeries, request.Units),
      SearchQuery{
          .Parts = PartList.Parts,
          .MaxResistors = request.Resistors,
          .Connections = request.Connections,
          .Target = Target,
          .Window = Window,
          .Limit = request.Limit,
          .Order = request.Order,
      } {}

std::span<const TColumn> TFindListing::Columns() { return FindColumns; }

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

void WriteFindListing(const TFindListing& listing, TFormat format, TTextOutput& output) {
  WriteListing(format, output, TFindListing::Columns(), [&](auto& writer) {
    TFindRecords records(listing);
    FindNetworks(listing.Query(),
                 [&](const TNetworkResult& result) { records.Write(writer, result); });
  });
}

}  // namespace kelvaro
