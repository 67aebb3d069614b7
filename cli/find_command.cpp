#include "find_command.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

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

// The text of a number, formatted again only when the number differs from the last one: in a
// listing by error, networks of equal totals (and so equal errors) often follow each other.
class TRepeatedNumber {
 public:
  using TWriter = void (*)(std::string&, double);
  explicit TRepeatedNumber(TWriter writer) : Writer(writer) {}

  std::string_view Text(double value) {
    if (Written.empty() || std::bit_cast<std::uint64_t>(value) != LastBits) {
      Written.clear();
      Writer(Written, value);
      LastBits = std::bit_cast<std::uint64_t>(value);
    }
    return Written;
  }

 private:
  TWriter Writer;
  std::uint64_t LastBits = 0;
  std::string Written;
};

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
    TRepeatedNumber total(AppendShortestText);
    TRepeatedNumber error(AppendErrorPercentText);
    FindNetworks(query, [&](const TNetworkResult& result) {
      const TTopology topology = result.Network.Topology;
      const TNetworkLabels parts = LabelsOf(result.Network, labels);
      WriteField(writer, total.Text(result.Total));
      WriteField(writer, error.Text(result.ErrorPercent));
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
