#pragma once

// What each command of kelvaro-cli is asked to do, as the parser leaves it: texts the commands
// read themselves (a resistance or a voltage that does not read is an input error, exit 1) and
// choices already made (a name outside a list of choices is a usage error, exit 2). A member's
// initial value is the option's default (listing/option_defaults.h).

#include <cstddef>
#include <optional>
#include <string>

#include "listing/option_defaults.h"
#include "listing/output_format.h"
#include "listing/part_options.h"
#include "notation/resistance_text.h"
#include "option_choices.h"
#include "search/divider_search.h"
#include "search/network_search.h"

namespace kelvaro::cli {

// The grid mode: the window's calculate command on two operands.
struct TGridOptions {
  std::string ValueText;      // ohms, in the locale's decimal separator
  std::string ToleranceText;  // percent
  bool LowRange = false;      // "0.01-100K ohm"
  bool ShowPhases = false;    // the status texts to standard error as they come
};

// How find and divider write their listing.
struct TListingOptions {
  std::size_t Limit = DefaultLimit;  // 0: every network in the window
  TFormat Format = DefaultFormat;
  TResistanceUnits Units = ResistanceUnitsFromName(DefaultUnitsName);
};

struct TFindOptions {
  std::string TargetText;
  std::optional<std::string> ToleranceText;  // percent; none: the nearest networks
  TPartOptions Parts;
  int Resistors = DefaultResistors;
  TConnections Connections = DefaultConnections;
  TNetworkOrder Order = DefaultNetworkOrder;
  TListingOptions Listing;
};

struct TDividerOptions {
  // One of: a ratio; an input and an output voltage; a reference and an output voltage.
  std::optional<std::string> RatioText;
  std::optional<std::string> InputVoltageText;
  std::optional<std::string> ReferenceVoltageText;
  std::optional<std::string> OutputVoltageText;
  std::optional<std::string> ToleranceText;  // percent of the ratio
  std::optional<std::string> ImpedanceText;  // MIN..MAX, bounds on r1 + r2
  TPartOptions Parts;
  int Legs = DefaultLegs;
  TDividerOrder Order = DefaultDividerOrder;
  TListingOptions Listing;
};

struct TSeriesOptions {
  TSeries Series = DefaultSeries;    // an operand: always given
  std::optional<std::string> Range;  // MIN..MAX; none: DefaultRangeText
  TResistanceUnits Units = ResistanceUnitsFromName(DefaultUnitsName);
};

}  // namespace kelvaro::cli
