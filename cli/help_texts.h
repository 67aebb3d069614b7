#pragma once

#include <string_view>

namespace kelvaro::cli {

// The text of -h and --help.

inline constexpr std::string_view GridHelpText =
    "usage: kelvaro-cli [--low-range] [--phases] [--] VALUE TOLERANCE\n"
    "\n"
    "Lists every way to make VALUE ohms within +/- TOLERANCE percent from one E6/E12/E24\n"
    "resistor or two in series or in parallel, as tab-separated rows sorted by total,\n"
    "exactly as the window's grid shows them.\n"
    "\n"
    "  --low-range  use the 0.01-100K ohm range instead of 1-10M ohm\n"
    "  --phases     print the status texts (phases, count) to standard error as they come\n"
    "  --           end of options; lets VALUE or TOLERANCE begin with \"-\"\n"
    "  -h, --help   print this help\n"
    "  --version    print the version\n"
    "\n"
    "VALUE and TOLERANCE are plain numbers written with the decimal separator of the numeric\n"
    "locale.\n"
    "\n"
    "Exit status: 0 on success (also when nothing is found), 1 when an input is wrong or the\n"
    "output cannot be written, 2 on a usage error.\n";

}  // namespace kelvaro::cli
