#pragma once

// What each command of kelvaro-cli is asked to do, as the parser leaves it: texts the commands
// read themselves (a resistance or a voltage that does not read is an input error, exit 1) and
// choices already made (a name outside a list of choices is a usage error, exit 2). A member's
// initial value is the option's default (listing/option_defaults.h).

#include <cstddef>
#include <optional>
#include <string>

#include "listing/divider_listing.h"
#include "listing/find_listing.h"
#include "listing/option_choices.h"
#include "listing/option_defaults.h"
#include "listing/output_format.h"
#include "notation/resistance_text.h"

namespace kelvaro::cli {

// The grid mode: the window's calculate command on two operands.
struct TGridOptions {
  std::string ValueText;      // ohms, in the locale's decimal separator
  std::string ToleranceText;  // percent
  bool LowRange = false;      // "0.01-100K ohm"
  bool ShowPhases = false;    // the status texts to standard error as they come
};

// find and divider: the request their listing reads, and the format it is written in; none:
// DefaultTerminalFormat when standard output is a terminal, else DefaultFormat (ListingFormat).
struct TFindOptions : TFindRequest {
  std::optional<TFormat> Format;
};

struct TDividerOptions : TDividerRequest {
  std::optional<TFormat> Format;
};

struct TSeriesOptions {
  TSeriesUnion Series = DefaultSeries;  // an operand: always given; "E96+E24" for a union
  std::optional<std::string> Range;     // MIN..MAX; none: DefaultRangeText
  TResistanceUnits Units = DefaultUnits;
};

}  // namespace kelvaro::cli
