/*
 * Finds the default tolerance of a series or a union, and reads the one a user writes, as exact
 * decimals so that limits and minima are compared without rounding.
 */
#include "listing/part_tolerance.h"

#include <algorithm>
#include <string>

#include "arithmetic/errors.h"
#include "listing/option_defaults.h"
#include "notation/notation_decimal.h"

namespace kelvaro {

// The texts are looked up by a series' position in AllSeries, so both lists must also keep the
// same order, which this cannot check.
static_assert(std::size(DefaultTolerancePercentTexts) == std::size(AllSeries));

TExactDecimal SeriesTolerancePercent(TSeries series) {
  const auto at = static_cast<std::size_t>(std::ranges::find(AllSeries, series) - AllSeries);
  return ExactDecimalFromText(DefaultTolerancePercentTexts[at], "tolerance");
}

TExactDecimal DefaultTolerancePercent(std::span<const TSeries> members) {
  if (members.empty()) throw Exception("a union of series has at least one member");
  // The first member starts the minimum, hence the check for an empty union: {E96, E24} starts at
  // 1 and stays there against 5.
  TExactDecimal finest = SeriesTolerancePercent(members.front());
  for (const TSeries member : members.subspan(1))
    finest = std::min(finest, SeriesTolerancePercent(member));
  return finest;
}

TExactDecimal PartToleranceFromText(std::string_view text) {
  const TExactDecimal percent = ExactPercentFromText(text);
  // Built piece by piece: GCC 12 warns falsely (-Wrestrict) on "'" + std::string(text) at -O3.
  std::string quoted = "'";
  quoted.append(text).append("' is not a part tolerance: ");
  if (percent.Sign() < 0) throw ENotationError(quoted + "it is negative");
  if (percent >= TExactDecimal(false, 100, 0))
    throw ENotationError(quoted + "it must be below 100 %");
  return percent;
}

}  // namespace kelvaro
