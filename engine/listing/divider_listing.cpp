#include "listing/divider_listing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "arithmetic/errors.h"
#include "listing/query_input.h"
#include "listing/tolerance_option.h"
#include "notation/exact_expansion.h"
#include "notation/notation_decimal.h"
#include "notation/resistance_text.h"
#include "search/exact_decision.h"
#include "search/exact_value.h"

namespace kelvaro {
namespace {

// The columns of a ratio asked as a ratio, and as voltages, each without and with the new
// column (with a stock list and a series); each leg's parts for JSON alone.
constexpr std::array<TColumn, 19> RatioColumns = {{
    {"ratio", TValueKind::Number, false, {}, TTableForm::Total},
    {"error_percent", TValueKind::Number, false, {}, TTableForm::SignedPercent},
    {"exact", TValueKind::Boolean, true},
    {"r1", TValueKind::Text},
    {"r2", TValueKind::Text},
    {"r1_total", TValueKind::Number},
    {"r2_total", TValueKind::Number},
    {"impedance", TValueKind::Number},
    {"ratio_min", TValueKind::Number, false, {}, TTableForm::Lower},
    {"ratio_max", TValueKind::Number, false, {}, TTableForm::Upper},
    {"worst_percent", TValueKind::Number, false, {}, TTableForm::Percent},
    {"r1_part1", TValueKind::Number, true, "r1_parts"},
    {"r1_part2", TValueKind::Number, true, "r1_parts"},
    {"r1_part3", TValueKind::Number, true, "r1_parts"},
    {"r1_part4", TValueKind::Number, true, "r1_parts"},
    {"r2_part1", TValueKind::Number, true, "r2_parts"},
    {"r2_part2", TValueKind::Number, true, "r2_parts"},
    {"r2_part3", TValueKind::Number, true, "r2_parts"},
    {"r2_part4", TValueKind::Number, true, "r2_parts"},
}};
constexpr std::array<TColumn, 25> VoltageColumns = {{
    {"ratio", TValueKind::Number, false, {}, TTableForm::Total},
    {"error_percent", TValueKind::Number, false, {}, TTableForm::SignedPercent},
    {"exact", TValueKind::Boolean, true},
    {"r1", TValueKind::Text},
    {"r2", TValueKind::Text},
    {"r1_total", TValueKind::Number},
    {"r2_total", TValueKind::Number},
    {"impedance", TValueKind::Number},
    {"vout", TValueKind::Number, false, {}, TTableForm::Total},
    {"ratio_min", TValueKind::Number, false, {}, TTableForm::Lower},
    {"ratio_max", TValueKind::Number, false, {}, TTableForm::Upper},
    {"worst_percent", TValueKind::Number, false, {}, TTableForm::Percent},
    {"vout_min", TValueKind::Number, false, {}, TTableForm::Lower},
    {"vout_max", TValueKind::Number, false, {}, TTableForm::Upper},
    {"current", TValueKind::Number},
    {"power", TValueKind::Number},
    {"part_power", TValueKind::Number},
    {"r1_part1", TValueKind::Number, true, "r1_parts"},
    {"r1_part2", TValueKind::Number, true, "r1_parts"},
    {"r1_part3", TValueKind::Number, true, "r1_parts"},
    {"r1_part4", TValueKind::Number, true, "r1_parts"},
    {"r2_part1", TValueKind::Number, true, "r2_parts"},
    {"r2_part2", TValueKind::Number, true, "r2_parts"},
    {"r2_part3", TValueKind::Number, true, "r2_parts"},
    {"r2_part4", TValueKind::Number, true, "r2_parts"},
}};
constexpr TColumn NewColumn{"new", TValueKind::Number};
constexpr auto RatioColumnsWithNew = WithColumnAfter(RatioColumns, "impedance", NewColumn);
constexpr auto VoltageColumnsWithNew = WithColumnAfter(VoltageColumns, "impedance", NewColumn);
static_assert(MaxNetworkParts == 4, "a leg's part columns, one per part");

double VoltageInput(TQueryInput input, const std::string& text) {
  return ReadInput(input, [&] { return VoltageFromText(text); });
}

// The ratio asked for, exactly: the decimal R, Vout / Vin or Vref / Vout. The texts read already.
TExactFraction ExactTargetOf(const TDividerRequest& request) {
  if (request.RatioText) return TExactFraction(ExactDecimalFromText(*request.RatioText, "ratio"));
  const TExactFraction output(ExactVoltageFromText(*request.OutputVoltageText));
  if (request.InputVoltageText)
    return output / TExactFraction(ExactVoltageFromText(*request.InputVoltageText));
  return TExactFraction(ExactVoltageFromText(*request.ReferenceVoltageText)) / output;
}

TDividerTarget TargetRatioOf(const TDividerRequest& request) {
  const bool input = request.InputVoltageText.has_value();
  const bool reference = request.ReferenceVoltageText.has_value();
  const bool output = request.OutputVoltageText.has_value();
  if (request.RatioText ? input || reference || output : !output || input == reference) {
    throw Exception(std::string(DividerRatioFormsMessage));
  }
  TDividerTarget target;
  if (request.RatioText) {
    target.Ratio =
        ReadInput(TQueryInput::Ratio, [&] { return DecimalFromText(*request.RatioText, "ratio"); });
    target.Text = *request.RatioText;
    if (!(target.Ratio > 0 && target.Ratio < 1)) {
      throw EInputError(TQueryInput::Ratio,
                        "--ratio: '" + *request.RatioText + "' is not a ratio between 0 and 1");
    }
    return target;
  }
  const double outputVoltage = VoltageInput(TQueryInput::OutputVoltage, *request.OutputVoltageText);
  target.OutputVoltage = outputVoltage;
  if (input) {
    target.Source = TRatioSource::InputVoltage;
    target.Voltage = VoltageInput(TQueryInput::InputVoltage, *request.InputVoltageText);
    if (outputVoltage >= target.Voltage) {
      throw EInputError(TQueryInput::OutputVoltage,
                        "--vout " + *request.OutputVoltageText + " is not below --vin " +
                            *request.InputVoltageText + ": a divider's output is below its input");
    }
    target.Text = *request.OutputVoltageText + " / " + *request.InputVoltageText;
  } else {
    target.Source = TRatioSource::ReferenceVoltage;
    target.Voltage = VoltageInput(TQueryInput::ReferenceVoltage, *request.ReferenceVoltageText);
    if (target.Voltage >= outputVoltage) {
      throw EInputError(TQueryInput::ReferenceVoltage,
                        "--vref " + *request.ReferenceVoltageText + " is not below --vout " +
                            *request.OutputVoltageText +
                            ": a regulator's output is above its reference");
    }
    target.Text = *request.ReferenceVoltageText + " / " + *request.OutputVoltageText;
  }
  // The exact quotient rounded once. Voltages far apart give one that rounds to 0 or 1.
  target.Ratio = ExactTargetOf(request).NearestDouble();
  if (!(target.Ratio > 0 && target.Ratio < 1)) {
    throw Exception("the ratio " + target.Text + " rounds to " + ShortestText(target.Ratio));
  }
  return target;
}

// The bounds on r1 + r2: the text's, DefaultImpedanceText's without one (a divider draws a
// current one would build for: neither a short nor an open input), none for "any".
std::optional<TImpedanceBounds> ImpedanceOf(const std::optional<std::string>& text) {
  if (text && *text == NoImpedanceBoundName) return std::nullopt;
  const std::string_view bounds = text ? std::string_view(*text) : DefaultImpedanceText;
  const TResistanceRange range =
      ReadInput(TQueryInput::Impedance, [&] { return ResistanceRangeFromText(bounds); });
  return TImpedanceBounds{range.Min, range.Max};
}

// Vin or Vref exactly; zero for a ratio.
TExactFraction ExactVoltageOf(const TDividerRequest& request) {
  if (request.InputVoltageText)
    return TExactFraction(ExactVoltageFromText(*request.InputVoltageText));
  if (request.ReferenceVoltageText)
    return TExactFraction(ExactVoltageFromText(*request.ReferenceVoltageText));
  return {};
}

// The parts of the request, once the inputs before them have been read.
TPartList PartsAfterInputs(const TDividerRequest& request) {
  if (request.Limit == 0 && !request.ToleranceText) {
    throw EInputError(TQueryInput::Limit, std::string(DividerWholeWindowMessage));
  }
  if (request.WorstCase && !request.ToleranceText) {
    throw EInputError(TQueryInput::Tolerance, std::string(DividerWorstCaseWindowMessage));
  }
  return ChooseParts(request.Parts);
}

// What the reach of the ratios is said of: "legs of one part from 1..10M with r1 + r2 in
// 1k..1M".
std::string ReachMakers(const TDividerRequest& request) {
  std::string words = request.Legs == 1 ? "legs of one part" : "legs of up to two parts";
  words += " from " + PartSourceWords(request.Parts);
  if (!(request.ImpedanceText && *request.ImpedanceText == NoImpedanceBoundName)) {
    words += " with r1 + r2 in ";
    words +=
        request.ImpedanceText ? std::string_view(*request.ImpedanceText) : DefaultImpedanceText;
  }
  return words;
}

// --vref-tolerance as a fraction of Vref (1 % is 1/100): a percentage from 0 up to below 100 (a
// reference off by 100 % could be 0 V); zero without one. Needs --vref.
TExactFraction ReferenceToleranceOf(const TDividerRequest& request) {
  if (!request.ReferenceToleranceText) return {};
  if (!request.ReferenceVoltageText) {
    throw EInputError(TQueryInput::ReferenceTolerance, std::string(ReferenceToleranceMessage));
  }
  const std::string& text = *request.ReferenceToleranceText;
  const TExactDecimal percent = ReadInput(TQueryInput::ReferenceTolerance, [&] {
    const TExactDecimal read = ExactPercentFromText(text);
    const std::string quoted = "'" + text + "' is not a reference tolerance: ";
    if (read.Sign() < 0) throw ENotationError(quoted + "it is negative");
    if (read >= TExactDecimal(false, 100, 0))
      throw ENotationError(quoted + "it must be below 100 %");
    return read;
  });
  return ScaledByPowerOfTen(TExactFraction(percent), -2);
}

// --max-power in watts; none without it. Needs voltages.
std::optional<TExactFraction> MaxPowerOf(const TDividerRequest& request) {
  if (!request.MaxPowerText) return std::nullopt;
  if (request.RatioText) throw EInputError(TQueryInput::MaxPower, std::string(MaxPowerMessage));
  return TExactFraction(
      ReadInput(TQueryInput::MaxPower, [&] { return ExactPowerFromText(*request.MaxPowerText); }));
}

}  // namespace

TDividerListing::TDividerListing(const TDividerRequest& request)
    : Target(TargetRatioOf(request)),
      Window(ToleranceWindowFromText(request.ToleranceText, Target.Ratio, Target.Text)),
      Impedance(ImpedanceOf(request.ImpedanceText)),
      PartList(PartsAfterInputs(request)),
      Labels(PartList.Parts, PartList.PartSeries, request.Units),
      // The legs' corners are formed as rows ask for them, or once for --worst-case, which asks
      // for many.
      Corners(PartList.Parts, PartList.Tolerances, TExactFraction(1, 1), request.WorstCase),
      ExactRatio(ExactTargetOf(request)),
      ExactVoltage(ExactVoltageOf(request)),
      ExactOutputVoltage(request.OutputVoltageText
                             ? TExactFraction(ExactVoltageFromText(*request.OutputVoltageText))
                             : TExactFraction()),
      ReferenceTolerance(ReferenceToleranceOf(request)),
      MaxPower(MaxPowerOf(request)),
      SearchQuery{
          .Parts = PartList.Parts,
          .LegParts = request.Legs,
          .TargetRatio = Target.Ratio,
          .Window = Window,
          .Impedance = Impedance,
          .Limit = request.Limit,
          .Order = request.Order,
          .MaxNew = PartList.MaxNew,
          .Keeps = {},  // set once the bounds it asks about are read
          .ExactTarget = ExactRatio,
          .TolerancePercent = request.ToleranceText
                                  ? std::optional(ExactPercentFromText(*request.ToleranceText))
                                  : std::nullopt,
      },
      Reach{Target.Source == TRatioSource::Ratio ? Target.Text : "the ratio " + Target.Text,
            Target.Ratio, ReachMakers(request), "pair"} {
  if (request.Order == TDividerOrder::New && !CountsNew())
    throw Exception(std::string(NewPartsMessage));
  if (request.WorstCase) {
    if (!Corners.AllKnown()) throw Exception(UnknownToleranceMessage("--worst-case", PartList));
    WorstCaseWindow.emplace(
        Target.Source == TRatioSource::ReferenceVoltage ? ExactOutputVoltage : ExactRatio,
        ExactPercentFromText(*request.ToleranceText));
  }
  if (BoundsPairs()) {
    SteeringReference = ExactVoltage.NearestDouble();
    SteeringReferenceTolerance = ReferenceTolerance.NearestDouble();
    if (WorstCaseWindow) {
      SteeringWindow = {WorstCaseWindow->Lower().NearestDouble(),
                        WorstCaseWindow->Upper().NearestDouble()};
    }
    SearchQuery.Keeps = [this](const TNetwork& upper, const TNetwork& lower) {
      return Keeps(upper, lower);
    };
  }
  if (MaxPower) {
    // The hottest part takes at least half its leg's power (two parts share it by value or by
    // conductance) and a leg at least half the pair's: the pair's power V^2 / (r1 + r2) is at most
    // 2 * legs parts' times --max-power, which bounds r1 + r2 from below, a little lower for the
    // rounding (Keeps decides each pair exactly).
    SteeringPairVoltage = PairVoltage().NearestDouble();
    SteeringMaxPower = MaxPower->NearestDouble();
    const double least = SteeringPairVoltage * SteeringPairVoltage /
                         (2.0 * request.Legs * SteeringMaxPower) * (1.0 - 0x1p-30);
    if (!SearchQuery.Impedance) {
      SearchQuery.Impedance = TImpedanceBounds{least, std::numeric_limits<double>::max()};
    } else {
      SearchQuery.Impedance->Min = std::max(SearchQuery.Impedance->Min, least);
    }
  }
  // vout is monotone in the ratio: its extremes over a window are at the window's bounds, taken
  // no lower than the least ratio the parts can give (the least leg over it and the greatest).
  if (SearchQuery.Limit == 0 && Window && Target.Source != TRatioSource::Ratio &&
      !PartList.Parts.empty()) {
    const double leastLeg = PartList.Parts.front().Value * 0.5;
    const double greatestLeg = PartList.Parts.back().Value * 2.0;
    const double leastRatio = std::max(Window->Lower, leastLeg / (leastLeg + greatestLeg) * 0.5);
    const std::string_view advice = "narrow the tolerance or choose other voltages";
    CheckOutputVoltage("vout", leastRatio, "the window's ratios down to", advice);
    CheckOutputVoltage("vout", std::min(Window->Upper, 1.0), "the window's ratios up to", advice);
    // A pair's guaranteed range: each leg within its parts' tolerance t moves the ratio by at
    // most a factor (1 - t) / (1 + t) down or its inverse up; a little more for the rounding
    // outward.
    // With --vref-tolerance, Vout's greatest is (1 + its fraction) times more.
    const double tolerance = Corners.GreatestTolerance();
    if (tolerance > 0) {
      const double down = (1.0 - tolerance) / (1.0 + tolerance) /
                          (1.0 + RoundedUp(ReferenceTolerance)) * (1.0 - 0x1p-40);
      CheckOutputVoltage(Target.Source == TRatioSource::ReferenceVoltage ? "vout_max" : "vout_min",
                         leastRatio * down,
                         "the window's ratios, less the parts' tolerances, down to", advice);
      CheckOutputVoltage(Target.Source == TRatioSource::ReferenceVoltage ? "vout_min" : "vout_max",
                         std::min(Window->Upper / down, 1.0),
                         "the window's ratios, with the parts' tolerances, up to", advice);
    }
  }
}

void TDividerListing::CheckOutputVoltage(std::string_view column, double ratio,
                                         std::string_view what, std::string_view advice) const {
  CheckOutputVoltage(column, TExactFraction::OfDouble(ratio), ratio, what, advice);
}

void TDividerListing::CheckOutputVoltage(std::string_view column, const TExactFraction& exact,
                                         double ratio, std::string_view what,
                                         std::string_view advice) const {
  try {
    OutputVoltage(exact);
  } catch (const EOverflow&) {
    const std::string voltage =
        Target.Source == TRatioSource::ReferenceVoltage ? "--vref" : "--vin";
    throw Exception(
        "the " + std::string(column) + " column would leave the range of doubles: " + voltage +
        " " + ShortestText(Target.Voltage) + " with " + std::string(what) + " " +
        ShortestText(ratio) + " gives an output voltage beyond " +
        ShortestText(std::numeric_limits<double>::max()) + " V; " + std::string(advice));
  }
}

std::optional<std::string> TDividerListing::PoorAnswerWarning(
    const TListingSummary& summary) const {
  std::optional<double> nearest = summary.NearestErrorPercent;
  if (Window) {
    if (summary.Listed > 0) return std::nullopt;
  } else {
    if (nearest && !(std::fabs(*nearest) > PoorAnswerPercent)) return std::nullopt;
    // Ranked by new values, the nearest pair need not be listed: it is looked for.
    if (SearchQuery.Order == TDividerOrder::New) {
      TDividerQuery query = SearchQuery;
      query.Limit = 1;
      query.Order = TDividerOrder::Error;
      FindDividers(query, [&](const TDividerResult& result) { nearest = result.ErrorPercent; });
      if (nearest && !(std::fabs(*nearest) > PoorAnswerPercent)) return std::nullopt;
    }
  }
  const std::optional<TReach> reach = DividerReach(SearchQuery);
  if (!reach) return std::nullopt;
  return PoorAnswerText(Reach, *reach, Window ? std::nullopt : nearest);
}

void TDividerListing::CheckColumns(std::span<const TDividerResult> results) const {
  // A ratio's error grows as it nears 1 above a tiny target; below the target it stays above
  // -100 %.
  if (SearchQuery.Limit > 0 && results.size() < SearchQuery.Limit &&
      !std::isfinite(ErrorPercent(1.0, Target.Ratio))) {
    throw Exception(
        "the error_percent column would leave the range of doubles: ratios near 1 lie more than " +
        ShortestText(std::numeric_limits<double>::max()) + " % from the target ratio " +
        ShortestText(Target.Ratio) + "; ask for fewer pairs");
  }
  if (Target.Source == TRatioSource::Ratio) return;
  for (const TDividerResult& result : results) {
    const std::string_view advice = "ask for fewer pairs or choose other voltages";
    CheckOutputVoltage("vout", ExactRatioOf(result), result.Ratio, "the ratio of a listed pair,",
                       advice);
    // A guaranteed ratio beyond the double range's voltage: the least for --vref.
    const std::optional<TDividerBounds> bounds = Bounds(result);
    if (bounds && !(std::isfinite(*bounds->VoutMin) && std::isfinite(*bounds->VoutMax))) {
      throw Exception("the vout_min or vout_max column would leave the range of doubles: the " +
                      std::string("guaranteed range of a listed pair of ratio ") +
                      ShortestText(result.Ratio) + " gives an output voltage beyond " +
                      ShortestText(std::numeric_limits<double>::max()) + " V; " +
                      std::string(advice));
    }
  }
}

std::span<const TColumn> TDividerListing::Columns(TRatioSource source, bool countsNew) {
  if (source == TRatioSource::Ratio) {
    if (countsNew) return RatioColumnsWithNew;
    return RatioColumns;
  }
  if (countsNew) return VoltageColumnsWithNew;
  return VoltageColumns;
}

namespace {

double Parallel(double a, double b) { return a * b / (a + b); }

// The value of a node of a leg's shape tree from its parts' values (in evaluation order): exact
// from their decimals, or in doubles to steer.
template <typename TValue>
TValue NodeValue(const TShape& shape, int node, std::span<const TValue> parts) {
  const TShapeNode& at = shape.Nodes[static_cast<std::size_t>(node)];
  if (at.Join == TJoin::Part) return parts[static_cast<std::size_t>(at.Part)];
  TValue value = NodeValue(shape, at.Terms[0], parts);
  for (int term = 1; term < at.TermCount; ++term) {
    const TValue next = NodeValue(shape, at.Terms[static_cast<std::size_t>(term)], parts);
    value = at.Join == TJoin::Series ? value + next : Parallel(value, next);
  }
  return value;
}

// The greatest power of a part within a node that carries `current`: a part dissipates
// current^2 * value; a series join passes its current to each term, a parallel join gives each
// term its voltage (current * the join's value) over the term's value.
template <typename TValue>
TValue HottestPart(const TShape& shape, int node, std::span<const TValue> parts,
                   const TValue& current) {
  const TShapeNode& at = shape.Nodes[static_cast<std::size_t>(node)];
  if (at.Join == TJoin::Part) return current * current * parts[static_cast<std::size_t>(at.Part)];
  const TValue voltage = current * NodeValue(shape, node, parts);
  TValue hottest{};
  for (int term = 0; term < at.TermCount; ++term) {
    const int child = at.Terms[static_cast<std::size_t>(term)];
    const TValue carried =
        at.Join == TJoin::Series ? current : voltage / NodeValue(shape, child, parts);
    const TValue power = HottestPart(shape, child, parts, carried);
    if (hottest < power) hottest = power;
  }
  return hottest;
}

// A leg's parts' decimals, in evaluation order.
std::vector<TExactFraction> LegDecimals(const TNetwork& leg, std::span<const TPart> parts) {
  std::vector<TExactFraction> decimals;
  for (int k = 0; k < PartCount(leg.Topology); ++k)
    decimals.push_back(PartDecimal(parts[leg.Parts[static_cast<std::size_t>(k)]].Value));
  return decimals;
}

// A leg's parts' doubles, in evaluation order.
std::array<double, MaxNetworkParts> LegValues(const TNetwork& leg, std::span<const TPart> parts) {
  std::array<double, MaxNetworkParts> values{};
  for (int k = 0; k < PartCount(leg.Topology); ++k) {
    values[static_cast<std::size_t>(k)] = parts[leg.Parts[static_cast<std::size_t>(k)]].Value;
  }
  return values;
}

// A leg's value in doubles from its parts' (in evaluation order): a divider's legs of one or
// two parts written out, any other through its shape.
double LegValueToSteer(const TNetwork& leg, const std::array<double, MaxNetworkParts>& parts) {
  switch (leg.Topology) {
    case TTopology::Single:
      return parts[0];
    case TTopology::Series2:
      return parts[0] + parts[1];
    case TTopology::Parallel2:
      return Parallel(parts[0], parts[1]);
    default: {
      const TShape& shape = EntryOf(leg.Topology).Shape;
      return NodeValue<double>(shape, shape.Root, parts);
    }
  }
}

// A pair's current with `voltage` across it and its hottest part's power: exactly from the
// parts' decimals, or in doubles from their values (within a relative 2^-45 or so: a few
// roundings each).
template <typename TValue>
struct TPairPower {
  TValue Current;
  TValue PartPower;
};

template <typename TValue>
TPairPower<TValue> PairPowerOf(const TValue& voltage, const TNetwork& upperLeg,
                               std::span<const TValue> upper, const TNetwork& lowerLeg,
                               std::span<const TValue> lower) {
  const TShape& upperShape = EntryOf(upperLeg.Topology).Shape;
  const TShape& lowerShape = EntryOf(lowerLeg.Topology).Shape;
  const TValue current = voltage / (NodeValue(upperShape, upperShape.Root, upper) +
                                    NodeValue(lowerShape, lowerShape.Root, lower));
  const TValue upperHottest = HottestPart(upperShape, upperShape.Root, upper, current);
  const TValue lowerHottest = HottestPart(lowerShape, lowerShape.Root, lower, current);
  return {current, upperHottest < lowerHottest ? lowerHottest : upperHottest};
}

TPairPower<TExactFraction> ExactPowerOf(const TExactFraction& voltage, const TNetwork& upperLeg,
                                        const TNetwork& lowerLeg, std::span<const TPart> parts) {
  const std::vector<TExactFraction> upper = LegDecimals(upperLeg, parts);
  const std::vector<TExactFraction> lower = LegDecimals(lowerLeg, parts);
  return PairPowerOf<TExactFraction>(voltage, upperLeg, upper, lowerLeg, lower);
}

// How far a value computed in doubles (a few roundings) may lie from the exact one, relatively,
// with room to spare: a decision on doubles is taken only beyond it.
constexpr double SteeringMargin = 0x1p-36;

// Whether a computed a certainly lies below a computed b, each within SteeringMargin.
bool SurelyBelow(double a, double b) {
  return a + std::fabs(a) * SteeringMargin < b - std::fabs(b) * SteeringMargin;
}

}  // namespace

TExactFraction TDividerListing::ExactRatioOf(const TDividerResult& result) const {
  const std::vector<TExactFraction> upper = LegDecimals(result.Upper, PartList.Parts);
  const std::vector<TExactFraction> lower = LegDecimals(result.Lower, PartList.Parts);
  const TShape& upperShape = EntryOf(result.Upper.Topology).Shape;
  const TShape& lowerShape = EntryOf(result.Lower.Topology).Shape;
  return DividerRatio(NodeValue<TExactFraction>(upperShape, upperShape.Root,
                                                std::span<const TExactFraction>(upper)),
                      NodeValue<TExactFraction>(lowerShape, lowerShape.Root,
                                                std::span<const TExactFraction>(lower)));
}

std::optional<double> TDividerListing::OutputVoltage(const TExactFraction& ratio) const {
  if (Target.Source == TRatioSource::Ratio) return std::nullopt;
  const TExactFraction vout =
      Target.Source == TRatioSource::InputVoltage ? ExactVoltage * ratio : ExactVoltage / ratio;
  const double rounded = vout.NearestDouble();
  if (std::isinf(rounded)) throw EOverflow();
  return rounded;
}

std::optional<TDividerPower> TDividerListing::Power(const TDividerResult& result) const {
  if (Target.Source == TRatioSource::Ratio) return std::nullopt;
  const auto power = ExactPowerOf(PairVoltage(), result.Upper, result.Lower, PartList.Parts);
  return TDividerPower{power.Current.NearestDouble(),
                       (PairVoltage() * power.Current).NearestDouble(),
                       power.PartPower.NearestDouble()};
}

// Each bound is decided in doubles where they are far enough from it to be sure, else exactly.
bool TDividerListing::Keeps(const TNetwork& upper, const TNetwork& lower) const {
  const std::array<double, MaxNetworkParts> upperValues = LegValues(upper, PartList.Parts);
  const std::array<double, MaxNetworkParts> lowerValues = LegValues(lower, PartList.Parts);
  if (MaxPower) {
    const double hottest =
        PairPowerOf<double>(SteeringPairVoltage, upper, upperValues, lower, lowerValues).PartPower;
    if (SurelyBelow(SteeringMaxPower, hottest)) return false;
    if (!SurelyBelow(hottest, SteeringMaxPower) &&
        *MaxPower < ExactPowerOf(PairVoltage(), upper, lower, PartList.Parts).PartPower)
      return false;
  }
  if (WorstCaseWindow) {
    // The range of each leg lies between its value times 1 -+ the least tolerance (a corner of
    // every part's box) and its value times 1 -+ the greatest (every corner lies within them):
    // the pair's range within the window when the wider is, outside when the narrower is not.
    const double r1 = LegValueToSteer(upper, upperValues);
    const double r2 = LegValueToSteer(lower, lowerValues);
    const auto judged = [&](double tolerance) {
      const double least = r2 * (1 - tolerance) / (r1 * (1 + tolerance) + r2 * (1 - tolerance));
      const double greatest = r2 * (1 + tolerance) / (r1 * (1 - tolerance) + r2 * (1 + tolerance));
      if (Target.Source != TRatioSource::ReferenceVoltage) return std::pair(least, greatest);
      return std::pair(SteeringReference * (1 - SteeringReferenceTolerance) / greatest,
                       SteeringReference * (1 + SteeringReferenceTolerance) / least);
    };
    const auto [innerLow, innerHigh] = judged(Corners.LeastTolerance());
    if (SurelyBelow(innerLow, SteeringWindow.Lower) || SurelyBelow(SteeringWindow.Upper, innerHigh))
      return false;
    const auto [outerLow, outerHigh] = judged(Corners.GreatestTolerance());
    if (SurelyBelow(SteeringWindow.Lower, outerLow) && SurelyBelow(outerHigh, SteeringWindow.Upper))
      return true;
    TExactFraction least;
    TExactFraction greatest;
    if (!RatioRange(upper, lower, least, greatest)) return false;
    const auto [low, high] = JudgedRange(least, greatest);
    if (!(WorstCaseWindow->Contains(low) && WorstCaseWindow->Contains(high))) return false;
  }
  return true;
}

bool TDividerListing::RatioRange(const TNetwork& upper, const TNetwork& lower,
                                 TExactFraction& least, TExactFraction& greatest) const {
  TExactFraction upperLow;
  TExactFraction upperHigh;
  TExactFraction lowerLow;
  TExactFraction lowerHigh;
  if (!Corners.NetworkCorners(upper, upperLow, upperHigh) ||
      !Corners.NetworkCorners(lower, lowerLow, lowerHigh))
    return false;
  least = DividerRatio(upperHigh, lowerLow);
  greatest = DividerRatio(upperLow, lowerHigh);
  return true;
}

std::pair<TExactFraction, TExactFraction> TDividerListing::JudgedRange(
    const TExactFraction& leastRatio, const TExactFraction& greatestRatio) const {
  if (Target.Source != TRatioSource::ReferenceVoltage) return {leastRatio, greatestRatio};
  const TExactFraction one(1, 1);
  return {ExactVoltage * (one - ReferenceTolerance) / greatestRatio,
          ExactVoltage * (one + ReferenceTolerance) / leastRatio};
}

int TDividerListing::NewValues(const TDividerResult& result) const {
  const TPartLabels& labels = Labels.Get();
  std::array<const TPartLabel*, 2 * MaxNetworkParts> parts{};
  std::size_t count = 0;
  for (const TNetwork* leg : {&result.Upper, &result.Lower}) {
    for (int i = 0; i < PartCount(leg->Topology); ++i)
      parts[count++] = &labels[leg->Parts[static_cast<std::size_t>(i)]];
  }
  int values = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // A label stands for one value: count it at its first place.
    if (parts[i]->New && std::find(parts.begin(), parts.begin() + i, parts[i]) == parts.begin() + i)
      ++values;
  }
  return values;
}

