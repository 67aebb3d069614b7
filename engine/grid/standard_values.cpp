#include "grid/standard_values.h"

#include "arithmetic/extended.h"

namespace kelvaro {

TValueTable BuildValueTable(bool LowRange) {
  TValueTable table{};
  const TExtended hundred = TExtended::FromDouble(100.0);
  const TExtended ten = TExtended::FromDouble(10.0);
  for (std::size_t row = 0; row < table.size(); ++row) {
    table[row][0] = StandardValues[row];
    if (LowRange) table[row][0] = StoreDouble(TExtended::FromDouble(table[row][0]) / hundred);
    // Built by repeated multiplication, not as base times a power of ten: in the low range the
    // rounding of the division carries through the decades.
    for (std::size_t decade = 1; decade < DecadeCount; ++decade) {
      table[row][decade] = StoreDouble(TExtended::FromDouble(table[row][decade - 1]) * ten);
    }
  }
  return table;
}

}  // namespace kelvaro
