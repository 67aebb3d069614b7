#include "command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>

#include "arithmetic/errors.h"
#include "help_texts.h"
#include "listing/limit_option.h"
#include "listing/option_choices.h"
#include "listing/query_input.h"
#include "nearest_word.h"

namespace kelvaro::cli {
namespace {

// The command words, in the order a suggestion prefers them when two are equally near.
constexpr std::array<std::string_view, 3> CommandNames = {"find", "divider", "series"};
// An unknown command is suggested the command at most this many edits away ("fnd" -> "find").
constexpr std::size_t SuggestionEdits = 2;

std::string VersionText() { return std::string("kelvaro-cli ") + KELVARO_VERSION + "\n"; }

// A word of ASCII letters only: the shape of a command word, which no operand of the grid mode
// has (those begin with a digit, a sign, a point or the locale's separator).
bool IsCommandShaped(std::string_view word) {
  return !word.empty() && std::ranges::all_of(word, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
}

std::string UnknownCommandMessage(std::string_view word) {
  std::string message = "unknown command '" + std::string(word) + "'";
  if (const auto nearest = NearestWord(word, CommandNames, SuggestionEdits)) {
    message += " (did you mean '" + std::string(*nearest) + "'?)";
  }
  return message;
}

// CLI11's parser with the words it set aside, each as CLI11 classified it: the "--" that ends the
// options, unknown options, and operands beyond the last. They are reported here, in the house
// style, before a missing operand is (kelvaro-cli find --version: the option is what is wrong).
class TApp : public CLI::App {
 public:
  TApp() {
    allow_extras();
    // "/path" is an operand or an option's value on every system, never an option.
    allow_windows_style_options(false);
    set_help_flag("-h,--help");
  }

  // The message of the first word set aside, if any.
  std::optional<std::string> FirstSetAside() const {
    for (const auto& [kind, word] : missing_) {
      switch (kind) {
        case CLI::detail::Classifier::POSITIONAL_MARK:
          continue;
        case CLI::detail::Classifier::LONG:  // --name or --name=value
          return "unknown option '" + word.substr(0, word.find('=')) + "'";
        case CLI::detail::Classifier::SHORT:  // -x, or -xvalue
          return "unknown option '" + word.substr(0, 2) + "'";
        default:
          return "extra operand '" + word + "'";
      }
    }
    return std::nullopt;
  }
};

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
    throw CLI::ValidationError(name, NotAChoiceText(text, choices));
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
  app.add_option_function<std::string>(name, NameReader(name, target, SeriesUnionFromName))
      ->take_last();
}

void AddUnits(CLI::App& app, TResistanceUnits& units) {
  app.add_option_function<std::string>("--units",
                                       NameReader("--units", units, ResistanceUnitsFromName))
      ->take_last();
}

void AddText(CLI::App& app, const std::string& name, std::optional<std::string>& target) {
  app.add_option(name, target)->take_last();
}

// --limit: a whole number of networks (LimitFromText, whose message names the option).
void AddLimit(CLI::App& app, std::size_t& limit) {
  const auto read = [&limit](const std::string& text) {
    try {
      limit = LimitFromText(text);
    } catch (const EInputError& error) {
      throw CLI::ValidationError(error.Message());
    }
  };
  app.add_option_function<std::string>("--limit", read)->take_last();
}

// --max-new: a whole number of values (MaxNewFromText, whose message names the option).
void AddMaxNew(CLI::App& app, std::optional<std::uint32_t>& maxNew) {
  const auto read = [&maxNew](const std::string& text) {
    try {
      maxNew = MaxNewFromText(text);
    } catch (const EInputError& error) {
      throw CLI::ValidationError(error.Message());
    }
  };
  app.add_option_function<std::string>("--max-new", read)->take_last();
}

void AddPartOptions(CLI::App& app, TPartOptions& parts) {
  AddSeries(app, "--series", parts.Series);
  AddText(app, "--range", parts.Range);
  AddText(app, "--stock", parts.StockFile);
  AddText(app, "--column", parts.Column);
  AddMaxNew(app, parts.MaxNew);
  // One value per occurrence, so that an operand after it is not taken for a second one.
  app.add_option("--exclude", parts.Excluded)->allow_extra_args(false);
  AddText(app, "--part-tolerance", parts.PartToleranceText);
}

// --limit, --format and --units of find and divider.
void AddListingOptions(CLI::App& app, auto& options) {
  AddLimit(app, options.Limit);
  AddChoice<TFormat>(app, "--format", options.Format, FormatNames);
  AddUnits(app, options.Units);
}

// --max-new and --sort new count new values: they need a stock list and a series together.
void CheckPartOptions(const TPartOptions& parts, bool sortsByNew, const std::string& command) {
  if ((parts.MaxNew || sortsByNew) && !(parts.StockFile && parts.Series)) {
    throw TUsageError(std::string(NewPartsMessage), command);
  }
  if (parts.Column && !parts.StockFile) {
    throw TUsageError(std::string(ColumnWithoutStockMessage), command);
  }
}

// An operand the command cannot go without.
void RequireOperand(const CLI::App& app, const std::string& operand, const std::string& command) {
  if (app.count(operand) == 0) throw TUsageError("missing operand " + operand, command);
}

// CLI11's messages for what it finds wrong itself, in the house style:
//   "--series: 1 required TEXT missing"      -> "--series needs a value"
//   "Could not convert: --low-range = abc"   -> "--low-range takes no value: write it alone"
// (a flag is the only option whose text CLI11 converts itself). Any other message, its first
// line.
std::string UsageMessage(const CLI::ParseError& error) {
  std::string message = error.what();
  if (const std::size_t end = message.find('\n'); end != std::string::npos) message.resize(end);
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    if (const std::size_t colon = message.find(':'); colon != std::string::npos) {
      return message.substr(0, colon) + " needs a value";
    }
  }
  if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr) {
    constexpr std::string_view Prefix = "Could not convert: ";
    const std::size_t equals = message.find(" = ");
    if (message.starts_with(Prefix) && equals != std::string::npos) {
      return message.substr(Prefix.size(), equals - Prefix.size()) +
             " takes no value: write it alone";
    }
  }
  return message;
}