std::optional<TDividerBounds> TDividerListing::Bounds(const TDividerResult& result) const {
  TExactFraction least;
  TExactFraction greatest;
  if (!RatioRange(result.Upper, result.Lower, least, greatest)) return std::nullopt;
  TDividerBounds bounds;
  bounds.RatioMin = RoundedDown(least);
  bounds.RatioMax = RoundedUp(greatest);
  // The quantity whose worst case is asked, its least and greatest, and its target.
  const auto [low, high] = JudgedRange(least, greatest);
  TExactFraction target = ExactRatio;
  if (Target.Source == TRatioSource::InputVoltage) {
    const TExactFraction voutMin = ExactVoltage * least;
    const TExactFraction voutMax = ExactVoltage * greatest;
    bounds.VoutMin = RoundedDown(voutMin);
    bounds.VoutMax = RoundedUp(voutMax);
  } else if (Target.Source == TRatioSource::ReferenceVoltage) {
    target = ExactOutputVoltage;
    bounds.VoutMin = RoundedDown(low);
    bounds.VoutMax = RoundedUp(high);
  }
  const TExactFraction below = target - low;
  const TExactFraction above = high - target;
  const TExactFraction worst = ScaledByPowerOfTen((below < above ? above : below) / target, 2);
  bounds.WorstPercent = RoundedUp(worst);
  bounds.WorstPercentShown =
      std::isfinite(bounds.WorstPercent) ? RoundedUpToFourDigits(worst) : bounds.WorstPercent;
  return bounds;
}

