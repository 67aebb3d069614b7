#include "listing/network_text.h"

#include <algorithm>

#include "notation/round_trip_text.h"

namespace kelvaro {

TPartLabels::TPartLabels(std::span<const TPart> parts, std::span<const TSeriesMask> partSeries,
                         TResistanceUnits units) {
  Labels.reserve(parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    Labels.push_back({ResistanceToText(parts[i].Value, units), ShortestText(parts[i].Value),
                      partSeries[i], parts[i].New});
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

int NewValueCount(TTopology topology, const TNetworkLabels& parts) {
  const auto first = parts.begin();
  const auto end = first + PartCount(topology);
  int count = 0;
  for (auto part = first; part != end; ++part) {
    // A label stands for one value: count it at its first place.
    if ((*part)->New && std::find(first, part, *part) == part) ++count;
  }
  return count;
}

}  // namespace kelvaro
