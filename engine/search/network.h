#pragma once

// A network of one to MaxNetworkParts resistors: its topology (topology.h) and its parts, each
// the index of a part in its query's list (parts.h), in evaluation order.
//
// A total is evaluated with the 64-bit significand (TExtended) from the parts' values and their
// reciprocals, by the topology's formula (topology_formula.h), and rounded to a double once.

#include <array>
#include <span>

#include "arithmetic/extended.h"
#include "search/parts.h"
#include "search/topology.h"
#include "search/topology_formula.h"

namespace kelvaro {

struct TNetwork {
  TTopology Topology = TTopology::Single;
  // Indices into the query's parts, in evaluation order; 0 past the topology's part count.
  std::array<TPartIndex, MaxNetworkParts> Parts{};

  friend bool operator==(const TNetwork&, const TNetwork&) = default;
};

// The values of the network's parts in ohms, in evaluation order; 0 past its part count. The
// parts are the query's.
std::array<double, MaxNetworkParts> PartValues(const TNetwork& network,
                                               std::span<const TPart> parts);

// A part value as the exact total uses it: the value and its reciprocal, both extended (the
// reciprocal is one rounding, the same wherever it is computed).
struct TExtendedPart {
  TExtended Value;
  TExtended Reciprocal;

  static TExtendedPart Of(double value) {
    const TExtended exact = TExtended::FromDouble(value);
    return {exact, TExtended::FromDouble(1.0) / exact};
  }
};

// A network's extended parts in evaluation order, as the formulas take them (read where they are:
// a copy of an extended value costs more than the formula's additions).
struct TExtendedOperands {
  std::array<const TExtendedPart*, MaxNetworkParts> Parts{};

  TExtended Value(int position) const { return Parts[static_cast<std::size_t>(position)]->Value; }
  TExtended Reciprocal(int position) const {
    return Parts[static_cast<std::size_t>(position)]->Reciprocal;
  }
  static TExtended One() { return TExtended::FromDouble(1.0); }
};

// The stored total in ohms of a network of these extended parts, rounded once (parts past the
// topology's part count are not read). A total beyond the double range comes out as +infinity:
// such a network has no stored total and no search lists it. Inline: a listing evaluates one
// per row.
inline double NetworkTotal(TTopology topology, const TExtendedOperands& parts) {
  return WithTopology(topology, [&]<TTopology Topology>() { return TotalOf<Topology>(parts); })
      .RoundToDouble();
}
inline double NetworkTotal(TTopology topology, const TExtendedPart& p1, const TExtendedPart& p2,
                           const TExtendedPart& p3) {
  return NetworkTotal(topology, TExtendedOperands{{&p1, &p2, &p3}});
}

// The network's stored total from the query's parts.
double NetworkTotal(const TNetwork& network, std::span<const TPart> parts);

// (total - target) / target * 100 in extended, rounded once; +-infinity beyond the double range.
// Its magnitude is non-decreasing in |total - target| on either side of the target.
inline double ErrorPercent(double total, double target) {
  const TExtended exactTarget = TExtended::FromDouble(target);
  return ((TExtended::FromDouble(total) - exactTarget) / exactTarget * TExtended::FromDouble(100.0))
      .RoundToDouble();
}

}  // namespace kelvaro
