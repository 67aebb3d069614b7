#include "command_line.h"

#include <CLI/CLI.hpp>
#include <array>
#include <charconv>
#include <functional>
#include <limits>
#include <span>
#include <utility>

#include "arithmetic/errors.h"
#include "help_texts.h"

namespace kelvaro::cli {
namespace {

template <typename T>
using TChoice = std::pair<std::string_view, T>;

constexpr std::array<TChoice<TFormat>, 3> FormatNames = {{
    {"tsv", TFormat::Tsv},
    {"csv", TFormat::Csv},
    {"json", TFormat::Json},
}};
constexpr std::array<TChoice<TConnections>, 3> ConnectionNames = {{
    {"any", TConnections::Any},
    {"series", TConnections::Series},
    {"parallel", TConnections::Parallel},
}};
constexpr std::array<TChoice<TNetworkOrder>, 2> NetworkOrderNames = {{
    {"error", TNetworkOrder::Error},
    {"value", TNetworkOrder::Value},
}};
constexpr std::array<TChoice<TDividerOrder>, 2> DividerOrderNames = {{
    {"error", TDividerOrder::Error},
    {"impedance", TDividerOrder::Impedance},
}};
constexpr std::array<TChoice<int>, 3> ResistorCounts = {{{"1", 1}, {"2", 2}, {"3", 3}}};
constexpr std::array<TChoice<int>, 2> LegSizes = {{{"1", 1}, {"2", 2}}};

std::string VersionText() { return std::string("kelvaro-cli ") + KELVARO_VERSION + "\n"; }

// One of a few names, as the argument of an option; any other text is a usage error that lists
// them.
template <typename T, typename TTarget>
std::function<void(const std::string&)> ChoiceReader(std::string name, TTarget& target,
                                                     std::span<const TChoice<T>> choices) {
  return [name = std::move(name), &target, choices](const std::string& text) {
    for (const auto& [choiceName, value] : choices) {
      if (text == choiceName) {
        target = value;
        return;
      }
    }
    std::string message = "'" + text + "' is not ";
    for (std::size_t i = 0; i < choices.size(); ++i) {
      if (i > 0) message += i + 1 == choices.size() ? " or " : ", ";
      message += choices[i].first;
    }
    throw CLI::ValidationError(name, message);
  };
}

// A name the engine reads (a series, units): its message when it rejects the name.
template <typename TTarget, typename TFromName>
std::function<void(const std::string&)> NameReader(std::string name, TTarget& target,
                                                   TFromName fromName) {
  return [name = std::move(name), &target, fromName](const std::string& text) {
    try {
      target = fromName(text);
    } catch (const ENotationError& error) {
      throw CLI::ValidationError(name, error.Message());
    }
  };
}

// Options given twice count as given last, as a shell user who appends to a command expects.
template <typename T, typename TTarget>
void AddChoice(CLI::App& app, const std::string& name, TTarget& target,
               std::span<const TChoice<T>> choices) {
  app.add_option_function<std::string>(name, ChoiceReader(name, target, choices))->take_last();
}

void AddSeries(CLI::App& app, const std::string& name, auto& target) {
  app.add_option_function<std::string>(name, NameReader(name, target, SeriesFromName))->take_last();
}

void AddUnits(CLI::App& app, TResistanceUnits& units) {
  app.add_option_function<std::string>("--units",
                                       NameReader("--units", units, ResistanceUnitsFromName))
      ->take_last();
}

void AddText(CLI::App& app, const std::string& name, std::optional<std::string>& target) {
  app.add_option(name, target)->take_last();
}

// --limit: a whole number of networks; one beyond what any list holds means all of them.
void AddLimit(CLI::App& app, std::size_t& limit) {
  const auto read = [&limit](const std::string& text) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, limit);
    if (text.empty() || stop != end) {
      throw CLI::ValidationError("--limit", "'" + text + "' is not a whole number");
    }
    if (error == std::errc::result_out_of_range) limit = std::numeric_limits<std::size_t>::max();
  };
  app.add_option_function<std::string>("--limit", read)->take_last();
}

void AddPartOptions(CLI::App& app, TPartOptions& parts) {
  AddSeries(app, "--series", parts.Series);
  AddText(app, "--range", parts.Range);
  AddText(app, "--stock", parts.StockFile);
  // One value per occurrence, so that an operand after it is not taken for a second one.
  app.add_option("--exclude", parts.Excluded)->allow_extra_args(false);
}

void CheckPartOptions(const TPartOptions& parts) {
  if (parts.StockFile && parts.Series) {
    throw TUsageError("--stock and --series: give one of them (a stock list replaces the series)");
  }
}

