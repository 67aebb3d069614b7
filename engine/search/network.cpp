#include "search/network.h"

namespace kelvaro {

std::string_view TopologyText(TTopology topology) {
  switch (topology) {
    case TTopology::Single:
      return "R";
    case TTopology::Series2:
      return "R+R";
    case TTopology::Parallel2:
      return "R||R";
    case TTopology::Series3:
      return "R+R+R";
    case TTopology::Parallel3:
      return "R||R||R";
    case TTopology::ParallelThenSeries:
      return "(R||R)+R";
    case TTopology::SeriesThenParallel:
      return "(R+R)||R";
  }
  return "R";
}

double NetworkTotal(const TNetwork& network) {
  const int count = PartCount(network.Topology);
  const TExtendedPart p1 = TExtendedPart::Of(network.Parts[0]);
  const TExtendedPart p2 = count >= 2 ? TExtendedPart::Of(network.Parts[1]) : p1;
  const TExtendedPart p3 = count >= 3 ? TExtendedPart::Of(network.Parts[2]) : p1;
  return NetworkTotal(network.Topology, p1, p2, p3);
}

}  // namespace kelvaro
