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
  std::string source;
  if (options.StockFile || options.StockText) {
    if (options.Series) throw Exception(std::string(StockWithSeriesMessage));
    if (options.StockFile && options.StockText)
      throw Exception("--stock: give one stock list, a file or its text");
    TStockList stock = options.StockFile ? ReadStockFile(*options.StockFile)
                                         : ParseStockList(*options.StockText, StockTextName);
    for (std::size_t at = 0; at < stock.Parts.size(); ++at) {
      if (range && !InRange(stock.Parts[at].Value, *range)) continue;
      list.Parts.push_back(stock.Parts[at]);
      list.Tolerances.push_back(stock.Tolerances[at] ? stock.Tolerances[at] : partTolerance);
    }
    list.Warnings = std::move(stock.Warnings);
    list.PartSeries.assign(list.Parts.size(), std::nullopt);
    source = "the stock list";
  } else {
    list.Series = options.Series.value_or(DefaultSeries);
    const TSeries members[] = {*list.Series};
    const TExactDecimal tolerance = partTolerance.value_or(DefaultTolerancePercent(members));
    if (!range) range = RangeOption(std::nullopt);
    for (const TSeriesMember& member : SeriesMembers(*list.Series, range->Min, range->Max)) {
      list.Parts.push_back({member.Value, UnlimitedUses});
      list.PartSeries.push_back(member.Smallest);
      list.Tolerances.push_back(tolerance);
    }
    source = std::string(SeriesName(*list.Series));
  }
  if (range)
    source += " over " + ResistanceToText(range->Min, TResistanceUnits::Si) + ".." +
              ResistanceToText(range->Max, TResistanceUnits::Si);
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
