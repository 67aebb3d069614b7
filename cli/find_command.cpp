#include "find_command.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "listing/network_text.h"
#include "listing/output_format.h"
#include "listing/part_list.h"
#include "listing/tolerance_option.h"
#include "messages.h"
#include "notation/error_percent_text.h"
#include "notation/resistance_text.h"
#include "notation/round_trip_text.h"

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

// The error texts of a listing, each formatted once for a whole run of errors that share it.
// Rounding to four digits is monotone, so the errors written as one text form an interval: once
// two errors of one sign are seen to give the same text, every error between them gives it too.
// On each new text the error where the text next changes is estimated and the double just short
// of it formatted as well; in a listing by error, the errors of each sign then grow through that
// interval with no formatting. Only formatted texts are ever written: a wrong estimate costs one
// formatting, never a wrong text.
class TErrorTexts {
 public:
  std::string_view Text(double error) {
    TRun& run = Runs[std::signbit(error) ? 1 : 0];
    if (run.Text.empty() || !(run.Low <= error && error <= run.High)) Start(run, error);
    return run.Text;
  }

 private:
  // Errors from Low to High (of one sign) all written as Text.
  struct TRun {
    double Low = 0.0;
    double High = 0.0;
    std::string Text;
  };

  void Start(TRun& run, double error) {
    run.Text.clear();
    AppendErrorPercentText(run.Text, error);
    run.Low = error;
    run.High = error;
    const double magnitude = std::fabs(error);
    if (!(magnitude > 0.0) || !std::isfinite(magnitude)) return;
    // Four digits of the magnitude step by 10^(exponent - 3); the text changes half a step above
    // the magnitude rounded to its step.
    const double step = std::pow(10.0, std::floor(std::log10(magnitude)) - 3.0);
    const double change = (std::round(magnitude / step) + 0.5) * step;
    const double probe = std::copysign(std::nextafter(std::nextafter(change, 0.0), 0.0), error);
    if (!std::isfinite(probe)) return;
    Probe.clear();
    AppendErrorPercentText(Probe, probe);
    if (Probe != run.Text) return;
    run.Low = std::min(run.Low, probe);
    run.High = std::max(run.High, probe);
  }

  std::array<TRun, 2> Runs;  // positive errors (and +0), negative ones (and -0)
  std::string Probe;         // the text of the double just short of the estimated change
};

// The series column of a stock list's networks.
constexpr std::string_view StockSeriesText = "stock";

}  // namespace

void RunFindCommand(const TFindOptions& options, TCheckedOutput& output) {
  const double target = ResistanceFromText(options.TargetText);
  const std::optional<TToleranceWindow> window =
      ToleranceWindowFromText(options.ToleranceText, target, options.TargetText);
  const TPartList partList = ChooseParts(options.Parts);
  for (const std::string& warning : partList.Warnings) PrintWarning(warning);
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
    TErrorTexts error;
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
