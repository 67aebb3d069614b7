#include "face.h"

#include <algorithm>

#include "listing/limit_option.h"
#include "listing/option_defaults.h"
#include "search/e_series.h"

namespace kelvaro::api {

kelvaro::TPartOptions EnginePartOptions(const TPartOptions& options) {
  kelvaro::TPartOptions engine;
  if (options.Series) {
    try {
      engine.Series = kelvaro::SeriesUnionFromName(*options.Series);
    } catch (const kelvaro::ENotationError& error) {
      throw Exception("--series: " + error.Message());
    }
  }
  engine.Range = options.Range;
  engine.PartToleranceText = options.PartTolerance;
  engine.StockFile = options.StockFile;
  if (options.StockLines) {
    std::string text;
    for (const std::string& line : *options.StockLines) (text += line) += '\n';
    engine.StockText = std::move(text);
  }
  engine.Excluded = options.Excluded;
  engine.Column = options.Column;
  engine.MaxNew = options.MaxNew;
  return engine;
}

std::string_view DefaultSeriesName() { return kelvaro::SeriesName(kelvaro::DefaultSeries); }

std::string_view DefaultRange() { return kelvaro::DefaultRangeText; }

std::vector<TPart> FaceParts(std::span<const kelvaro::TPart> parts) {
  std::vector<TPart> face;
  face.reserve(parts.size());
  for (const kelvaro::TPart& part : parts) {
    face.push_back({part.Value,
                    part.MaxUses == kelvaro::UnlimitedUses
                        ? std::nullopt
                        : std::optional<std::uint32_t>(part.MaxUses),
                    part.New});
  }
  return face;
}

static_assert(static_cast<int>(TTopology::SeriesThenParallel) ==
                  static_cast<int>(kelvaro::TTopology::SeriesThenParallel) &&
              static_cast<int>(TTopology::Series3) ==
                  static_cast<int>(kelvaro::TTopology::Series3) &&
              static_cast<int>(TTopology::ParallelThenSeriesThenParallel) ==
                  static_cast<int>(kelvaro::TTopology::ParallelThenSeriesThenParallel) &&
              kelvaro::Topologies.size() == 17);

static_assert(MaxNetworkParts == kelvaro::MaxNetworkParts);

TNetwork FaceNetwork(const kelvaro::TNetwork& network) {
  TNetwork face{static_cast<TTopology>(network.Topology), {}};
  for (std::size_t at = 0; at < face.Parts.size(); ++at) face.Parts[at] = network.Parts[at];
  return face;
}

kelvaro::TNetwork EngineNetwork(const TNetwork& network) {
  kelvaro::TNetwork engine{static_cast<kelvaro::TTopology>(network.Topology), {}};
  for (std::size_t at = 0; at < engine.Parts.size(); ++at) engine.Parts[at] = network.Parts[at];
  return engine;
}

std::string_view TopologyText(TTopology topology) {
  return kelvaro::TopologyText(static_cast<kelvaro::TTopology>(topology));
}

int PartCount(TTopology topology) {
  return kelvaro::PartCount(static_cast<kelvaro::TTopology>(topology));
}

static_assert(static_cast<int>(TFormat::Json) == static_cast<int>(kelvaro::TFormat::Json) &&
              static_cast<int>(TFormat::Csv) == static_cast<int>(kelvaro::TFormat::Csv));

TFormat FormatFromName(std::string_view name) {
  return static_cast<TFormat>(ChoiceOf("--format", kelvaro::FileFormatNames, name));
}

std::size_t LimitFromText(std::string_view text) {
  return Translated([&] { return kelvaro::LimitFromText(text); });
}

std::uint32_t MaxNewFromText(std::string_view text) {
  return Translated([&] { return kelvaro::MaxNewFromText(text); });
}

}  // namespace kelvaro::api
