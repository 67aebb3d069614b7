#!/usr/bin/env bash
# Whole-process costs of find's four-part networks beside the grid mode's widest window, in one
# run: for each series (E24, E96, E192 over 1..10M) and target (4k7, 1234.5678, 0.777, 99.9,
# 7777777), `find --resistors 4` (the best 20) and `kelvaro-cli -- 100000000 100` run
# alternately for several rounds, so that both see the same machine load; the minimum and median
# wall times are compared, the slowest target of each series is named, and the peak resident
# memory of every search is taken.
#
# usage: bench/four_part_bench.sh [PROGRAM] [ROUNDS]
#   PROGRAM  the kelvaro-cli to measure (default build/release/cli/kelvaro-cli)
#   ROUNDS   runs of each process (default 11)
#
# Standard output of every run goes to /dev/null. Peak memory comes from GNU time (Debian's
# "time" package) when it is installed, else from getrusage through python3.
set -u
cli=${1:-build/release/cli/kelvaro-cli}
rounds=${2:-11}
if [ ! -x "$cli" ]; then
  echo "no program at $cli (build it with: make build)" >&2
  exit 2
fi

source "$(dirname "$0")/process_timing.sh"

widest=(-- 100000000 100)
targets=(4k7 1234.5678 0.777 99.9 7777777)
declare -A goals=([E24]=1.5 [E96]=5 [E192]=30)

echo "kelvaro-cli $("$cli" --version | cut -d ' ' -f 2), $rounds rounds, $(nproc) CPUs, $(date -u '+%Y-%m-%d %H:%M UTC')"
echo
echo "| series | target | find min / median | grid min / median | ratio min / median | peak resident |"
echo "|---|---|---|---|---|---|"
summaries=()
for series in E24 E96 E192; do
  slowest=0
  slowestText=""
  for target in "${targets[@]}"; do
    find=(find --series "$series" --resistors 4 -- "$target")
    "$cli" "${find[@]}" >/dev/null 2>&1 # warm the file cache
    findTimes=() gridTimes=()
    for ((round = 0; round < rounds; round++)); do
      findTimes+=("$(run_once "${find[@]}")")
      gridTimes+=("$(run_once "${widest[@]}")")
    done
    read -r findMin findMedian < <(printf '%s\n' "${findTimes[@]}" | summary)
    read -r gridMin gridMedian < <(printf '%s\n' "${gridTimes[@]}" | summary)
    peak=$(peak_rss "${find[@]}")
    line=$(awk -v s="$series" -v t="$target" -v fmin="$findMin" -v fmed="$findMedian" \
      -v gmin="$gridMin" -v gmed="$gridMedian" -v kb="$peak" 'BEGIN {
        printf "| %s | %s | %.1f / %.1f ms | %.1f / %.1f ms | %.2fx / %.2fx | %.1f MB |", s, t,
          fmin / 1000, fmed / 1000, gmin / 1000, gmed / 1000, fmin / gmin, fmed / gmed, kb / 1024
      }')
    echo "$line"
    ratio=$(awk -v a="$findMedian" -v b="$gridMedian" 'BEGIN { printf "%.4f", a / b }')
    if awk -v r="$ratio" -v s="$slowest" 'BEGIN { exit !(r > s) }'; then
      slowest=$ratio
      slowestText="$target at $(awk -v r="$ratio" 'BEGIN { printf "%.2f", r }')x by the medians"
    fi
  done
  summaries+=("$series: slowest $slowestText (at most ${goals[$series]}x)")
done
echo
printf '%s\n' "${summaries[@]}"
