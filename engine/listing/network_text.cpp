#include "listing/network_text.h"

#include <bit>

#include "notation/round_trip_text.h"

namespace kelvaro {

TPartLabels::TPartLabels(std::span<const TPart> parts, std::optional<TSeries> chosenSeries,
                         TResistanceUnits units) {
  Values.reserve(parts.size());
  Labels.reserve(parts.size());
  for (const TPart& part : parts) {
    Values.push_back(part.Value);
    Labels.push_back(
        {ResistanceToText(part.Value, units), ShortestText(part.Value),
         chosenSeries ? SmallestSeriesHolding(*chosenSeries, part.Value) : std::nullopt});
  }
  Slots.assign(std::bit_ceil(2 * parts.size() + 1), EmptySlot);
  SlotMask = Slots.size() - 1;
  SlotShift = 64 - std::countr_zero(Slots.size());
  for (std::size_t i = 0; i < Values.size(); ++i) {
    Slots[SlotOf(std::bit_cast<std::uint64_t>(Values[i]))] = static_cast<std::uint32_t>(i);
  }
}

void AppendNetworkText(std::string& text, TTopology topology, const TNetworkLabels& parts) {
  const auto part = [&](std::size_t index) { text += parts[index]->InUnits; };
  switch (topology) {
    case TTopology::Single:
      part(0);
      return;
    case TTopology::Series2:
    case TTopology::Parallel2: {
      part(0);
      text += topology == TTopology::Series2 ? " + " : " || ";
      part(1);
      return;
    }
    case TTopology::Series3:
    case TTopology::Parallel3: {
      const std::string_view join = topology == TTopology::Series3 ? " + " : " || ";
      part(0);
      text += join;
      part(1);
      text += join;
      part(2);
      return;
    }
    case TTopology::ParallelThenSeries:
      text += '(';
      part(0);
      text += " || ";
      part(1);
      text += ") + ";
      part(2);
      return;
    case TTopology::SeriesThenParallel:
      text += '(';
      part(0);
      text += " + ";
      part(1);
      text += ") || ";
      part(2);
      return;
  }
}

TSeries NetworkSeries(TTopology topology, const TNetworkLabels& parts) {
  TSeries series = *parts[0]->Series;
  for (int i = 1; i < PartCount(topology); ++i) {
    series = std::max(series, *parts[static_cast<std::size_t>(i)]->Series);
  }
  return series;
}

}  // namespace kelvaro
