#include "divider_command.h"

#include <array>
#include <span>

#include "arithmetic/errors.h"
#include "listing/network_text.h"
#include "listing/option_errors.h"
#include "listing/output_format.h"
#include "listing/part_list.h"
#include "listing/tolerance_option.h"
#include "messages.h"
#include "notation/error_percent_text.h"
#include "notation/notation_decimal.h"
#include "notation/resistance_text.h"
#include "notation/round_trip_text.h"
#include "search/divider_search.h"

namespace kelvaro::cli {
namespace {

// The last column only when a voltage was given.
constexpr std::array<TColumn, 8> DividerColumns = {{
    {"ratio", TValueKind::Number},
    {"error_percent", TValueKind::Number},
    {"r1", TValueKind::Text},
    {"r2", TValueKind::Text},
    {"r1_total", TValueKind::Number},
    {"r2_total", TValueKind::Number},
    {"impedance", TValueKind::Number},
    {"vout", TValueKind::Number},
}};

// What the ratio was asked as, and so how a pair's output voltage follows from its ratio.
enum class TRatioSource { Ratio, InputVoltage, ReferenceVoltage };

struct TTargetRatio {
  double Ratio = 0.0;
  TRatioSource Source = TRatioSource::Ratio;
  double Voltage = 0.0;  // volts: Vin or Vref
  std::string Text;      // the ratio as the messages name it
};

double VoltageOption(std::string_view option, const std::string& text) {
  return WithOption(option, [&] { return VoltageFromText(text); });
}

TTargetRatio TargetRatioOf(const TDividerOptions& options) {
  TTargetRatio target;
  if (options.RatioText) {
    target.Ratio =
        WithOption("--ratio", [&] { return DecimalFromText(*options.RatioText, "ratio"); });
    target.Text = *options.RatioText;
    if (!(target.Ratio > 0 && target.Ratio < 1)) {
      throw Exception("--ratio: '" + *options.RatioText + "' is not a ratio between 0 and 1");
    }
    return target;
  }
  const double output = VoltageOption("--vout", *options.OutputVoltageText);
  if (options.InputVoltageText) {
    target.Source = TRatioSource::InputVoltage;
    target.Voltage = VoltageOption("--vin", *options.InputVoltageText);
    if (output >= target.Voltage) {
      throw Exception("--vout " + *options.OutputVoltageText + " is not below --vin " +
                      *options.InputVoltageText + ": a divider's output is below its input");
    }
    target.Ratio = VoltageQuotient(output, target.Voltage);
    target.Text = *options.OutputVoltageText + " / " + *options.InputVoltageText;
  } else {
    target.Source = TRatioSource::ReferenceVoltage;
    target.Voltage = VoltageOption("--vref", *options.ReferenceVoltageText);
    if (target.Voltage >= output) {
      throw Exception("--vref " + *options.ReferenceVoltageText + " is not below --vout " +
                      *options.OutputVoltageText + ": a regulator's output is above its reference");
    }
    target.Ratio = VoltageQuotient(target.Voltage, output);
    target.Text = *options.ReferenceVoltageText + " / " + *options.OutputVoltageText;
  }
  // Voltages far apart give a quotient that rounds to 0 or 1.
  if (!(target.Ratio > 0 && target.Ratio < 1)) {
    throw Exception("the ratio " + target.Text + " rounds to " + ShortestText(target.Ratio));
  }
  return target;
}

std::optional<TImpedanceBounds> ImpedanceOf(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const TResistanceRange range =
      WithOption("--impedance", [&] { return ResistanceRangeFromText(*text); });
  return TImpedanceBounds{range.Min, range.Max};
}

}  // namespace

void RunDividerCommand(const TDividerOptions& options, TCheckedOutput& output) {
  const TTargetRatio target = TargetRatioOf(options);
  const std::optional<TToleranceWindow> window =
      ToleranceWindowFromText(options.ToleranceText, target.Ratio, target.Text);
  const std::optional<TImpedanceBounds> impedance = ImpedanceOf(options.ImpedanceText);
  const TPartList partList = ChooseParts(options.Parts);
  for (const std::string& warning : partList.Warnings) PrintWarning(warning);
  const TPartLabels labels(partList.Parts, std::nullopt, options.Listing.Units);

  const TDividerQuery query{
      .Parts = partList.Parts,
      .LegParts = options.Legs,
      .TargetRatio = target.Ratio,
      .Window = window,
      .Impedance = impedance,
      .Limit = options.Listing.Limit,
      .Order = options.Order,
  };
  const std::span<const TColumn> columns(
      DividerColumns.data(),
      DividerColumns.size() - (target.Source == TRatioSource::Ratio ? 1 : 0));
  WriteListing(options.Listing.Format, output, columns, [&](auto& writer) {
    const auto writeNumber = [&](double value) {
      AppendShortestText(writer.BeginField(), value);
      writer.EndField();
    };
    FindDividers(query, [&](const TDividerResult& result) {
      writeNumber(result.Ratio);
      AppendErrorPercentText(writer.BeginField(), result.ErrorPercent);
      writer.EndField();
      AppendNetworkText(writer.BeginField(), result.Upper.Topology, LabelsOf(result.Upper, labels));
      writer.EndField();
      AppendNetworkText(writer.BeginField(), result.Lower.Topology, LabelsOf(result.Lower, labels));
      writer.EndField();
      writeNumber(result.UpperTotal);
      writeNumber(result.LowerTotal);
      writeNumber(result.Impedance);
      if (target.Source == TRatioSource::InputVoltage) {
        writeNumber(VoltageProduct(target.Voltage, result.Ratio));
      } else if (target.Source == TRatioSource::ReferenceVoltage) {
        writeNumber(VoltageQuotient(target.Voltage, result.Ratio));
      }
      writer.EndRecord();
    });
  });
}

}  // namespace kelvaro::cli