std::string TDividerListing::UpperText(const TDividerResult& result) const {
  std::string text;
  AppendNetworkText(text, result.Upper.Topology, LabelsOf(result.Upper, Labels.Get()));
  return text;
}

std::string TDividerListing::LowerText(const TDividerResult& result) const {
  std::string text;
  AppendNetworkText(text, result.Lower.Topology, LabelsOf(result.Lower, Labels.Get()));
  return text;
}

std::string TDividerListing::Details(const TDividerResult& result) const {
  std::string text = "ratio " + ExactExpansionText(result.Ratio);
  // Without a tolerance there is no window, and the text goes straight from the ratio to the
  // error.
  if (Window)
    text += "\nwindow " + ShortestText(Window->Lower) + " .. " + ShortestText(Window->Upper);
  text += "\nerror " + ShortestText(result.ErrorPercent) + " %";
  return text;
}

TListingSummary WriteDividerListing(const TDividerListing& listing, TFormat format,
                                    TTextOutput& output, const TSearchHooks& hooks) {
  TListingSummary summary;
  TTableFacts table{{{"ratio", listing.Query().TargetRatio}}, "pair", "pairs"};
  if (const std::optional<double> vout = listing.TargetOutputVoltage())
    table.Targets.push_back({"vout", *vout});
  if (listing.Query().Limit == 0) {
    // Checked from the window's bounds as the listing was read: written as it is found.
    WriteListing(
        format, output, listing.Columns(),
        [&](auto& writer) {
          FindDividers(
              listing.Query(),
              [&](const TDividerResult& result) {
                summary.Add(result.ErrorPercent);
                listing.Write(writer, result);
              },
              hooks);
        },
        table);
    return summary;
  }
  // A table says whether more pairs exist than it lists: a search for one more than the limit
  // finds one more. By error or new values the N best are the first N of the N + 1 best, so that
  // search lists the table; by impedance they are not, and the N + 1 best are counted by a second
  // search.
  const std::size_t limit = listing.Query().Limit;
  const bool countsMore =
      format == TFormat::Table && limit < std::numeric_limits<std::size_t>::max();
  const bool listsFromMore = countsMore && listing.Query().Order != TDividerOrder::Impedance;
  TDividerQuery query = listing.Query();
  if (listsFromMore) ++query.Limit;
  // The N best are all found before the first is handed over: checked, then written.
  std::vector<TDividerResult> results;
  FindDividers(
      query, [&](const TDividerResult& result) { results.push_back(result); }, hooks);
  if (results.size() > limit) {
    results.pop_back();
    table.MoreExist = true;
  }
  if (countsMore && !listsFromMore && results.size() == limit) {
    TDividerQuery more = listing.Query();
    more.Order = TDividerOrder::Error;
    ++more.Limit;
    TSearchHooks counted = hooks;
    counted.Found = [&](std::uint64_t found) { table.MoreExist = found > limit; };
    FindDividers(
        more, [](const TDividerResult&) {}, counted);
  }
  listing.CheckColumns(results);
  for (const TDividerResult& result : results) summary.Add(result.ErrorPercent);
  WriteListing(
      format, output, listing.Columns(),
      [&](auto& writer) {
        for (const TDividerResult& result : results) listing.Write(writer, result);
      },
      table);
  return summary;
}

}  // namespace kelvaro
