#pragma once

// The tolerance of a part: how far, in percent of its value, a real part may lie from it when it
// is made (initial tolerance only: no temperature coefficient, no drift). A part's tolerance is
// the one its stock line states, else --part-tolerance's, else the default of the series
// searched; a stock part with none of these has no known tolerance.
//
// The defaults, as each series is sold (option_defaults.cmake names them):
//   E3, E6, E12, E24 5 %   E48 2 %   E96 1 %   E192 0.5 %
// A union of series (E96+E24) takes its finest member's: its values are bought as the finest
// series' parts.

#include <span>
#include <string_view>

#include "arithmetic/exact_decimal.h"
#include "search/e_series.h"

namespace kelvaro {

// The tolerance of a series' parts in percent: SeriesTolerancePercent(TSeries::E96) is 1.
TExactDecimal SeriesTolerancePercent(TSeries series);

// The tolerance of the parts of a union of series in percent, the least of its members'; at
// least one member (raises Exception otherwise). {E24} gives 5, {E96, E24} 1.
TExactDecimal DefaultTolerancePercent(std::span<const TSeries> members);

// A part tolerance as a user writes it, in percent with an optional "%" ("1", "0.5", "1%"),
// exactly. From 0 up to below 100 (a part of 100 % could be a short circuit). Raises
// ENotationError otherwise: "'x' is not a tolerance: ...", "'-1%' is not a part tolerance: it
// is negative", "'100%' is not a part tolerance: it must be below 100 %".
TExactDecimal PartToleranceFromText(std::string_view text);

}  // namespace kelvaro
