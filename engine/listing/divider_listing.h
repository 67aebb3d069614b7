#pragma once

// divider's listing: a query of kelvaro-cli divider as its texts and choices (every option but
// --format), read into the divider search's query, and each result written as a record of
// divider's columns. kelvaro-cli divider and the Kelvaro Networks window both list through it
// (see find_listing.h for the two ways to use it).

#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "arithmetic/tolerance_window.h"
#include "listing/answer_reach.h"
#include "listing/listing_summary.h"
#include "listing/network_text.h"
#include "listing/option_choices.h"
#include "listing/output_format.h"
#include "listing/part_list.h"
#include "listing/part_options.h"
#include "listing/record_columns.h"
#include "listing/record_writer.h"
#include "notation/error_percent_text.h"
#include "notation/resistance_text.h"
#include "notation/round_trip_text.h"
#include "search/divider_search.h"
#include "search/exact_fraction.h"
#include "search/network_bounds.h"

namespace kelvaro {

// The ratio is asked in one of three ways: RatioText alone; InputVoltageText and
// OutputVoltageText; ReferenceVoltageText and OutputVoltageText.
struct TDividerRequest {
  std::optional<std::string> RatioText;             // r2 / (r1 + r2), between 0 and 1
  std::optional<std::string> InputVoltageText;      // volts: a divider's Vin
  std::optional<std::string> ReferenceVoltageText;  // volts: a regulator's Vref
  std::optional<std::string> OutputVoltageText;     // volts: Vout
  std::optional<std::string> ToleranceText;         // percent of the ratio
  // MIN..MAX, bounds on r1 + r2; none: DefaultImpedanceText; "any": no bounds.
  std::optional<std::string> ImpedanceText;
  TPartOptions Parts;
  int Legs = DefaultLegs;
  TDividerOrder Order = DefaultDividerOrder;
  std::size_t Limit = DefaultLimit;  // 0: every pair in the window, which needs a tolerance
  TResistanceUnits Units = DefaultUnits;
  // Percent ("1", "0.5%"): the accuracy of the reference (--vref), which widens each pair's
  // guaranteed range of Vout by the reference's own; needs ReferenceVoltageText.
  std::optional<std::string> ReferenceToleranceText;
  // Watts ("0.25", "250mW"): only pairs whose hottest part dissipates at most this much
  // (part_power); needs voltages.
  std::optional<std::string> MaxPowerText;
  // Only pairs whose whole guaranteed range (of the ratio, or of Vout with voltages) lies inside
  // the window; needs a tolerance and every part's tolerance.
  bool WorstCase = false;
};

// Why a request is refused that asks for every pair in the window without a tolerance, and one
// that asks for the ratio in none of the three ways or in more than one.
inline constexpr std::string_view DividerWholeWindowMessage =
    "--limit 0 lists every pair in the window: give a TOLERANCE";
inline constexpr std::string_view DividerRatioFormsMessage =
    "give --ratio R, or --vin V and --vout V, or --vref V and --vout V";
// Why --vref-tolerance is refused without --vref, --max-power without voltages and --worst-case
// without a tolerance.
inline constexpr std::string_view ReferenceToleranceMessage =
    "--vref-tolerance is the accuracy of the reference: give --vref V and --vout V";
inline constexpr std::string_view MaxPowerMessage =
    "--max-power bounds the power of a part: give --vin V or --vref V with --vout V";
inline constexpr std::string_view DividerWorstCaseWindowMessage =
    "--worst-case lists pairs whose whole range lies inside the window: give a TOLERANCE";

// What the ratio was asked as, and so how a pair's output voltage follows from its ratio.
enum class TRatioSource { Ratio, InputVoltage, ReferenceVoltage };

// The ratio a request asks for.
struct TDividerTarget {
  double Ratio = 0.0;
  TRatioSource Source = TRatioSource::Ratio;
  double Voltage = 0.0;        // volts: Vin or Vref
  double OutputVoltage = 0.0;  // volts: Vout, with voltages
  std::string Text;            // the ratio as the messages name it: "0.25", "3.3 / 12"
};

// A pair's guaranteed range with every part anywhere within its tolerance. The ratio
// r2 / (r1 + r2) grows with r2 and falls with r1, and each leg's total is non-decreasing in its
// parts (network_bounds.h): its least is r1 high with r2 low, its greatest r1 low with r2 high.
// Each is evaluated exactly and rounded outward. Vout = Vin * ratio follows the ratio, Vout =
// Vref / ratio goes against it; with --vref-tolerance p, Vref itself lies anywhere within
// Vref * (1 -+ p / 100), so Vout's least is Vref * (1 - p / 100) over the greatest ratio and its
// greatest Vref * (1 + p / 100) over the least. WorstPercent is max(target - min, max - target) /
// target * 100 of the ratio, or with --vref of Vout (whose target is --vout), rounded up;
// WorstPercentShown its four digits rounded up, as the column prints it.
struct TDividerBounds {
  double RatioMin = 0.0;
  double RatioMax = 0.0;
  double WorstPercent = 0.0;
  double WorstPercentShown = 0.0;
  std::optional<double> VoutMin;  // volts, with a voltage
  std::optional<double> VoutMax;
};

// What a pair built from its nominal values draws and dissipates, with voltages: the current
// through r1 + r2 (Vin, or Vout with --vref, over r1 + r2), the pair's power (that voltage times
// the current), and the hottest part's power: the parts in series within a leg carry the leg's
// current, the parts in parallel share its voltage. Each from the exact values, rounded once.
struct TDividerPower {
  double Current = 0.0;    // amperes
  double Power = 0.0;      // watts
  double PartPower = 0.0;  // watts
};

class TDividerListing {
 public:
  // Reads the request in the command line's order: the ratio, the tolerance, the impedance, the
  // limit, the parts. Raises EInputError for an input that cannot be used (its message the
  // command line's), kelvaro::Exception for the rest (the ratio's forms, a ratio of voltages that
  // rounds to 0 or 1, a stock file, no part left, a window whose vout leaves the double range).
  explicit TDividerListing(const TDividerRequest& request);
  // Query() points into the listing's own part list.
  TDividerListing(const TDividerListing&) = delete;
  TDividerListing& operator=(const TDividerListing&) = delete;

