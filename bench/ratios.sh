#!/bin/bash
# The grid mode against the limits of this machine, side by side in one run: kelvaro-cli's whole
# process against a trivial C++ program (the defaults) and against a program that writes the same
# bytes from memory (the widest window), the defaults' peak resident memory against the trivial
# program's, and the window's click to painted grid for the widest window against the defaults.
#
# usage: bench/ratios.sh [BUILD_DIR] [ROUNDS]    (BUILD_DIR defaults to build/release)
set -eu
build=${1:-build/release}
rounds=${2:-20}

"$build/bench/process_ratios/kelvaro_process_ratios" "$build/cli/kelvaro-cli" \
  "$build/bench/process_ratios/kelvaro_trivial_program" \
  "$build/bench/process_ratios/kelvaro_write_bytes" "$rounds"

echo
if [ -x "$build/bench/ui_timing/kelvaro_ui_timing" ]; then
  # Offscreen unless a display is there to use.
  if [ -z "${DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then export QT_QPA_PLATFORM=offscreen; fi
  "$build/bench/ui_timing/kelvaro_ui_timing" 2>/dev/null
else
  echo "no kelvaro_ui_timing in $build (built with the GUI and the benchmarks)"
fi
