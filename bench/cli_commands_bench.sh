#!/usr/bin/env bash
# Whole-process costs of kelvaro-cli's commands beside the grid mode, in one run: each pair of
# processes runs alternately for several rounds (so that both see the same machine load), and
# the minimum and median wall times are compared. Then the peak resident memory of each search.
#
# usage: bench/cli_commands_bench.sh [PROGRAM] [ROUNDS]
#   PROGRAM  the kelvaro-cli to measure (default build/release/cli/kelvaro-cli)
#   ROUNDS   runs of each process (default 15)
#
# Standard output of every run goes to /dev/null. Peak memory comes from GNU time (Debian's
# "time" package) when it is installed, else from getrusage through python3.
set -u
cli=${1:-build/release/cli/kelvaro-cli}
rounds=${2:-15}
if [ ! -x "$cli" ]; then
  echo "no program at $cli (build it with: make build)" >&2
  exit 2
fi

source "$(dirname "$0")/process_timing.sh"

ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }

# pair NAME LIMIT_TEXT PER_NEW PER_GRID NEW GRID
# NEW and GRID name arrays holding the arguments of the two processes. PER_NEW and PER_GRID
# divide their times (by the networks or rows listed) for a cost per item; 1 and 1 compare the
# whole processes.
pair() {
  local name=$1 limit=$2 perNew=$3 perGrid=$4
  local -n newArgs=$5 gridArgs=$6
  local newTimes=() gridTimes=()
  "$cli" "${newArgs[@]}" >/dev/null 2>&1 # warm the file cache
  for ((round = 0; round < rounds; round++)); do
    newTimes+=("$(run_once "${newArgs[@]}")")
    gridTimes+=("$(run_once "${gridArgs[@]}")")
  done
  read -r newMin newMedian < <(printf '%s\n' "${newTimes[@]}" | summary)
  read -r gridMin gridMedian < <(printf '%s\n' "${gridTimes[@]}" | summary)
  awk -v name="$name" -v limit="$limit" -v nmin="$newMin" -v nmed="$newMedian" \
    -v gmin="$gridMin" -v gmed="$gridMedian" -v pn="$perNew" -v pg="$perGrid" 'BEGIN {
      unit = (pn == 1 && pg == 1) ? "ms" : "us/item"
      scale = (unit == "ms") ? 1000 : 1
      printf "| %s | %.3g / %.3g | %.3g / %.3g | %s | %.2fx / %.2fx | %s |\n", name,
        nmin / pn / scale, nmed / pn / scale, gmin / pg / scale, gmed / pg / scale, unit,
        (nmin / pn) / (gmin / pg), (nmed / pn) / (gmed / pg), limit
    }'
}

lines() { "$cli" "$@" | wc -l; }

widest=(-- 100000000 100)
defaults=(100 5)
gridRows=$(($(lines "${widest[@]}") - 3))
allNetworks=(find --series E192 --resistors 3 --limit 0 -- 4k7 0.1)
networks=$(($(lines "${allNetworks[@]}") - 1))

echo "kelvaro-cli $("$cli" --version | cut -d ' ' -f 2), $rounds rounds, $(nproc) CPUs, $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "grid mode's widest window: $gridRows rows; the E192 window of 4k7 within 0.1 %: $networks networks"
echo
echo "| command | command min / median | grid mode min / median | unit | ratio min / median | at most |"
echo "|---|---|---|---|---|---|"
bestE192=(find --series E192 --resistors 3 -- 4k7 1)
bestE24=(find --resistors 3 -- 4k7 1)
pair "find --series E192 --resistors 3 -- 4k7 1 (best 20) vs widest grid" 2x 1 1 bestE192 widest
pair "find --limit 0 per network vs widest grid per row" 2x "$networks" "$gridRows" allNetworks widest
pair "find --resistors 3 -- 4k7 1 (E24) vs grid defaults" 1x 1 1 bestE24 defaults
dividerE192=(divider --series E192 --legs 2 --ratio 0.2754 0.1)
dividerSingleE192=(divider --series E192 --ratio 0.2754 0.1)
dividerSingleE24=(divider --ratio 0.2754 0.1)
pair "divider --series E192 --legs 2 --ratio 0.2754 0.1 (best 20) vs widest grid" 6x 1 1 dividerE192 widest
pair "divider --series E192 --ratio 0.2754 0.1 (legs of 1) vs grid defaults" 1x 1 1 dividerSingleE192 defaults
pair "divider --ratio 0.2754 0.1 (E24, legs of 1) vs grid defaults" 1x 1 1 dividerSingleE24 defaults

echo
echo "| process | peak resident memory |"
echo "|---|---|"
memory() { echo "| kelvaro-cli $* | $(awk -v kb="$(peak_rss "$@")" 'BEGIN { printf "%.1f MB", kb / 1024 }') |"; }
memory "${widest[@]}"
memory find --series E192 --resistors 3 -- 4k7 1
memory find --series E192 --resistors 3 -- 4k7
memory "${allNetworks[@]}"
memory "${dividerE192[@]}"
memory divider --series E192 --legs 2 --ratio 0.2754