  // ratio, error_percent, exact (JSON only), r1, r2, r1_total, r2_total, impedance, new (with a
  // stock list and a series together), vout (with voltages), ratio_min, ratio_max, worst_percent,
  // vout_min and vout_max (with voltages), and for JSON alone each leg's part values as arrays,
  // r1_parts and r2_parts.
  std::span<const TColumn> Columns() const { return Columns(Target.Source, CountsNew()); }
  // The columns of a listing whose ratio was asked as `source` says, with or without new.
  static std::span<const TColumn> Columns(TRatioSource source, bool countsNew = false);
  // Whether the parts hold new values beside a stock list's, and so the rows a new column.
  bool CountsNew() const { return PartList.Stock && PartList.Series.has_value(); }
  // The new column's number of a result: how many distinct new values both legs use.
  int NewValues(const TDividerResult& result) const;

  const std::vector<std::string>& Warnings() const { return PartList.Warnings; }
  const TDividerQuery& Query() const { return SearchQuery; }
  // How the ratio was asked: as a ratio, or by voltages (then each result has a vout).
  TRatioSource Source() const { return Target.Source; }
  // The Vout asked for (--vout); none when the ratio was asked as a ratio.
  std::optional<double> TargetOutputVoltage() const {
    if (Target.Source == TRatioSource::Ratio) return std::nullopt;
    return Target.OutputVoltage;
  }

