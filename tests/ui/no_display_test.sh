#!/usr/bin/env bash
# The program started where there is no display at all (an empty environment, as a cron job or an
# ssh session without X forwarding has it, and the same with the variables set but empty): one
# line on standard error, nothing on standard output, exit status 1, and not Qt's abort (134).
#   no_display_test.sh PROGRAM NAME      (NAME opens the line: kelvaro, kelvaro-networks)
set -uo pipefail

program=$1
expected="$2: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

check() {
  local name=$1
  shift
  env -i "$@" "$program" >"$work/out" 2>"$work/err"
  local status=$?
  if [ "$status" -ne 1 ] || [ -s "$work/out" ] || [ "$(cat "$work/err")" != "$expected" ] ||
    [ "$(wc -l <"$work/err")" -ne 1 ]; then
    echo "FAIL ($name): exit $status"
    echo "--- standard output"
    cat "$work/out"
    echo "--- standard error"
    cat "$work/err"
    failures=$((failures + 1))
  fi
}

check "empty environment"
check "empty variables" DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM=

[ "$failures" -eq 0 ] && echo "no display: one line, exit 1"
exit $((failures > 0))