void AddListingOptions(CLI::App& app, TListingOptions& listing) {
  AddLimit(app, listing.Limit);
  AddChoice<TFormat>(app, "--format", listing.Format, FormatNames);
  AddUnits(app, listing.Units);
}

// The first line of a CLI11 message.
std::string UsageMessage(const CLI::ParseError& error) {
  std::string message = error.what();
  if (const std::size_t end = message.find('\n'); end != std::string::npos) message.resize(end);
  return message;
}

// Parses into the options the app's definitions write to. Returns the help text or the version
// when one was asked for (nothing else is then checked), else nothing.
std::optional<TTextRequest> Parse(CLI::App& app, std::string_view helpText, int argc,
                                  const char* const* argv) {
  app.set_help_flag("-h,--help");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return TTextRequest{std::string(helpText)};
  } catch (const CLI::CallForVersion&) {
    return TTextRequest{VersionText()};
  } catch (const CLI::ParseError& error) {
    throw TUsageError(UsageMessage(error));
  }
  return std::nullopt;
}

TCommand ParseGrid(int argc, const char* const* argv) {
  CLI::App app;
  TGridOptions options;
  app.add_flag("--low-range", options.LowRange);
  app.add_flag("--phases", options.ShowPhases);
  app.set_version_flag("--version", VersionText());
  app.add_option("VALUE", options.ValueText)->required();
  app.add_option("TOLERANCE", options.ToleranceText)->required();
  if (auto text = Parse(app, GridHelpText, argc, argv)) return *text;
  return options;
}

TCommand ParseFind(int argc, const char* const* argv) {
  CLI::App app;
  TFindOptions options;
  app.add_option("TARGET", options.TargetText)->required();
  app.add_option("TOLERANCE", options.ToleranceText);
  AddPartOptions(app, options.Parts);
  AddChoice<int>(app, "--resistors", options.Resistors, ResistorCounts);
  AddChoice<TConnections>(app, "--connections", options.Connections, ConnectionNames);
  AddChoice<TNetworkOrder>(app, "--sort", options.Order, NetworkOrderNames);
  AddListingOptions(app, options.Listing);
  if (auto text = Parse(app, FindHelpText, argc, argv)) return *text;
  CheckPartOptions(options.Parts);
  if (options.Listing.Limit == 0 && !options.ToleranceText) {
    throw TUsageError("--limit 0 lists every network in the window: give a TOLERANCE");
  }
  return options;
}

TCommand ParseSeries(int argc, const char* const* argv) {
  CLI::App app;
  TSeriesOptions options;
  AddSeries(app, "NAME", options.Series);
  app.get_option("NAME")->required();
  AddText(app, "--range", options.Range);
  AddUnits(app, options.Units);
  if (auto text = Parse(app, SeriesHelpText, argc, argv)) return *text;
  return options;
}

TCommand ParseDivider(int argc, const char* const* argv) {
  CLI::App app;
  TDividerOptions options;
  app.add_option("TOLERANCE", options.ToleranceText);
  AddText(app, "--ratio", options.RatioText);
  AddText(app, "--vin", options.InputVoltageText);
  AddText(app, "--vref", options.ReferenceVoltageText);
  AddText(app, "--vout", options.OutputVoltageText);
  AddText(app, "--impedance", options.ImpedanceText);
  AddPartOptions(app, options.Parts);
  AddChoice<int>(app, "--legs", options.Legs, LegSizes);
  AddChoice<TDividerOrder>(app, "--sort", options.Order, DividerOrderNames);
  AddListingOptions(app, options.Listing);
  if (auto text = Parse(app, DividerHelpText, argc, argv)) return *text;
  CheckPartOptions(options.Parts);
  if (options.Listing.Limit == 0 && !options.ToleranceText) {
    throw TUsageError("--limit 0 lists every pair in the window: give a TOLERANCE");
  }

  const bool ratio = options.RatioText.has_value();
  const bool input = options.InputVoltageText.has_value();
  const bool reference = options.ReferenceVoltageText.has_value();
  const bool output = options.OutputVoltageText.has_value();
  if (ratio ? input || reference || output : !output || input == reference) {
    throw TUsageError("give --ratio R, or --vin V and --vout V, or --vref V and --vout V");
  }
  return options;
}

}  // namespace

TCommand ParseCommandLine(int argc, const char* const* argv) {
  // CLI11 reads argv[1..argc-1] after the program's name: a command word takes that place.
  if (argc > 1) {
    const std::string_view first = argv[1];
    if (first == "find") return ParseFind(argc - 1, argv + 1);
    if (first == "series") return ParseSeries(argc - 1, argv + 1);
    if (first == "divider") return ParseDivider(argc - 1, argv + 1);
  }
  return ParseGrid(argc, argv);
}

}  // namespace kelvaro::cli
