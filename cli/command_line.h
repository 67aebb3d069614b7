#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "grid_command.h"
#include "listing/output_format.h"
#include "listing/part_options.h"
#include "notation/resistance_text.h"
#include "search/divider_search.h"
#include "search/e_series.h"
#include "search/network_search.h"

namespace kelvaro::cli {

struct TListingOptions {
  std::size_t Limit = 20;  // 0: every network in the window
  TFormat Format = TFormat::Tsv;
  TResistanceUnits Units = TResistanceUnits::Si;
};

struct TFindOptions {
  std::string TargetText;
  std::optional<std::string> ToleranceText;  // percent; none: the nearest networks
  TPartOptions Parts;
  int Resistors = 2;
  TConnections Connections = TConnections::Any;
  TNetworkOrder Order = TNetworkOrder::Error;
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
  int Legs = 1;
  TDividerOrder Order = TDividerOrder::Error;
  TListingOptions Listing;
};

struct TSeriesOptions {
  TSeries Series = TSeries::E24;
  std::optional<std::string> Range;
  TResistanceUnits Units = TResistanceUnits::Si;
};

// A request to print a text (a help text, the version) and nothing else.
struct TTextRequest {
  std::string Text;
};

using TCommand =
    std::variant<TTextRequest, TGridOptions, TFindOptions, TSeriesOptions, TDividerOptions>;

// The command line does not parse: Message is one line (without the program's name).
class TUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the arguments (argv[0] is skipped). The first argument chooses the command when it is
// exactly "find", "series" or "divider"; anything else is the grid mode. Raises TUsageError.
TCommand ParseCommandLine(int argc, const char* const* argv);

}  // namespace kelvaro::cli
