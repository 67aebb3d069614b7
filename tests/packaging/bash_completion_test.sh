#!/usr/bin/env bash
# bash_completion_test.sh COMPLETION KELVARO_CLI
# Sources the bash completion of kelvaro-cli and asks it for completions the way bash does on Tab:
# a table of command lines with the words each must offer. Then the commands, and for the program
# itself and each command the options, must be exactly those that the program's --help lists,
# with the values --help names for them, and among them the default --help states.
set -uo pipefail

[ $# -eq 2 ] || { echo "usage: $0 COMPLETION KELVARO_CLI" >&2; exit 2; }
completion=$(realpath "$1")
cli=$(realpath "$2")

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# shellcheck source=/dev/null
source "$completion"
registration=$(complete -p kelvaro-cli 2> /dev/null) || { echo "FAIL: $completion registers no completion for kelvaro-cli"; exit 1; }
read -r -a registered <<< "$registration"
function=""
for ((i = 0; i < ${#registered[@]} - 1; i++)); do
  [ "${registered[i]}" = -F ] && function=${registered[i + 1]}
done
[ -n "$function" ] || { echo "FAIL: '$registration' names no function"; exit 1; }

# The sorted completions of LINE, the cursor at its end, on one line. The line is split into words
# as bash splits it: at blanks, with "=" a word of its own.
completions() {
  local line=$1
  local -a COMP_WORDS
  read -r -a COMP_WORDS <<< "${line//=/ = }"
  [[ $line == *' ' ]] && COMP_WORDS+=('')
  local COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  local COMP_LINE=$line COMP_POINT=${#line}
  COMPREPLY=()
  "$function" kelvaro-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd ' '
}

series="E12 E192 E24 E3 E48 E6 E96"
# A folder with two stock lists, one with a blank in its name, for the file names after --stock.
stockFolder=$(mktemp -d)
trap 'rm -rf "$stockFolder"' EXIT
touch "$stockFolder/parts.txt" "$stockFolder/my drawer.txt"
cd "$stockFolder" || exit 1

# command line (the cursor at its end) | expected completions
cases=(
  "kelvaro-cli |divider find series"
  "kelvaro-cli f|find"
  "kelvaro-cli -|--help --low-range --phases --version -h"
  "kelvaro-cli --low-range |"
  "kelvaro-cli --phases -|--help --low-range --phases -h"
  "kelvaro-cli 100 5 |"
  "kelvaro-cli -- |"
  "kelvaro-cli -- -|"
  "kelvaro-cli find --series |$series"
  "kelvaro-cli find --series E1|E12 E192"
  "kelvaro-cli find --series=E4|E48"
  "kelvaro-cli find --series=|$series"
  "kelvaro-cli find --format |csv json table tsv"
  "kelvaro-cli find --units |plain rkm si"
  "kelvaro-cli find --resistors |1 2 3 4"
  "kelvaro-cli find --connections p|parallel"
  "kelvaro-cli find --sort |error new value worst"
  "kelvaro-cli find --exclude |"
  "kelvaro-cli find --exclude 4k7 --res|--resistors"
  "kelvaro-cli find --stock pa|parts.txt"
  "kelvaro-cli find --stock |- my drawer.txt parts.txt"
  "kelvaro-cli find --series E96 4k7 |"
  "kelvaro-cli find -- -|"
  "kelvaro-cli series |$series"
  "kelvaro-cli series E9|E96"
  "kelvaro-cli series E96 |"
  "kelvaro-cli series E96 --units r|rkm"
  "kelvaro-cli series --range 1..10k |$series"
  "kelvaro-cli divider --legs |1 2"
  "kelvaro-cli divider --sort |error impedance new"
  "kelvaro-cli divider --v|--vin --vout --vref --vref-tolerance"
  "kelvaro-cli divider --ma|--max-new --max-power"
  "kelvaro-cli divider --max-power |"
  "kelvaro-cli divider --w|--worst-case"
  "kelvaro-cli divider --vin 12 --vout |"
  "kelvaro-cli divider --impedance |1k..1M any"
  "kelvaro-cli divider --ratio 0.2754 --series E1|E12 E192"
  "kelvaro-cli divider --stock=p|parts.txt"
  "kelvaro-cli divider --format=j|json"
)
for entry in "${cases[@]}"; do
  line=${entry%%|*}
  expected=${entry#*|}
  actual=$(completions "$line")
  if [ "$actual" = "$expected" ]; then pass "'$line' -> '$actual'"; else
    fail "'$line' -> '$actual', expected '$expected'"; fi
done

# What --help says, against what the completion offers. An option line of --help begins with
# blanks and a dash; its options are those in its first column, before the run of blanks that
# starts the description ("  --vin V --vout V    a divider", "  -h, --help   print this help").
# A value list a|b|c in that column, or in the usage line of a command's own help, is the set of
# values the option takes; the series names are those the help names.
# sortedWords: the words on standard input, sorted and unique, on one line.
sortedWords() { tr ' ' '\n' | sed '/^$/d' | LC_ALL=C sort -u | paste -sd ' '; }
optionColumns() { grep -E '^ +-' | sed -E 's/^ +//; s/ {2,}.*//'; }
# The option entries of a help text, one a line: the option column, a tab, and the description
# with its continuation lines (indented further, no dash) joined to it.
helpEntries() {
  awk '
    function flush() { if (entry != "") print entry; entry = "" }
    /^ +-/ {
      flush(); line = $0; sub(/^ +/, "", line)
      column = line; sub(/  +.*/, "", column)
      description = ""
      if (match(line, /  +/)) description = substr(line, RSTART + RLENGTH)
      entry = column "\t" description; next
    }
    /^   +[^ -]/ && entry != "" { line = $0; sub(/^ +/, "", line); entry = entry " " line; next }
    { flush() }
    END { flush() }'
}

if ! topHelp=$("$cli" --help); then fail "kelvaro-cli --help exits $?"; topHelp=""; fi
commands=$(sed -n '/^Commands/,/^$/p' <<< "$topHelp" | sed -nE 's/^ +([a-z][a-z-]*) {2,}.*/\1/p' | sortedWords)
offeredCommands=$(completions "kelvaro-cli ")
if [ "$commands" = "$offeredCommands" ]; then pass "the commands of --help, $commands"; else
  fail "--help lists the commands '$commands', the completion offers '$offeredCommands'"; fi

for command in "" $commands; do
  label="kelvaro-cli${command:+ $command}"
  if [ -z "$command" ]; then help=$topHelp; else
    help=$("$cli" "$command" --help)
    status=$?
    if [ "$status" != 0 ]; then fail "$label --help exits $status"; continue; fi
  fi
  columns=$(optionColumns <<< "$help")
  listed=$(grep -Eo -- '--[a-z][a-z0-9-]*' <<< "$columns" | sortedWords)
  offered=$(completions "$label --" | sortedWords)
  if [ "$listed" = "$offered" ]; then pass "$label: the options of --help, $offered"; else
    fail "$label: --help lists '$listed', the completion offers '$offered'"; fi

  valueSources=$columns
  [ -n "$command" ] && valueSources+=$'\n'$(grep -E '^usage:' <<< "$help")
  while read -r option values; do
    [ -n "$option" ] || continue
    expectedValues=$(tr '|' ' ' <<< "$values" | sortedWords)
    actualValues=$(completions "$label $option " | sortedWords)
    if [ "$actualValues" = "$expectedValues" ]; then pass "$label $option: $actualValues"; else
      fail "$label $option: --help names '$expectedValues', the completion offers '$actualValues'"; fi
  done < <(grep -Eo -- '--[a-z][a-z0-9-]* [a-z0-9]+(\|[a-z0-9]+)+' <<< "$valueSources" | sort -u)

  # A default the help states, "(default X)", is among what the completion offers (for an option
  # that takes any value, such as --range, the completion offers its default alone).
  while IFS=$'\t' read -r column description; do
    default=$(grep -Eo '\(default [^):;,]+' <<< "$description" | head -n 1 | cut -d ' ' -f 2)
    option=$(grep -Eo -- '--[a-z][a-z0-9-]*' <<< "$column" | head -n 1)
    [ -n "$default" ] && [ "$default" != none ] && [ -n "$option" ] || continue
    offeredValues=" $(completions "$label $option ") "
    if [[ $offeredValues == *" $default "* ]]; then pass "$label $option offers its default $default"; else
      fail "$label $option: --help states the default '$default', the completion offers '$offeredValues'"; fi
  done < <(helpEntries <<< "$help")

  seriesLine=$(grep -E '^ +--series ' <<< "$help")
  if [ -n "$seriesLine" ]; then
    namedSeries=$(grep -Eo 'E[0-9]+' <<< "$seriesLine" | sortedWords)
    offeredSeries=$(completions "$label --series " | sortedWords)
    if [ "$namedSeries" = "$offeredSeries" ]; then pass "$label --series: $offeredSeries"; else
      fail "$label --series: --help names '$namedSeries', the completion offers '$offeredSeries'"; fi
  fi
done

if [ "$failures" -gt 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "all checks passed"