// -h or --help before the "--" that ends the options.
bool AsksForHelp(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--") return false;
    if (word == "-h" || word == "--help") return true;
  }
  return false;
}

// Parses argv[1..argc-1] into what the app's definitions write to, and reports any word set aside.
// Returns the help text or the version when one was asked for (nothing else is then checked),
// else nothing. Raises TUsageError that points to `command`'s help.
std::optional<TTextRequest> Parse(TApp& app, const std::string& command, std::string_view helpText,
                                  int argc, const char* const* argv) {
  if (AsksForHelp(argc, argv)) return TTextRequest{std::string(helpText)};
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return TTextRequest{std::string(helpText)};
  } catch (const CLI::CallForVersion&) {
    return TTextRequest{VersionText()};
  } catch (const CLI::ParseError& error) {
    throw TUsageError(UsageMessage(error), command);
  }
  if (auto message = app.FirstSetAside()) throw TUsageError(*message, command);
  return std::nullopt;
}

TCommand ParseGrid(int argc, const char* const* argv) {
  const std::string command;  // the program's own help
  TApp app;
  TGridOptions options;
  app.add_flag("--low-range", options.LowRange);
  app.add_flag("--phases", options.ShowPhases);
  app.set_version_flag("--version", VersionText());
  app.add_option("VALUE", options.ValueText);
  app.add_option("TOLERANCE", options.ToleranceText);
  if (auto text = Parse(app, command, GridHelpText, argc, argv)) return *text;
  RequireOperand(app, "VALUE", command);
  RequireOperand(app, "TOLERANCE", command);
  return options;
}

