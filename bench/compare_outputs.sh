#!/usr/bin/env bash
# Two kelvaro-cli binaries over the same few thousand queries: every mode (the grid mode, find,
# divider, series) and a set of wrong inputs, each run by both; standard output and exit status
# must be the same byte for byte. Quiet unless something differs: one summary line, then the
# first differences with their query and the first lines of the diff.
#
# usage: bench/compare_outputs.sh [--stderr] [--jobs N] [--show N] OLD NEW
#        bench/compare_outputs.sh --list
#   --stderr   compare standard error as well (messages are the command line's to change)
#   --jobs N   queries run N at a time (default 4)
#   --show N   differences shown in full (default 10)
#   --list     print the queries, one a line, and exit
# Exit status 0 when nothing differs, 1 when something does, 2 on a usage error.
#
# The queries come from a fixed generator (a linear congruential sequence from a fixed seed), so
# every run and every machine compares the same ones. A query is a line of words; a first word
# "<FILE" gives FILE as standard input (the stock list "-"), otherwise standard input is empty.
# The stock files are written into a temporary folder, kept when something differs.
# Each process runs under LC_ALL=C.UTF-8, so that the grid mode reads and writes ".".
set -u
compareErrors=0
jobs=4
show=10
listOnly=0
while [ $# -gt 0 ]; do
  case $1 in
  --stderr) compareErrors=1 ;;
  --jobs) jobs=$2 && shift ;;
  --show) show=$2 && shift ;;
  --list) listOnly=1 ;;
  -*) echo "compare_outputs: unknown option $1" >&2 && exit 2 ;;
  *) break ;;
  esac
  shift
