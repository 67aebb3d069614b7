#include "listing/network_text.h"

#include <algorithm>

#include "notation/round_trip_text.h"

namespace kelvaro {

TPartLabels::TPartLabels(std::span<const TPart> parts,
                         std::span<const std::optional<TSeries>> partSeries,
                         TResistanceUnits units) {
  Labels.reserve(parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    Labels.push_back(
        {ResistanceToText(parts[i].Value, units), ShortestText(parts[i].Value), partSeries[i]});
  }
}

void AppendNetworkText(std::string& text, TTopology topology, const TNetworkLabels& parts) {
  const TShape& shape = EntryOf(topology).Shape;
  for (int k = 0; k < shape.Parts; ++k) {
    text += shape.Piece(k);
    text += parts[static_cast<std::size_t>(k)]->InUnits;
  }
  text += shape.Piece(shape.Parts);
}

TSeries NetworkSeries(TTopology topology, const TNetworkLabels& parts) {
  TSeries series = *parts[0]->Series;
  for (int i = 1; i < PartCount(topology); ++i) {
    series = std::max(series, *parts[static_cast<std::size_t>(i)]->Series);
  }
  return series;
}

}  // namespace kelvaro
