#pragma once

// Whether a desktop program (kelvaro, kelvaro-networks) has a display to open its window on,
// decided before Qt starts: on Linux, Qt's platform plugin aborts the whole process (exit 134,
// "Reinstalling the application may fix this problem") when it finds none, so the program asks
// first and says in one line what is missing.
//
// A display is there to try when Qt is told which platform to use (QT_QPA_PLATFORM, or -platform
// on the command line, offscreen included), when it is given an X display (-display, DISPLAY) or
// when a Wayland compositor announces itself (WAYLAND_DISPLAY). An empty variable counts as unset,
// as Qt counts it. Whether a display so named can really be opened is Qt's to find out.

#include <optional>
#include <string>
#include <string_view>

namespace kelvaro {

struct TDisplayEnvironment {
  std::string QpaPlatform;        // QT_QPA_PLATFORM
  std::string Display;            // DISPLAY, the X11 display
  std::string WaylandDisplay;     // WAYLAND_DISPLAY
  bool PlatformArgument = false;  // -platform or -display (or --platform, --display) is given
};

// The environment and the command line of this process, as the window's start-up reads them.
TDisplayEnvironment ReadDisplayEnvironment(int argc, const char* const* argv);

// The line to print when there is no display to try, opened by the program's name
// ("kelvaro-networks: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not
// set)"), or nothing when there is one.
std::optional<std::string> NoDisplayMessage(const TDisplayEnvironment& environment,
                                            std::string_view programName);

}  // namespace kelvaro
