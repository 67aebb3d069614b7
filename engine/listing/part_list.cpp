#include "listing/part_list.h"

#include <algorithm>
#include <string>
#include <utility>

#include "arithmetic/errors.h"
#include "listing/option_defaults.h"
#include "listing/part_tolerance.h"
#include "listing/query_input.h"
#include "listing/stock_file.h"
#include "notation/resistance_text.h"

namespace kelvaro {
namespace {

bool InRange(double value, const TResistanceRange& range) {
  return range.Min <= value && value <= range.Max;
}

std::string RangeText(const TResistanceRange& range) {
  return ResistanceToText(range.Min, TResistanceUnits::Si) + ".." +
         ResistanceToText(range.Max, TResistanceUnits::Si);
}

// The stock's parts within the range (none without a stock list), then the series' values that
// are not in the stock as new parts of the series' tolerance, merged in ascending order.
void AddSeriesValues(TPartList& list, const TSeriesUnion& series, const TResistanceRange& range,
                     const TExactDecimal& tolerance) {
  std::vector<TPart> stock = std::move(list.Parts);
  std::vector<TSeriesMask> stockSeries = std::move(list.PartSeries);
  std::vector<std::optional<TExactDecimal>> stockTolerances = std::move(list.Tolerances);
  list.Parts.clear();
  list.PartSeries.clear();
  list.Tolerances.clear();
  std::size_t next = 0;  // the next stock part to merge
  const auto takeStockBelow = [&](double value) {
    while (next < stock.size() && stock[next].Value < value) {
      list.Parts.push_back(stock[next]);
      list.PartSeries.push_back(stockSeries[next]);
      list.Tolerances.push_back(std::move(stockTolerances[next]));
      ++next;
    }
  };
  for (const TUnionMember& member : UnionMembers(series, range.Min, range.Max)) {
    takeStockBelow(member.Value);
    if (next < stock.size() && stock[next].Value == member.Value) continue;  // the stock's own
    list.Parts.push_back({member.Value, UnlimitedUses, list.Stock});
    list.PartSeries.push_back(member.Holding);
    list.Tolerances.push_back(tolerance);
  }
  takeStockBelow(std::numeric_limits<double>::infinity());
}

}  // namespace

TResistanceRange RangeOption(const std::optional<std::string>& rangeText) {
  return ReadInput(TQueryInput::Range, [&] {
    return ResistanceRangeFromText(rangeText ? std::string_view(*rangeText) : DefaultRangeText);
  });
}

TPartList ChooseParts(const TPartOptions& options) {
  std::optional<TExactDecimal> partTolerance;
  if (options.PartToleranceText) {
    partTolerance = ReadInput(TQueryInput::PartTolerance,
                              [&] { return PartToleranceFromText(*options.PartToleranceText); });
  }
  std::optional<TResistanceRange> range;
  if (options.Range) {
    range = RangeOption(options.Range);
    if (!(MinPartValue <= range->Min && range->Max <= MaxPartValue)) {
      throw EInputError(TQueryInput::Range, "--range: '" + *options.Range + "' reaches beyond " +
                                                std::string(PartValueRangeText) +
                                                ", the values a part may take");
    }
  }

  TPartList list;
  list.Stock = options.StockFile || options.StockText;
  if (options.MaxNew && !(list.Stock && options.Series))
    throw Exception(std::string(NewPartsMessage));
  if (options.Column && !list.Stock) throw Exception(std::string(ColumnWithoutStockMessage));
  std::string source;
  if (list.Stock) {
    if (options.StockFile && options.StockText)
      throw Exception("--stock: give one stock list, a file or its text");
    TStockList stock = options.StockFile
                           ? ReadStockFile(*options.StockFile, options.Column)
                           : ReadStockText(*options.StockText, StockTextName, options.Column);
    for (std::size_t at = 0; at < stock.Parts.size(); ++at) {
      if (range && !InRange(stock.Parts[at].Value, *range)) continue;
      list.Parts.push_back(stock.Parts[at]);
      list.Tolerances.push_back(stock.Tolerances[at] ? stock.Tolerances[at] : partTolerance);
    }
    list.Warnings = std::move(stock.Warnings);
    list.PartSeries.assign(list.Parts.size(), 0);
    source = "the stock list";
  }
  if (options.Series || !list.Stock) {
    list.Series = options.Series.value_or(DefaultSeries);
    const TExactDecimal tolerance =
        partTolerance.value_or(DefaultTolerancePercent(list.Series->Members()));
    if (!range) range = RangeOption(std::nullopt);
    AddSeriesValues(list, *list.Series, *range, tolerance);
    source = list.Stock ? "the stock list and " + list.Series->Name() : list.Series->Name();
  }
  if (options.MaxNew) list.MaxNew = *options.MaxNew;
  if (range) source += " over " + RangeText(*range);
  if (list.Parts.empty()) throw Exception("no part to draw from: " + source + " holds no value");

  for (const std::string& text : options.Excluded) {
    const double value = ReadInput(TQueryInput::Excluded, [&] { return ResistanceFromText(text); });
    const auto part = std::ranges::find(list.Parts, value, &TPart::Value);
    if (part == list.Parts.end()) {
      list.Warnings.push_back("--exclude " + text + ": not among the parts (" + source + ")");
    } else {
      const auto at = part - list.Parts.begin();
      list.PartSeries.erase(list.PartSeries.begin() + at);
      list.Tolerances.erase(list.Tolerances.begin() + at);
      list.Parts.erase(part);
    }
  }
  if (list.Parts.empty())
    throw Exception("no part to draw from: --exclude took every value of " + source);
  // A stock list may count 0 of a value; with no other, no network could be made.
  if (std::ranges::none_of(list.Parts, [](const TPart& part) { return part.MaxUses > 0; }))
    throw Exception("no part to draw from: every value of " + source + " has the count 0");
  return list;
}

std::string UnknownToleranceMessage(std::string_view option, const TPartList& list) {
  constexpr std::size_t Named = 3;
  std::string message = std::string(option) + " needs every part's tolerance: ";
  std::size_t unknown = 0;
  for (std::size_t i = 0; i < list.Parts.size(); ++i) {
    if (list.Tolerances[i]) continue;
    if (unknown < Named) {
      if (unknown > 0) message += ", ";
      message += ResistanceToText(list.Parts[i].Value, TResistanceUnits::Si);
    }
    ++unknown;
  }
  if (unknown > Named) message += " and " + std::to_string(unknown - Named) + " other values";
  return message + (unknown == 1 ? " states" : " state") +
         " none (write one after the value, 100 1%, or give --part-tolerance P)";
}

}  // namespace kelvaro
