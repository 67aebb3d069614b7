#pragma once

// The real values of a query's parts and of the networks made of them, as the searches' exact
// decisions read them.
//
// A part's value is the decimal its double stands for: the shortest decimal that reads back as
// that double (an E-series value is its digits, E192's 1.02 is 102/100; a stock value of up to 15
// significant digits is the text it was read from). A network's value is the real number its
// formula gives from its parts' values (exact_value.h): on 128 bits while it fits, as a
// TExactFraction in cpp_int beyond (parts many decades apart).
//
// Memory: each part's exact value, 40 bytes, formed when a decision first needs it (so the table
// is cheap for a query that decides nothing exactly).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "search/exact_fraction.h"
#include "search/exact_fraction_parts.h"
#include "search/exact_value.h"
#include "search/network.h"
#include "search/parts.h"
#include "search/topology_formula.h"

namespace kelvaro {

// The decimal a double stands for: the shortest that reads back as it (a finite double).
TExactFraction ShortestDecimalOf(double value);

class TPartDecimals {
 public:
  using TSmallParts = exact_parts::TParts<TInt128>;

  // The parts must outlive the table.
  explicit TPartDecimals(std::span<const TPart> parts)
      : PartSource(parts), Parts(parts.size()), Known(parts.size(), 0) {}

  // The real value of a network of these parts in evaluation order on 128 bits: false where it
  // does not fit.
  template <TTopology Topology, std::size_t N>
  [[gnu::always_inline]] bool SmallValue(const std::array<TPartIndex, N>& parts,
                                         TSmallParts& value) const {
    static constexpr TFormula Formula = FormulaOf(EntryOf(Topology).Pattern);
    return exact_value_detail::SmallValueOf(
        Formula,
        [&](std::size_t k, TSmallParts& part) {
          part = Part(parts[k]);
          return true;
        },
        value);
  }
  bool SmallValue(const TNetwork& network, TSmallParts& value) const {
    return WithTopology(network.Topology, [&]<TTopology Topology>() {
      return SmallValue<Topology>(network.Parts, value);
    });
  }
  // The real value of a network of these parts in evaluation order.
  template <TTopology Topology, std::size_t N>
  TExactFraction Value(const std::array<TPartIndex, N>& parts) const {
    TSmallParts small{};
    if (SmallValue<Topology>(parts, small)) [[likely]]
      return TFractionAccess::Of(small);
    return LargeValue(Topology, std::span<const TPartIndex>(parts.data(), N));
  }
  TExactFraction Value(const TNetwork& network) const {
    return WithTopology(network.Topology,
                        [&]<TTopology Topology>() { return Value<Topology>(network.Parts); });
  }

 private:
  // A part's shortest decimal has at most 17 digits: it always fits 128 bits, over 1.
  const TSmallParts& Part(TPartIndex index) const {
    if (!Known[index]) {
      Parts[index] = TFractionAccess::Small(ShortestDecimalOf(PartSource[index].Value));
      Known[index] = 1;
    }
    return Parts[index];
  }
  TExactFraction LargeValue(TTopology topology, std::span<const TPartIndex> parts) const;

  std::span<const TPart> PartSource;
  mutable std::vector<TSmallParts> Parts;
  mutable std::vector<std::uint8_t> Known;
};

}  // namespace kelvaro