TCommand ParseFind(int argc, const char* const* argv) {
  const std::string command = "find";
  TApp app;
  TFindOptions options;
  app.add_option("TARGET", options.TargetText);
  app.add_option("TOLERANCE", options.ToleranceText);
  AddPartOptions(app, options.Parts);
  AddChoice<int>(app, "--resistors", options.Resistors, ResistorCounts);
  AddChoice<TConnections>(app, "--connections", options.Connections, ConnectionNames);
  AddChoice<TNetworkOrder>(app, "--sort", options.Order, NetworkOrderNames);
  app.add_flag("--worst-case", options.WorstCase);
  app.add_flag("--all", options.ListDominated);
  AddListingOptions(app, options);
  if (auto text = Parse(app, command, FindHelpText, argc, argv)) return *text;
  RequireOperand(app, "TARGET", command);
  CheckPartOptions(options.Parts, options.Order == TNetworkOrder::New, command);
  if (options.Limit == 0 && !options.ToleranceText) {
    throw TUsageError(std::string(FindWholeWindowMessage), command);
  }
  if (options.WorstCase && !options.ToleranceText) {
    throw TUsageError(std::string(WorstCaseWindowMessage), command);
  }
  return options;
}

TCommand ParseSeries(int argc, const char* const* argv) {
  const std::string command = "series";
  TApp app;
  TSeriesOptions options;
  AddSeries(app, "NAME", options.Series);
  AddText(app, "--range", options.Range);
  AddUnits(app, options.Units);
  if (auto text = Parse(app, command, SeriesHelpText, argc, argv)) return *text;
  RequireOperand(app, "NAME", command);
  return options;
}

TCommand ParseDivider(int argc, const char* const* argv) {
  const std::string command = "divider";
  TApp app;
  TDividerOptions options;
  app.add_option("TOLERANCE", options.ToleranceText);
  AddText(app, "--ratio", options.RatioText);
  AddText(app, "--vin", options.InputVoltageText);
  AddText(app, "--vref", options.ReferenceVoltageText);
  AddText(app, "--vout", options.OutputVoltageText);
  AddText(app, "--impedance", options.ImpedanceText);
  AddText(app, "--vref-tolerance", options.ReferenceToleranceText);
  AddText(app, "--max-power", options.MaxPowerText);
  AddPartOptions(app, options.Parts);
  AddChoice<int>(app, "--legs", options.Legs, LegSizes);
  AddChoice<TDividerOrder>(app, "--sort", options.Order, DividerOrderNames);
  app.add_flag("--worst-case", options.WorstCase);
  AddListingOptions(app, options);
  if (auto text = Parse(app, command, DividerHelpText, argc, argv)) return *text;
  CheckPartOptions(options.Parts, options.Order == TDividerOrder::New, command);
  if (options.Limit == 0 && !options.ToleranceText) {
    throw TUsageError(std::string(DividerWholeWindowMessage), command);
  }
  if (options.WorstCase && !options.ToleranceText) {
    throw TUsageError(std::string(DividerWorstCaseWindowMessage), command);
  }
  if (options.ReferenceToleranceText && !options.ReferenceVoltageText) {
    throw TUsageError(std::string(ReferenceToleranceMessage), command);
  }
  if (options.MaxPowerText && options.RatioText) {
    throw TUsageError(std::string(MaxPowerMessage), command);
  }

  const bool ratio = options.RatioText.has_value();
  const bool input = options.InputVoltageText.has_value();
  const bool reference = options.ReferenceVoltageText.has_value();
  const bool output = options.OutputVoltageText.has_value();
  if (ratio ? input || reference || output : !output || input == reference) {
    throw TUsageError(std::string(DividerRatioFormsMessage), command);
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
    if (IsCommandShaped(first)) throw TUsageError(UnknownCommandMessage(first), "");
  }
  return ParseGrid(argc, argv);
}

}  // namespace kelvaro::cli
