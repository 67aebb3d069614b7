#!/usr/bin/env bash
# wine_console_test.sh WINE KELVARO_CLI_EXE
# kelvaro-cli.exe under Wine as a Windows user meets it, in a Wine prefix of its own: the decimal
# separator comes from the user's regional settings (the locale, and the decimal symbol the user
# may set in its place), arguments arrive in UTF-8, and the messages, Japanese ones included,
# reach a console as the same text that a file or a pipe receives.
set -uo pipefail

[ $# -eq 2 ] || { echo "usage: $0 WINE KELVARO_CLI_EXE" >&2; exit 2; }
wine=$1
cli=$2

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

work=$(mktemp -d)
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The prefix's server keeps running for a moment after the last program; it goes before the prefix.
wineserver=$(dirname "$wine")/wineserver64
[ -x "$wineserver" ] || wineserver=$(dirname "$wine")/wineserver
cleanUp() {
  [ -x "$wineserver" ] && "$wineserver" -k 2> /dev/null
  [ -x "$wineserver" ] && "$wineserver" -w 2> /dev/null
  rm -rf "$work"
}
trap cleanUp EXIT
"$wine" wineboot --init > "$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; echo "FAIL: wineboot"; exit 1; }

tab=$'\t'
# run LOCALE ARGS...: the program's exit status in $status, its output in $work/out and $work/err.
run() {
  local locale=$1
  shift
  LC_ALL=$locale "$wine" "$cli" "$@" > "$work/out" 2> "$work/err" < /dev/null
  status=$?
}
international='HKCU\Control Panel\International'
# setDecimal LOCALE SYMBOL, clearDecimal LOCALE: the user's decimal symbol, as the regional
# settings set it, or back to the locale's own.
setDecimal() { LC_ALL=$1 "$wine" reg add "$international" /v sDecimal /t REG_SZ /d "$2" /f > /dev/null 2>&1; }
clearDecimal() { LC_ALL=$1 "$wine" reg delete "$international" /v sDecimal /f > /dev/null 2>&1; }

# --- The decimal separator -------------------------------------------------------------------
# checkComma LABEL LOCALE: the user's separator in LOCALE is a comma, and a point is rejected;
# checkPoint LABEL LOCALE: it is a point.
checkComma() {
  run "$2" 0,6 0
  if [ "$status" = 0 ] && [ "$(sed -n 4p "$work/out")" = "0,6${tab}E6${tab}parallel${tab}1${tab}1,5" ]; then
    pass "$1: 0,6 is read and written with a comma"
  else
    fail "$1: '0,6 0' exits $status, line 4 '$(sed -n 4p "$work/out")' $(head -c 200 "$work/err")"
  fi
  run "$2" 0.6 0
  if [ "$status" = 1 ] && [ "$(cat "$work/err")" = "kelvaro-cli: '0.6' は浮動小数点数ではありません." ]; then
    pass "$1: 0.6 is not a number"
  else
    fail "$1: '0.6 0' exits $status: $(head -c 200 "$work/err")"
  fi
}
checkPoint() {
  run "$2" 0.6 0
  if [ "$status" = 0 ] && [ "$(sed -n 4p "$work/out")" = "0.6${tab}E6${tab}parallel${tab}1${tab}1.5" ]; then
    pass "$1: 0.6 is read and written with a point"
  else
    fail "$1: '0.6 0' exits $status, line 4 '$(sed -n 4p "$work/out")' $(head -c 200 "$work/err")"
  fi
}

# A user's decimal symbol belongs to the locale it was set in: Wine resets the regional settings
# when the locale changes, so each setting is made and read in one locale.
checkPoint "English (United States)" en_US.UTF-8
setDecimal en_US.UTF-8 ","
checkComma "English (United States), decimal symbol set to a comma" en_US.UTF-8
clearDecimal en_US.UTF-8
checkPoint "English (United States), the setting removed" en_US.UTF-8
checkComma "German (Germany)" de_DE.UTF-8
setDecimal de_DE.UTF-8 "."
checkPoint "German (Germany), decimal symbol set to a point" de_DE.UTF-8

# --- The arguments ---------------------------------------------------------------------------
# A resistance with its unit sign reaches the program as typed, not in the system's code page.
run C.UTF-8 find --limit 1 -- 4k7Ω
if [ "$status" = 0 ] && [ "$(sed -n 2p "$work/out")" = "4700${tab}0${tab}R${tab}4.7k${tab}E3${tab}4700${tab}${tab}" ]; then
  pass "find -- 4k7Ω reads 4700 ohms"
else
  fail "find -- 4k7Ω exits $status: $(head -c 300 "$work/out" "$work/err")"
fi

# --- The console -----------------------------------------------------------------------------
# The same runs with standard output and standard error on a terminal, which Wine gives the
# program as its console, and shows in the terminal's character set (UTF-8 here: C.UTF-8 is the
# one UTF-8 locale every Debian system has). What the console shows, without the terminal's
# control sequences and carriage returns, must hold what a file receives, line for line; the
# console sets tabs as runs of blanks, so blanks count only as separators.
blanksAsOne() { tr -s ' \t' '  ' | sed 's/ $//'; }
onConsole() {
  local command
  printf -v command '%q ' env LC_ALL=C.UTF-8 "$wine" "$cli" "$@"
  script --quiet --return --command "$command" /dev/null < /dev/null \
    | sed -E 's/\x1b\[[0-9;?]*[A-Za-z]//g; s/\x1b\][^\x07]*\x07//g' | tr -d '\r' | blanksAsOne
}
for arguments in "4.7K 5" "--low-range 0.6 0" "1e5000 5"; do
  # shellcheck disable=SC2086
  run C.UTF-8 $arguments
  expected=$(cat "$work/out" "$work/err" | blanksAsOne)
  # shellcheck disable=SC2086
  shown=$(onConsole $arguments)
  missing=$(grep -vxF -f <(printf '%s\n' "$shown") <<< "$expected")
  if [ -z "$missing" ]; then pass "console shows 'kelvaro-cli $arguments' as written"; else
    fail "console lacks, for 'kelvaro-cli $arguments': $missing"
    printf '  shown: %s\n' "$shown" | head -n 5
  fi
done

if [ "$failures" -gt 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "all checks passed"
