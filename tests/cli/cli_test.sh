#!/usr/bin/env bash
# kelvaro-cli end to end: standard output, standard error and exit status for each kind of input.
set -u
cli=$1
failures=0

# check NAME EXPECTED_STATUS EXPECTED_STDOUT_TEST EXPECTED_STDERR_TEST -- ARGS...
# The two tests are shell conditions run with $out and $err set.
check() {
  local name=$1 status=$2 outTest=$3 errTest=$4
  shift 5
  out=$("$cli" "$@" 2>/tmp/kelvaro-cli-err.$$); local actual=$?
  err=$(cat /tmp/kelvaro-cli-err.$$)
  if [ "$actual" != "$status" ] || ! eval "$outTest" || ! eval "$errTest"; then
    echo "FAIL $name: status $actual (expected $status)"
    echo "  stdout: $(printf '%s' "$out" | head -5)"
    echo "  stderr: $(printf '%s' "$err" | head -5)"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}
tab=$'\t'
lines() { printf '%s\n' "$out" | wc -l; }
line() { printf '%s\n' "$out" | sed -n "$1p"; }

check defaults 0 '[ "$(lines)" = 321 ] && [ "$(line 1)" = "total A,B${tab}Standard${tab}Connections${tab}Value A${tab}Value B" ] && [ "$(line 4)" = "95${tab}E12${tab}series${tab}68${tab}27" ] && [ "$(line 242)" = "100${tab}E6${tab}single${tab}100${tab}-" ] && [ "$(line 321)" = "105${tab}E24${tab}series${tab}43${tab}62" ]' '[ -z "$err" ]' -- 100 5
check low-range 0 '[ "$(lines)" = 4 ] && [ "$(line 4)" = "47${tab}E24${tab}series${tab}27${tab}20" ]' '[ -z "$err" ]' -- --low-range 47 0
check negative-after-dashes 0 '[ "$(lines)" = 12521 ]' 'true' -- -- -100 -200
check no-results 0 '[ "$(lines)" = 3 ]' 'true' -- 100 -- -5
check phases 0 '[ "$(lines)" = 321 ]' '[ "$err" = "$(printf "E6 generating...\nE12 generating...\nE24 generating...\ntolerance extracting...\nduplicate extracting...\ntrash extracting...\n318\nsorting...\n318\ncomplete")" ]' -- --phases 100 5
check empty-value 1 '[ -z "$out" ]' '[ "$err" = "$(printf "error  input again\n'"''"' は浮動小数点数ではありません.")" ]' -- "" 5
check unit-letter 1 '[ -z "$out" ]' '[ "$err" = "'"'4.7K'"' は浮動小数点数ではありません." ]' -- 4.7K 5
check empty-tolerance 1 '[ -z "$out" ]' '[ "$err" = "'"''"' は浮動小数点数ではありません." ]' -- 100 ""
check value-overflow 1 '[ -z "$out" ]' '[ "$err" = "浮動小数点数のオーバーフロー." ]' -- 1e400 5
check bound-overflow 1 '[ -z "$out" ]' '[ "$err" = "浮動小数点数のオーバーフロー." ]' -- 1e300 1e12
check bound-overflow-phases 1 '[ -z "$out" ]' '[ "$(printf "%s\n" "$err" | tail -2 | head -1)" = "tolerance extracting..." ]' -- --phases 1e300 1e12
check help 0 '[[ "$out" == usage:* ]]' '[ -z "$err" ]' -- --help
check missing-operand 2 '[ -z "$out" ]' '[[ "$err" == *usage:* ]]' -- 100
check extra-operand 2 '[ -z "$out" ]' '[[ "$err" == *usage:* ]]' -- 100 5 6
check unknown-option 2 '[ -z "$out" ]' '[[ "$err" == *usage:* ]]' -- --bogus 100 5
check negative-without-dashes 2 '[ -z "$out" ]' '[[ "$err" == *usage:* ]]' -- -100 5

# Under a locale whose decimal separator is a comma, totals are written and read with a comma.
comma=$(locale -a 2>/dev/null | grep -i -m1 -E '^(de_DE|fr_FR|nl_NL)\.utf-?8$')
if [ -n "$comma" ]; then
  out=$(LC_ALL=$comma "$cli" 0,6 0); status=$?
  if [ $status = 0 ] && [ "$(line 4)" = "0,6${tab}E6${tab}parallel${tab}1${tab}1,5" ]; then echo "ok   comma-locale"; else echo "FAIL comma-locale"; failures=$((failures + 1)); fi
else
  echo "skip comma-locale (no such locale installed)"
fi

rm -f /tmp/kelvaro-cli-err.$$
[ $failures = 0 ]
