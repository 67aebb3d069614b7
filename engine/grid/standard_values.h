#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "arithmetic/extended.h"
#include "arithmetic/short_text.h"

namespace kelvaro {

// The 24 base values of E6, E12 and E24 in nesting order: the six E6 values, then the six that E12
// adds, then the twelve that E24 adds. The order fixes the generation order of the candidates, and
// with it which record of a mirror pair survives and how equal totals are ordered.
inline constexpr int StandardValueCount = 24;
inline constexpr std::array<double, StandardValueCount> StandardValues = {
    1.0, 1.5, 2.2, 3.3, 4.7, 6.8,                                // E6
    1.2, 1.8, 2.7, 3.9, 5.6, 8.2,                                // added by E12
    1.1, 1.3, 1.6, 2.0, 2.4, 3.0, 3.6, 4.3, 5.1, 6.2, 7.5, 9.1,  // added by E24
};

// Decades generated for every base value.
inline constexpr int DecadeCount = 8;

// Capacity of the lists of one calculation: more than the candidates of all three series.
inline constexpr int MaxCombinations = 200000;

// A series of the grid's calculation uses the leading run of rows of StandardValues.
struct TGridSeries {
  std::string_view Label;
  int Rows;
};
inline constexpr std::array<TGridSeries, 3> GridSeries = {{{"E6", 6}, {"E12", 12}, {"E24", 24}}};

// Connection texts of a record.
inline constexpr std::string_view SingleConnection = "single";
inline constexpr std::string_view SeriesConnection = "series";
inline constexpr std::string_view ParallelConnection = "parallel";

// The value table of one calculation, in ohms: DecadeValues[row][decade], both counted from 0
// (row 0 is 1.0, decade 0 the range's base values). Each decade is ten times the stored value of
// the one before, rounded to a double after each multiplication.
using TValueTable = std::array<std::array<double, DecadeCount>, StandardValueCount>;

// The value table of the "1-10M ohm" range (LowRange false) or the "0.01-100K ohm" range
// (LowRange true, base values divided by 100).
TValueTable BuildValueTable(bool LowRange);

// The table's entries as one sequence, decade outside and row inside: entry decade x 24 + row.
// Within a series this is the order in which generation visits the values, so a pair (A, B) is
// generated before its mirror (B, A) exactly when A's entry comes first.
inline constexpr int ValueEntryCount = StandardValueCount * DecadeCount;
constexpr int EntryOf(int row, int decade) { return decade * StandardValueCount + row; }
inline double EntryValue(const TValueTable& table, int entry) {
  return table[static_cast<std::size_t>(entry % StandardValueCount)]
              [static_cast<std::size_t>(entry / StandardValueCount)];
}

// The totals of a pair, each rounded to a double once: the series total A + B, and the parallel
// total 1/((1/A)+(1/B)) from the extended reciprocals, whose sum stays extended too. Both are
// symmetric to the last bit (addition is commutative), and neither falls when A or B grows (each
// rounding is monotone).
inline double SeriesTotal(TExtended a, TExtended b) { return StoreDouble(a + b); }
inline double ParallelTotal(TExtended reciprocalA, TExtended reciprocalB) {
  return StoreDouble(TExtended::FromDouble(1.0) / (reciprocalA + reciprocalB));
}

// One candidate and one result row. Plain data, copied whole.
struct TCombination {
  double Total;  // ohms; -1 marks a record set aside by the mirror pass
  TShortText<4> Standard;
  TShortText<8> Connection;
  double ValueA;  // ohms, an entry of the value table
  double ValueB;  // ohms, an entry of the value table; 0 for "single"

  friend bool operator==(const TCombination&, const TCombination&) = default;
};
static_assert(std::is_trivially_copyable_v<TCombination>);

}  // namespace kelvaro
