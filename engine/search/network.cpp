#include "search/network.h"

#include "search/topology_formula.h"

namespace kelvaro {

std::array<double, MaxNetworkParts> PartValues(const TNetwork& network,
                                               std::span<const TPart> parts) {
  std::array<double, MaxNetworkParts> values{};
  for (int position = 0; position < PartCount(network.Topology); ++position) {
    const auto at = static_cast<std::size_t>(position);
    values[at] = parts[network.Parts[at]].Value;
  }
  return values;
}

double NetworkTotal(const TNetwork& network, std::span<const TPart> parts) {
  std::array<TExtendedPart, MaxNetworkParts> extended{};
  TExtendedOperands operands;
  for (int position = 0; position < PartCount(network.Topology); ++position) {
    const auto at = static_cast<std::size_t>(position);
    extended[at] = TExtendedPart::Of(parts[network.Parts[at]].Value);
    operands.Parts[at] = &extended[at];
  }
  return NetworkTotal(network.Topology, operands);
}

}  // namespace kelvaro
