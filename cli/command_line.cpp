#include "command_line.h"

#include <CLI/CLI.hpp>
#include <optional>
#include <string_view>

#include "help_texts.h"

namespace kelvaro::cli {
namespace {

std::string VersionText() { return std::string("kelvaro-cli ") + KELVARO_VERSION + "\n"; }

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

}  // namespace

TCommand ParseCommandLine(int argc, const char* const* argv) { return ParseGrid(argc, argv); }

}  // namespace kelvaro::cli