done
if [ $listOnly = 0 ] && { [ $# != 2 ] || [ ! -x "$1" ] || [ ! -x "$2" ]; }; then
  echo "usage: bench/compare_outputs.sh [--stderr] [--jobs N] [--show N] OLD NEW   (two kelvaro-cli programs)" >&2
  exit 2
fi
old=${1:-} new=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
drawer=$here/../tests/cli/drawer.txt
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; wait; rm -rf "$work"; exit 130' INT TERM
export LC_ALL=C.UTF-8

# ---- the generator ---------------------------------------------------------------------------

seed=20261218
# pick ARRAY: one of ARRAY's elements in $REPLY, the next of the fixed sequence.
pick() {
  local -n from=$1
  seed=$(((seed * 1103515245 + 12345) & 0x7fffffff))
  REPLY=${from[$(((seed >> 8) % ${#from[@]}))]}
}
# chance N: true once in N calls, as the sequence goes.
chance() {
  seed=$(((seed * 1103515245 + 12345) & 0x7fffffff))
  [ $(((seed >> 8) % $1)) = 0 ]
}

queries=()
query() { queries+=("$*"); }

seriesNames=(E3 E6 E12 E24 E48 E96 E192)
# Targets over every decade of the default range and beyond it, in each notation: plain,
# exponent, SI letters, RKM, the unit written out, values no series holds, the range's own ends.
targets=(0.001 0.01 0R1 0.1 R47 0.47 470m 0.5 1 1.0 1.5 2 2R2 3.3 4.7 6 9.99 10 12.5 33 47 68
  100 120 150 220 330 470R 499 680 1k 1k2 1.5k 2k2 3k3 3.3e3 4k7 4.7k 4700 4.7e3 4700.0001
  4k8 5k 6k8 7k5 9k1 9.999k 10k 12345 22k 33k 47k 68k 100k 150k 220k 330k 470k 680k 1M 1M5
  2M2 2.2M 3.3M 4M7 6M8 9.99M 10M 10.5M 20M 47M 100M 1G 1e15 1234.5678 3.14159 2.71828
  4k7Ω 4.7kohm 1kΩ 33ohm 0.000001 1e-7 7 13 999 1001 1e7 123k 2.49k 5k11 17.4k)
tolerances=('' '' '' '' '' '' 0 0.001 0.01 0.05 0.1 0.5 1 1% 2 5 10 20 50 100 1000)
limits=('' '' '' 1 2 5 20 100 1000)
ranges=('' '' '' '' '' '' '' '' '' '' '' '' '' '' '' '' '' '' '' '' 1..10M 10..100k 1k..10k 0.1..10 100..100 1..1 4k7..4k7 10M..10M 0.01..1 1M..100M
  1..1e9 2k..3k 470..4k7 0.001..0.01 1R..1k 1e-6..1e-3 1e12..1e15)
excluded=(1k 4k7 4.7k 2k2 100 10k 47k 1 10M 1.1k 3k3 330 12345 0.5)

# A stock list of each kind: the drawer of the README, a short list with counts, a long one over
# the decades, one in every notation with comments, blank lines and repeated values, one with
# CR LF line ends, one of plain ohms with counts of one, one that holds no value at all and one
# whose every count is 0.
cp "$drawer" "$work/drawer.txt"
printf '%s\n' '1k 2' '2k2 1' '4k7 3' '10k' '100 1' >"$work/short.txt"
for decade in 1 10 100 1k 10k 100k 1M; do
  for mantissa in 1 1.5 2.2 3.3 4.7 6.8; do echo "${mantissa}*$decade"; done
done | awk -F'*' '{ m = $1; d = $2; s = (d ~ /k$/) ? "k" : (d ~ /M$/) ? "M" : ""; sub(/[kM]$/, "", d);
  printf "%s%s %d\n", m * d, s, (NR % 4) + 1 }' >"$work/decades.txt"
printf '%s\n' '# every notation' '' '4k7Ω' '4.7kohm 2' '  470R   1  # a comment' 'R47 3' \
  '2.2e3' '1M5 1' '1k 1' '1k 2' '#' '68 0' '100m 2' '33.2k' >"$work/notations.txt"
printf '%s\r\n' '1k 2' '470 1' '2k2' '330 2' '4k7 1' >"$work/crlf.txt"
printf '%s\n' 100 150 220 330 470 680 1000 1500 2200 3300 4700 6800 | sed 's/$/ 1/' >"$work/ones.txt"
printf '%s\n' '# nothing yet' '' >"$work/none.txt"
printf '%s\n' '1k 0' '2k2 0  # used up' '1k 0' >"$work/used_up.txt"
stocks=("$work/drawer.txt" "$work/short.txt" "$work/decades.txt" "$work/notations.txt" "$work/crlf.txt" "$work/ones.txt")

# The grid mode: VALUE over every decade of both ranges, plain and exponent forms, edge values
# (zero, negative, below and above the ranges), against the tolerances the window takes.
gridValues=(0 -100 0.001 0.01 0.05 0.1 0.47 1 1.5 2.2 4.7 6 9.9 10 15 33 47 50 68 99.5 100
  101 150 220 330 470 680 1000 1e3 2200 4700 4.7e3 6800 10000 22000 47000 100000 1e5 220000
  470000 1000000 2200000 4700000 10000000 100000000 1e300 1234.5678 .5 5.)
gridTolerances=(0 0.1 1 5 10 50 100 1e12 -5)
for value in "${gridValues[@]}"; do
  for tolerance in "${gridTolerances[@]}"; do
    query -- "$value" "$tolerance"
    query --low-range -- "$value" "$tolerance"
  done
done
query -- 100000000 100
query --low-range -- 1000000 100
query 100 5
query --phases 100 5
query --low-range --phases 47 0

# find: every series, part count, connection and order, best-N and whole-window listings, each
# kind of part list (series and range, exclusions, stock files, stock on standard input), each
# format and unit. The whole window (--limit 0) is asked only where it stays small: the widest
# tolerance for each series and part count below.
declare -A wholeWindowTolerance=(
  [E3,1]=1000 [E3,2]=100 [E3,3]=10 [E6,1]=1000 [E6,2]=50 [E6,3]=2
  [E12,1]=100 [E12,2]=10 [E12,3]=0.5 [E24,1]=100 [E24,2]=5 [E24,3]=0.1
  [E48,1]=100 [E48,2]=1 [E48,3]=0.02 [E96,1]=50 [E96,2]=0.5 [E96,3]=0.005
  [E192,1]=20 [E192,2]=0.1 [E192,3]=0.001 [stock,1]=1000 [stock,2]=100 [stock,3]=10)
smallTolerances=(0 0.0001 0.001 0.005 0.01 0.02 0.05 0.1 0.5 1 2 5 10 20 50 100 1000)
connections=('' any series parallel)
sorts=('' error value)
formats=('' '' tsv csv json)
units=('' si rkm plain)
resistorCounts=('' 1 2 3)
# find_query: one find query with options drawn from the pools above.
find_query() {
  local words=() series resistors source=series stdin='' tolerance limit
  pick seriesNames && series=$REPLY
  pick resistorCounts && resistors=$REPLY
  if chance 5; then
    source=stock
    pick stocks
    if chance 3; then stdin="<$REPLY" && words+=(--stock -); else words+=(--stock "$REPLY"); fi
  else
    chance 6 || words+=(--series "$series")
    pick ranges && [ -n "$REPLY" ] && words+=(--range "$REPLY")
  fi
  while chance 4; do pick excluded && words+=(--exclude "$REPLY"); done
  [ -n "$resistors" ] && words+=(--resistors "$resistors")
  pick connections && [ -n "$REPLY" ] && words+=(--connections "$REPLY")
  pick sorts && [ -n "$REPLY" ] && words+=(--sort "$REPLY")
  pick formats && [ -n "$REPLY" ] && words+=(--format "$REPLY")
  pick units && [ -n "$REPLY" ] && words+=(--units "$REPLY")
  pick targets && target=$REPLY
  if chance 6; then
    # The whole window, no wider than the table allows for these parts.
    local parts=$source
    [ "$source" = series ] && parts=E24 && [[ " ${words[*]} " == *" --series "* ]] && parts=$series
    local widest=${wholeWindowTolerance[$parts,${resistors:-2}]}
    REPLY=$widest
    if chance 2; then
      while pick smallTolerances && awk -v t="$REPLY" -v w="$widest" 'BEGIN { exit !(t > w) }'; do :; done
    fi
    words+=(--limit 0 -- "$target" "$REPLY")
  else
    pick limits && [ -n "$REPLY" ] && words+=(--limit "$REPLY")
    pick tolerances && tolerance=$REPLY
    if chance 8 && [[ $target != -* ]]; then
      # The operands before the options.
      if [ -n "$tolerance" ]; then words=("$target" "$tolerance" "${words[@]}"); else words=("$target" "${words[@]}"); fi
    else
      if chance 4 && [[ $target != -* ]]; then words+=("$target"); else words+=(-- "$target"); fi
      [ -n "$tolerance" ] && words+=("$tolerance")
    fi
  fi
  query $stdin find "${words[@]}"
}
for ((i = 0; i < 3000; i++)); do find_query; done
# Systematically: every series and part count on a few targets, both orders, whole window too.
for series in "${seriesNames[@]}"; do
  for resistors in 1 2 3; do
    for target in 1 4k7 33.2k 9.99M; do
      query find --series "$series" --resistors "$resistors" -- "$target"
      query find --series "$series" --resistors "$resistors" --sort value --limit 7 -- "$target" 1
    done
    query find --series "$series" --resistors "$resistors" --limit 0 -- 4k7 "${wholeWindowTolerance[$series,$resistors]}"
    for connection in series parallel; do
      query find --series "$series" --resistors "$resistors" --connections $connection --limit 0 -- 1k "${wholeWindowTolerance[$series,$resistors]}"
    done
  done
done
query find --series E192 --resistors 3 -- 4k7
query find --series E192 --resistors 3 -- 4k7 1
query find --series E192 --resistors 3 --limit 0 -- 4k7 0.1
query find --series E96 --limit 6 -- 4k7
query find --stock "$work/drawer.txt" --resistors 3 --limit 5 -- 330
query find --stock "$work/drawer.txt" --resistors 3 --limit 2 --format json -- 6k8
query find --series=E96 --limit=3 --format=csv -- 4k7
query find --series e96 --resistors 3 -- 1k
# Part lists with no usable part: an empty stock list, every value excluded or out of range.
query find --stock "$work/none.txt" -- 1k
query "<$work/none.txt" find --stock - -- 1k
query find --stock "$work/used_up.txt" --resistors 3 -- 1k
query "<$work/used_up.txt" find --stock - --limit 0 -- 1k 10
query find --stock "$work/short.txt" --range 1M..10M -- 1k
query find --stock "$work/ones.txt" --range 1..10 -- 1k
query find --series E3 --range 1k..2k --exclude 1k -- 1k
query find --series E24 --range 4k7..4k7 --exclude 4k7 -- 4k7 1

# divider: each way to give the ratio, legs of one and two, impedance bounds, both orders, part
# lists, formats and units. Legs of two from E96 and E192 build about two million legs each:
# asked a few times only.
ratioSources=(--ratio --ratio --ratio --vin --vref)
ratios=(0.001 0.01 0.1 0.123456789 0.2 0.25 0.2754 0.3 0.333333 0.5 0.6667 0.75 0.8 0.9 0.99
  0.999 0.0625 0.4 0.05)
dividers=('12 3.0' '5 3.3' '5V 2.5V' '24 5' '3.3 1.8' '1.5kV 5V' '1000mV 500mV' '9 4.5' '48 3.3')
feedbacks=('0.8 3.3' '1.25 5' '0.6 1.2' '1.225 12' '2.5 3.3' '0.8V 1.8V' '600mV 1V' '0.5 24' '1.2 1.8')
impedances=('' '' '' '' '' '' 10k..100k 1k..10k 100..1M 10k..200k 1..10M 50k..50k 1M..20M 10..100)
ratioTolerances=('' '' '' '' '' 0 0.001 0.01 0.1 0.5 1 5)
legCounts=('' '' 1 2)
dividerSorts=('' error impedance)
dividerSeries=(E3 E6 E12 E24 E24 E48 E96 E192)
divider_query() {
  local words=() series legs stdin='' how
  pick dividerSeries && series=$REPLY
  pick legCounts && legs=$REPLY
  if [ "$legs" = 2 ]; then
    case $series in E96) chance 4 || series=E24 ;; E192) chance 25 || series=E12 ;; esac
  fi
  if chance 6; then
    pick stocks
    if chance 3; then stdin="<$REPLY" && words+=(--stock -); else words+=(--stock "$REPLY"); fi
  else
    [ "$series" != E24 ] && words+=(--series "$series")
    pick ranges && [ -n "$REPLY" ] && words+=(--range "$REPLY")
  fi
  while chance 5; do pick excluded && words+=(--exclude "$REPLY"); done
  [ -n "$legs" ] && words+=(--legs "$legs")
  pick ratioSources && how=$REPLY
  case $how in
  --ratio) pick ratios && words+=(--ratio "$REPLY") ;;
  --vin) pick dividers && read -r vin vout <<<"$REPLY" && words+=(--vin "$vin" --vout "$vout") ;;
  --vref) pick feedbacks && read -r vref vout <<<"$REPLY" && words+=(--vref "$vref" --vout "$vout") ;;
  esac
  pick impedances && [ -n "$REPLY" ] && words+=(--impedance "$REPLY")
  pick dividerSorts && [ -n "$REPLY" ] && words+=(--sort "$REPLY")
  pick formats && [ -n "$REPLY" ] && words+=(--format "$REPLY")
  pick units && [ -n "$REPLY" ] && words+=(--units "$REPLY")
  if chance 8 && { [ "$legs" != 2 ] || [ "${words[0]:-}" = --stock ]; }; then
    # The whole window of legs of one (or of a stock list), a tolerance that keeps it short.
    local tolerance
    pick ratioTolerances && tolerance=${REPLY:-0.1}
    case $series in E96 | E192) tolerance=0.01 ;; esac
    words+=(--limit 0 -- "$tolerance")
  else
    pick limits && [ -n "$REPLY" ] && words+=(--limit "$REPLY")
    pick ratioTolerances && [ -n "$REPLY" ] && words+=(-- "$REPLY")
  fi
  query $stdin divider "${words[@]}"
}
for ((i = 0; i < 1400; i++)); do divider_query; done
for series in "${seriesNames[@]}"; do
  for legs in 1 2; do
    [ $legs = 2 ] && [ "$series" = E192 ] && continue
    query divider --series "$series" --legs $legs --ratio 0.2754
    query divider --series "$series" --legs $legs --vref 0.8 --vout 3.3 --impedance 10k..200k --sort impedance --limit 9 -- 0.5
  done
