#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "grid/standard_values.h"

namespace kelvaro {

enum class TConnectionKind : std::uint32_t { SingleResistor, SeriesPair, ParallelPair };
inline constexpr std::array<std::string_view, 3> ConnectionTexts = {
    SingleConnection, SeriesConnection, ParallelConnection};

// The value table entry of Value B of a single resistor, which has none.
inline constexpr int NoEntry = 0xFF;
static_assert(ValueEntryCount <= NoEntry);

// One combination in 12 bytes: the bits of its total in two halves, and the rest of the record
// packed in 20 bits (the series, the connection and the value table entries of A and B). A
// positive double's bits order as the double does, so the bits are a sort key for the total.
// The texts and the values are those of GridSeries, ConnectionTexts and the value table.
class TCompactResult {
 public:
  // No member initialisers: a list of compact results is not written when it is made.
  TCompactResult() = default;
  TCompactResult(double total, std::size_t series, TConnectionKind connection, int entryA,
                 int entryB)
      : TotalLow(static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(total))),
        TotalHigh(static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(total) >> 32)),
        Packed(static_cast<std::uint32_t>(series) << 18 |
               static_cast<std::uint32_t>(connection) << 16 |
               static_cast<std::uint32_t>(entryA) << 8 |
               static_cast<std::uint32_t>(connection == TConnectionKind::SingleResistor ? NoEntry
                                                                                        : entryB)) {
  }

  std::uint64_t TotalBits() const { return std::uint64_t{TotalHigh} << 32 | TotalLow; }
  double Total() const { return std::bit_cast<double>(TotalBits()); }
  std::size_t SeriesIndex() const { return Packed >> 18; }
  std::string_view Standard() const { return GridSeries[SeriesIndex()].Label; }
  TConnectionKind Connection() const { return static_cast<TConnectionKind>((Packed >> 16) & 3); }
  std::string_view ConnectionText() const {
    return ConnectionTexts[static_cast<std::size_t>(Connection())];
  }
  int EntryA() const { return static_cast<int>((Packed >> 8) & 0xFF); }
  // NoEntry for a single resistor.
  int EntryB() const { return static_cast<int>(Packed & 0xFF); }

  // The whole record, its values read from the table it was made from.
  TCombination Record(const TValueTable& values) const {
    return {Total(), Standard(), ConnectionText(), EntryValue(values, EntryA()),
            EntryB() == NoEntry ? 0.0 : EntryValue(values, EntryB())};
  }

 private:
  std::uint32_t TotalLow;
  std::uint32_t TotalHigh;
  std::uint32_t Packed;
};
static_assert(std::is_trivially_default_constructible_v<TCompactResult>);
static_assert(sizeof(TCompactResult) == 12);

}  // namespace kelvaro
