#pragma once

// A query's parts as the sweeps read them: each value and its reciprocal in double and in
// extended, its uses and whether it is new. From these, for a network given by its topology and
// part indices in evaluation order, the stored total, the approximation the sweeps steer by, the
// inner value the network sweep starts from (topology_formula.h), and whether the parts' uses and
// the count of new values the query allows permit it.
//
// The approximation is the topology's formula in double arithmetic from the double values and
// reciprocals. For parts in [MinPartValue, MaxPartValue] nothing in it leaves the normal double
// range, and every formula adds positive terms only, so an approximate total lies within a
// relative 8 * 2^-53 of the exact stored total, well inside ApproximationMargin (admission.h).

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "search/network.h"
#include "search/topology_formula.h"

namespace kelvaro {

class TPartTable {
 public:
  // Without `stored`, no stored totals: a search that decides on exact values reads none.
  explicit TPartTable(std::span<const TPart> parts, bool stored = true, TNewValues newValues = {})
      : NewValues(newValues) {
    Values.reserve(parts.size());
    Reciprocals.reserve(parts.size());
    if (stored) Extended.reserve(parts.size());
    MaxUses.reserve(parts.size());
    for (const TPart& part : parts) {
      Values.push_back(part.Value);
      Reciprocals.push_back(1.0 / part.Value);
      if (stored) Extended.push_back(TExtendedPart::Of(part.Value));
      MaxUses.push_back(part.MaxUses);
      IsNew.push_back(part.New ? 1 : 0);
      LeastUses = std::min(LeastUses, part.MaxUses);
      AnyNew = AnyNew || part.New;
    }
  }

  TPartIndex Size() const { return static_cast<TPartIndex>(Values.size()); }
  double Value(TPartIndex index) const { return Values[index]; }
  double Reciprocal(TPartIndex index) const { return Reciprocals[index]; }
  const double* FirstValue() const { return Values.data(); }
  std::uint32_t Uses(TPartIndex index) const { return MaxUses[index]; }

  // The stored total (+infinity beyond the double range).
  template <TTopology Topology, std::size_t N>
  double Total(const std::array<TPartIndex, N>& parts) const {
    return TotalOf<Topology>(TExtendedOperands<N>{Extended.data(), parts}).RoundToDouble();
  }

  template <TTopology Topology, std::size_t N>
  double ApproximateTotal(const std::array<TPartIndex, N>& parts) const {
    return TotalOf<Topology>(TDoubleOperands<N>{Values.data(), Reciprocals.data(), parts});
  }

  // The part swept innermost is not read.
  template <TTopology Topology, std::size_t N>
  double InnerValueNeeded(const std::array<TPartIndex, N>& parts, double total) const {
    return kelvaro::InnerValueNeeded<Topology>(
        TDoubleOperands<N>{Values.data(), Reciprocals.data(), parts}, total);
  }

  // Whether one result may use these parts, a part named k times using it k times, and as many
  // distinct new values as they are.
  template <std::size_t Extent>
  bool UsesAllowed(std::span<const TPartIndex, Extent> used) const {
    const bool countsNew = NewValues.Least > 0 || (AnyNew && NewValues.Most < used.size());
    if (LeastUses >= used.size() && !countsNew) [[likely]]
      return true;
    std::uint32_t newValues = 0;
    for (std::size_t i = 0; i < used.size(); ++i) {
      const TPartIndex part = used[i];
      const auto uses = static_cast<std::uint32_t>(std::count(used.begin(), used.end(), part));
      if (uses > MaxUses[part]) return false;
      // Each value once: at its first place.
      if (IsNew[part] != 0 && std::find(used.begin(), used.begin() + i, part) == used.begin() + i)
        ++newValues;
    }
    return NewValues.Least <= newValues && newValues <= NewValues.Most;
  }

 private:
  // The operands hold their own copies of the indices and of the tables' addresses, which the
  // compiler then keeps in registers through a sweep's inner loop.
  template <std::size_t N>
  struct TDoubleOperands {
    const double* Values;
    const double* Reciprocals;
    std::array<TPartIndex, N> Parts;
    double Value(int position) const { return Values[Parts[Position(position)]]; }
    double Reciprocal(int position) const { return Reciprocals[Parts[Position(position)]]; }
    static double One() { return 1.0; }
  };
  template <std::size_t N>
  struct TExtendedOperands {
    const TExtendedPart* Parts;
    std::array<TPartIndex, N> Indices;
    TExtended Value(int position) const { return Parts[Indices[Position(position)]].Value; }
    TExtended Reciprocal(int position) const {
      return Parts[Indices[Position(position)]].Reciprocal;
    }
    static TExtended One() { return TExtended::FromDouble(1.0); }
  };
  static constexpr std::size_t Position(int position) { return static_cast<std::size_t>(position); }

  std::vector<double> Values;
  std::vector<double> Reciprocals;
  std::vector<TExtendedPart> Extended;
  std::vector<std::uint32_t> MaxUses;
  std::vector<std::uint8_t> IsNew;  // 1 for a new value
  TNewValues NewValues;
  std::uint32_t LeastUses = UnlimitedUses;  // no part allows fewer uses
  bool AnyNew = false;
};

}  // namespace kelvaro