  // The network texts of a result's legs: "10k", "4.7k || 47k".
  std::string UpperText(const TDividerResult& result) const;
  std::string LowerText(const TDividerResult& result) const;
  // The vout column of a result in volts (Vin * ratio, or Vref / ratio, of the pair's real ratio
  // and the typed voltage), rounded once; none when the ratio was asked as a ratio. Raises
  // EOverflow beyond the double range.
  std::optional<double> OutputVoltage(const TDividerResult& result) const {
    if (Target.Source == TRatioSource::Ratio) return std::nullopt;
    return OutputVoltage(ExactRatioOf(result));
  }
  // A result's real ratio r2 / (r1 + r2), from its parts' decimals.
  TExactFraction ExactRatioOf(const TDividerResult& result) const;
  // Raises kelvaro::Exception, naming the column, when a column of these results would leave the
  // range of doubles (the vout of a tiny ratio from a huge Vref), or when a search of the N best
  // found fewer than N while pairs may lie so far from a tiny target that their error_percent
  // does (they can be neither ranked nor listed): a listing is refused before its first line
  // rather than cut short. A listing of every pair in the window is checked once its request is
  // read, from the window's bounds.
  void CheckColumns(std::span<const TDividerResult> results) const;
  // The warning the listing deserves once written (answer_reach.h), as find's: the ratios the
  // legs can make named when the nearest pair's ratio is more than PoorAnswerPercent off without a
  // tolerance, or when nothing was listed and the ratio lies beyond them with one.
  std::optional<std::string> PoorAnswerWarning(const TListingSummary& summary) const;
  // What the rounded texts of a row stand for, one line each: the stored ratio's every digit,
  // the tolerance window's bounds when there is one, the error to every digit that reads back.
  std::string Details(const TDividerResult& result) const;

  // Writes a result as a record of the columns.
  template <RecordWriter TWriter>
  void Write(TWriter& writer, const TDividerResult& result) const {
    const auto writeNumber = [&](double value) {
      AppendShortestText(writer.BeginField(), value);
      writer.EndField();
    };
    // A bound or a power beyond the range of doubles (from voltages near its end) is left empty.
    const auto writeFinite = [&](double value) {
      if (std::isfinite(value))
        AppendShortestText(writer.BeginField(), value);
      else
        writer.BeginField();
      writer.EndField();
    };
    writeNumber(result.Ratio);
    AppendErrorPercentText(writer.BeginField(), result.ErrorPercent);
    writer.EndField();
    writer.BeginField() += result.Exact ? "true" : "false";
    writer.EndField();
    const TPartLabels& labels = Labels.Get();
    AppendNetworkText(writer.BeginField(), result.Upper.Topology, LabelsOf(result.Upper, labels));
    writer.EndField();
    AppendNetworkText(writer.BeginField(), result.Lower.Topology, LabelsOf(result.Lower, labels));
    writer.EndField();
    writeNumber(result.UpperTotal);
    writeNumber(result.LowerTotal);
    writeNumber(result.Impedance);
    if (CountsNew()) {
      const char count = static_cast<char>('0' + NewValues(result));
      writer.BeginField() += count;
      writer.EndField();
    }
    const bool voltages = Target.Source != TRatioSource::Ratio;
    if (const std::optional<double> vout = OutputVoltage(result)) writeNumber(*vout);
    if (const std::optional<TDividerBounds> bounds = Bounds(result)) {
      writeFinite(bounds->RatioMin);
      writeFinite(bounds->RatioMax);
      if (std::isfinite(bounds->WorstPercentShown)) {
        AppendErrorPercentText(writer.BeginField(), bounds->WorstPercentShown);
      } else {
        writer.BeginField();
      }
      writer.EndField();
      if (voltages) {
        writeFinite(*bounds->VoutMin);
        writeFinite(*bounds->VoutMax);
      }
    } else {
      // Unknown: empty fields, JSON's null.
      for (int field = 0; field < (voltages ? 5 : 3); ++field) {
        writer.BeginField();
        writer.EndField();
      }
    }
    if (const std::optional<TDividerPower> power = Power(result)) {
      writeFinite(power->Current);
      writeFinite(power->Power);
      writeFinite(power->PartPower);
    }
    for (const TNetwork* leg : {&result.Upper, &result.Lower}) {
      const TNetworkLabels parts = LabelsOf(*leg, labels);
      for (const TPartLabel* part : parts) {
        if (part)
          writer.BeginField() += part->Plain;
        else
          writer.BeginField();
        writer.EndField();
      }
    }
    writer.EndRecord();
  }