done
query divider --series E192 --legs 2 --ratio 0.5
query divider --series E192 --legs 2 --ratio 0.2754 0.1
query divider --series E192 --legs 2 --vin 12 --vout 3.3 --impedance 10k..100k --format json
query divider --series E192 --ratio 0.2754 0.1
query divider --vref 0.8 --vout 3.3 --impedance 10k..200k --limit 5
query divider --vin 12 --vout 3.0 --impedance 10k..100k --limit 5 -- 1
query divider --stock "$work/none.txt" --ratio 0.5
query divider --stock "$work/used_up.txt" --legs 2 --ratio 0.5
query divider --stock "$work/drawer.txt" --exclude 1k --range 1k..2k --ratio 0.5

# series: every series over each range, in each unit, its name in either case.
for series in "${seriesNames[@]}" e24 e192; do
  for range in '' 1..10M 1k..2k 9..9.5 0.01..1 1M..100M 1e-3..1e3 100..100 5..6 1e12..1e15; do
    for unit in '' si rkm plain; do
      words=(series "$series")
      [ -n "$range" ] && words+=(--range "$range")
      [ -n "$unit" ] && words+=(--units "$unit")
      query "${words[@]}"
    done
  done
done

# Wrong inputs and usage errors: both programs must fail the same way (the exit status, and
# nothing on standard output).
wrong=(
  '' --help --version 'find --help' 'divider --help' 'series --help' 'fnd 4k7' 'finds 4k7' 'serie E24'
  'divder --ratio 0.5' 'FIND 4k7' 'find' 'find 4k7 1 2' 'find -- 4k7 1 2' 'find --series E5 4k7'
  'find --series E24x 4k7' 'find --resistors 4 4k7' 'find --resistors 0 4k7' 'find --resistors x 4k7'
  'find --limit -1 4k7' 'find --limit 1.5 4k7' 'find --limit x 4k7' 'find --limit 0 4k7'
  'find --connections both 4k7' 'find --sort total 4k7' 'find --format xml 4k7' 'find --units ohm 4k7'
  'find --range 10M..1 4k7' 'find --range 1..1e200 4k7' 'find --range 1.. 4k7' 'find --range ..1 4k7'
  'find --range 1-10 4k7' 'find --range 0..1 4k7' 'find --range -1..1 4k7' 'find --exclude x 4k7'
  'find --exclude 4k8 --resistors 1 --limit 2 4k7' 'find --stock /nonexistent 4k7' 'find --stock 4k7'
  'find 4.7K' 'find 4k7k' 'find -- -4k7' 'find 0' 'find inf' 'find nan' 'find 1e400' 'find 4k7 x'
  'find 4k7 -1' 'find -- 4k7 -1' 'find 4k7 1%%' 'find --bogus 4k7' 'find % --' 'find --stock'
  'find --series' 'find 4k7 1 --series'
  'divider' 'divider 1' 'divider --ratio 0' 'divider --ratio 1' 'divider --ratio 1.5' 'divider --ratio x'
  'divider --ratio 0.5 --vin 5 --vout 2' 'divider --vin 5' 'divider --vout 5' 'divider --vin 2 --vout 5'
  'divider --vref 5 --vout 2' 'divider --vin 5 --vref 1 --vout 2' 'divider --vin 5 --vout 2 --vout 3'
  'divider --ratio 0.5 --legs 3' 'divider --ratio 0.5 --legs 0' 'divider --ratio 0.5 --impedance 10k..1k'
  'divider --ratio 0.5 --impedance x' 'divider --ratio 0.5 --sort error2' 'divider --ratio 0.5 --limit 0'
  'divider --ratio 0.5 -- -1' 'divider --ratio 0.5 x' 'divider --ratio 0.5 1 2' 'divider --vin 5X --vout 2'
  'divider --ratio 0.5 --resistors 2'
  'series' 'series E5' 'series E24 E96' 'series E24 --range 2k..1k' 'series E24 --units x' 'series E24 --limit 3'
  'series --range 1..2' '4.7K 5' '4700' '4700 1 2' 'x 5' '100 x' '-- -100 -200' '100 -- -5' '--low 100 5'
  '--phases' '-x' '-- ' '. 5' '1e3x 5' '4k7 5' '0x10 5' '100 5 --bogus'
)
# shellcheck disable=SC2086 # each line splits into its words
for words in "${wrong[@]}"; do query $words; done
query --phases \'\' 5
query \'\' 5
query find \'\'
query series \'\'

