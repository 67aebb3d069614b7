#include "display_environment.h"

#include <cstdlib>
#include <string_view>

namespace kelvaro {

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// Qt's own options that choose where the window goes; Qt takes each with one dash or two.
bool ChoosesPlatform(std::string_view argument) {
  if (argument.starts_with("--")) argument.remove_prefix(1);
  return argument == "-platform" || argument == "-display";
}

}  // namespace

TDisplayEnvironment ReadDisplayEnvironment(int argc, const char* const* argv) {
  TDisplayEnvironment environment{.QpaPlatform = Variable("QT_QPA_PLATFORM"),
                                  .Display = Variable("DISPLAY"),
                                  .WaylandDisplay = Variable("WAYLAND_DISPLAY")};
  for (int i = 1; i < argc; ++i)
    if (ChoosesPlatform(argv[i])) environment.PlatformArgument = true;
  return environment;
}

std::optional<std::string> NoDisplayMessage(const TDisplayEnvironment& environment,
                                            std::string_view programName) {
  if (environment.PlatformArgument || !environment.QpaPlatform.empty() ||
      !environment.Display.empty() || !environment.WaylandDisplay.empty())
    return std::nullopt;
  return std::string(programName) +
         ": no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set)";
}

}  // namespace kelvaro