  // A result's guaranteed range; none when a part's tolerance is not known.
  std::optional<TDividerBounds> Bounds(const TDividerResult& result) const;
  // A result's current and powers; none when the ratio was asked as a ratio.
  std::optional<TDividerPower> Power(const TDividerResult& result) const;

  // Whether the pair of legs passes the request's bounds on real parts: its hottest part's power
  // at most --max-power, and with --worst-case its whole guaranteed range (of the ratio, with
  // voltages of Vout, with --vref-tolerance the reference's range too) inside the window, both
  // decided exactly, the edges inside. True when the request bounds neither.
  bool Keeps(const TNetwork& upper, const TNetwork& lower) const;
  // Whether the request bounds pairs so (and so the search asks Keeps of each).
  bool BoundsPairs() const { return MaxPower.has_value() || WorstCaseWindow.has_value(); }

 private:
  // Vin * ratio or Vref / ratio, rounded once; none for a ratio asked as a ratio. Raises
  // EOverflow beyond the double range.
  std::optional<double> OutputVoltage(const TExactFraction& ratio) const;
  // The refusal of a column of voltages beyond the double range at the ratio, which `what`
  // describes, with the advice that may help.
  void CheckOutputVoltage(std::string_view column, double ratio, std::string_view what,
                          std::string_view advice) const;
  void CheckOutputVoltage(std::string_view column, const TExactFraction& exact, double ratio,
                          std::string_view what, std::string_view advice) const;
  // The exact least and greatest ratio of the pair with its parts anywhere within their
  // tolerances; false when a part's tolerance is not known.
  bool RatioRange(const TNetwork& upper, const TNetwork& lower, TExactFraction& least,
                  TExactFraction& greatest) const;
  // The exact range of what --worst-case and worst_percent judge, from the ratio's: the ratio
  // itself, or with --vref Vout over the reference's range.
  std::pair<TExactFraction, TExactFraction> JudgedRange(const TExactFraction& leastRatio,
                                                        const TExactFraction& greatestRatio) const;
  // The voltage across r1 + r2 exactly: Vin, or Vout with --vref; the ratio asked by voltages.
  const TExactFraction& PairVoltage() const {
    return Target.Source == TRatioSource::InputVoltage ? ExactVoltage : ExactOutputVoltage;
  }

  TDividerTarget Target;
  std::optional<TToleranceWindow> Window;
  std::optional<TImpedanceBounds> Impedance;
  TPartList PartList;
  TPartLabelsOnce Labels;
  TPartCorners Corners;
  // The target exactly: the ratio, or with voltages Vin or Vref and Vout.
  TExactFraction ExactRatio;
  TExactFraction ExactVoltage;
  TExactFraction ExactOutputVoltage;
  // --vref-tolerance as a fraction of Vref (0.01 for 1 %); zero without it.
  TExactFraction ReferenceTolerance;
  std::optional<TExactFraction> MaxPower;  // watts
  // --worst-case's window of what it judges: around the ratio, or with --vref around Vout.
  std::optional<TExactWindow> WorstCaseWindow;
  // Keeps' bounds in doubles, to steer its decisions (each within a relative 2^-52 of the exact).
  double SteeringPairVoltage = 0.0;  // PairVoltage()
  double SteeringReference = 0.0;    // Vref
  double SteeringReferenceTolerance = 0.0;
  double SteeringMaxPower = 0.0;
  TToleranceWindow SteeringWindow;
  TDividerQuery SearchQuery;
  TReachWords Reach;
};

// The whole listing: the search's every result, in order, as records of the format; the hooks
// follow the search (search_hooks.h). Returns what was listed.
TListingSummary WriteDividerListing(const TDividerListing& listing, TFormat format,
                                    TTextOutput& output, const TSearchHooks& hooks = {});

}  // namespace kelvaro