if [ $listOnly = 1 ]; then
  printf '%s\n' "${queries[@]}"
  rm -rf "$work"
  exit 0
fi

# ---- the runs ----------------------------------------------------------------------------------

printf '%s\n' "${queries[@]}" >"$work/queries"
# run_query PROGRAM LINE OUT ERR: the query's words ('' an empty word), its standard input
# from the file after "<" or empty; the exit status is returned.
run_query() {
  local program=$1 out=$3 err=$4 input=/dev/null words=() i
  read -r -a words <<<"$2"
  if [[ ${words[0]:-} == \<* ]]; then input=${words[0]#<} && words=("${words[@]:1}"); fi
  for i in "${!words[@]}"; do [ "${words[i]}" = "''" ] && words[i]=''; done
  "$program" "${words[@]}" <"$input" >"$out" 2>"$err"
}
# worker K: the queries whose line number is K modulo $jobs; each that differs is written to
# $work/differ.K as "LINE OLD_STATUS NEW_STATUS", each that OLD answers with 0 counted.
worker() {
  local k=$1 n=0 line
  local dir=$work/worker.$k
  mkdir -p "$dir"
  : >"$work/differ.$k"
  : >"$work/succeeded.$k"
  while IFS= read -r line; do
    n=$((n + 1))
    [ $(((n - 1) % jobs)) = "$k" ] || continue
    run_query "$old" "$line" "$dir/old.out" "$dir/old.err"
    local oldStatus=$?
    run_query "$new" "$line" "$dir/new.out" "$dir/new.err"
    local newStatus=$?
    [ $oldStatus = 0 ] && echo "$n" >>"$work/succeeded.$k"
    if [ $oldStatus != $newStatus ] || ! cmp -s "$dir/old.out" "$dir/new.out" ||
      { [ $compareErrors = 1 ] && ! cmp -s "$dir/old.err" "$dir/new.err"; }; then
      echo "$n $oldStatus $newStatus" >>"$work/differ.$k"
    fi
  done <"$work/queries"
}

start=$EPOCHREALTIME
for ((k = 0; k < jobs; k++)); do worker $k & done
wait
seconds=$(awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.0f", e - s }')
sort -n "$work"/differ.* >"$work/differ"
total=${#queries[@]}
succeeded=$(cat "$work"/succeeded.* | wc -l)
differing=$(wc -l <"$work/differ")
onSuccess=$(while read -r n _; do grep -qx "$n" "$work"/succeeded.* && echo "$n"; done <"$work/differ" | wc -l)
what="standard output or exit status"
[ $compareErrors = 1 ] && what="standard output, standard error or exit status"
if [ "$differing" = 0 ]; then
  echo "compare_outputs: $total queries ($succeeded succeed with OLD) in $seconds s: none differs in $what"
  rm -rf "$work"
  exit 0
fi
echo "compare_outputs: $total queries ($succeeded succeed with OLD) in $seconds s: $differing differ in $what ($onSuccess of them succeed with OLD)"
# The first differences in full: the query as a shell line, both exit statuses, the diff.
head -n "$show" "$work/differ" | while read -r n oldStatus newStatus; do
  line=$(sed -n "${n}p" "$work/queries")
  shown=$line
  [[ $line == \<* ]] && shown="${line#* } ${line%% *}"
  echo
  echo "query $n: kelvaro-cli $shown    (exit $oldStatus -> $newStatus)"
  run_query "$old" "$line" "$work/old.out" "$work/old.err"
  run_query "$new" "$line" "$work/new.out" "$work/new.err"
  diff "$work/old.out" "$work/new.out" | head -n 6 | sed 's/^/  out /'
  [ $compareErrors = 1 ] && diff "$work/old.err" "$work/new.err" | head -n 4 | sed 's/^/  err /'
done
echo
echo "compare_outputs: the stock files of these queries are kept in $work"
exit 1
