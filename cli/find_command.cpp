#include "find_command.h"

#include <array>

#include "error_percent_text.h"
#include "network_text.h"
#include "output_format.h"
#include "part_list.h"
#include "resistance_text.h"
#include "shortest_text.h"
#include "tolerance_option.h"

namespace kelvaro::cli {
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

// The series column of a stock list's networks.
constexpr std::string_view StockSeriesText = "stock";

}  // namespace

void RunFindCommand(const TFindOptions& options, TCheckedOutput& output) {
  const double target = ResistanceFromText(options.TargetText);
  const std::optional<TToleranceWindow> window =
      ToleranceWindowFromText(options.ToleranceText, target, options.TargetText);
  const TPartList partList = ChooseParts(options.Parts);
  const TPartLabels labels(partList.Parts, partList.Series, options.Listing.Units);

  const TNetworkQuery query{
      .Parts = partList.Parts,
      .MaxResistors = options.Resistors,
      .Connections = options.Connections,
      .Target = target,
      .Window = window,
      .Limit = options.Listing.Limit,
      .Order = options.Order,
  };
  WriteListing(options.Listing.Format, output, FindColumns, [&](auto& writer) {
    FindNetworks(query, [&](const TNetworkResult& result) {
      const TTopology topology = result.Network.Topology;
      const TNetworkLabels parts = LabelsOf(result.Network, labels);
      AppendShortestText(writer.BeginField(), result.Total);
      writer.EndField();
      AppendErrorPercentText(writer.BeginField(), result.ErrorPercent);
      writer.EndField();
      WriteField(writer, result.Exact ? "true" : "false");
      WriteField(writer, TopologyText(topology));
      AppendNetworkText(writer.BeginField(), topology, parts);
      writer.EndField();
      WriteField(writer,
                 partList.Series ? SeriesName(NetworkSeries(topology, parts)) : StockSeriesText);
      for (const TPartLabel* part : parts)
        WriteField(writer, part ? std::string_view(part->Plain) : "");
      writer.EndRecord();
    });
  });
}

}  // namespace kelvaro::cli
