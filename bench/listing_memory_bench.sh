#!/usr/bin/env bash
# Whole windows (--limit 0) listed by two kelvaro-cli programs side by side: for each window, the
# two run alternately for several rounds, so that both see the same machine load; the minimum and
# median wall times, the cost per listed line of each and their ratio (NEW over OLD), and the
# peak resident memory of each. The windows run from a few thousand networks to tens of millions,
# by error, by value and by worst case, of three and four parts; the largest is the one a listing
# held whole in memory could not bound.
#
# usage: bench/listing_memory_bench.sh OLD NEW [ROUNDS]
#   OLD, NEW  the kelvaro-cli programs to compare (OLD may be NEW itself: its own figures)
#   ROUNDS    runs of each program per window (default 3)
#
# Standard output of every run goes to /dev/null; the lines listed are counted once, from NEW.
set -u
if [ $# -lt 2 ] || [ ! -x "$1" ] || [ ! -x "$2" ]; then
  echo "usage: bench/listing_memory_bench.sh OLD NEW [ROUNDS]   (two kelvaro-cli programs)" >&2
  exit 2
fi
old=$1 new=$2 rounds=${3:-3}

source "$(dirname "$0")/process_timing.sh"

windows=(
  "find --series E192 --resistors 3 --limit 0 -- 4k7 0.1"
  "find --series E192 --resistors 3 --limit 0 -- 4k7 1"
  "find --series E192 --resistors 3 --limit 0 --sort value -- 4k7 1"
  "find --series E96 --resistors 3 --limit 0 --part-tolerance 1 --sort worst -- 4k7 2"
  "find --series E24 --resistors 4 --limit 0 -- 4k7 1"
  "find --series E192 --resistors 3 --limit 0 -- 4k7 10"
)

echo "OLD $old, NEW $new, $rounds rounds, $(nproc) CPUs, $(date -u '+%Y-%m-%d %H:%M UTC')"
echo
echo "| window | lines | OLD min / median | NEW min / median | NEW / OLD per line (min / median) | peak resident OLD / NEW |"
echo "|---|---|---|---|---|---|"
for window in "${windows[@]}"; do
  read -r -a words <<<"$window"
  lines=$("$new" "${words[@]}" | wc -l)
  oldTimes=() newTimes=()
  for ((round = 0; round < rounds; round++)); do
    cli=$old && oldTimes+=("$(run_once "${words[@]}")")
    cli=$new && newTimes+=("$(run_once "${words[@]}")")
  done
  read -r oldMin oldMedian < <(printf '%s\n' "${oldTimes[@]}" | summary)
  read -r newMin newMedian < <(printf '%s\n' "${newTimes[@]}" | summary)
  cli=$old && oldPeak=$(peak_rss "${words[@]}")
  cli=$new && newPeak=$(peak_rss "${words[@]}")
  awk -v w="$window" -v n="$lines" -v omin="$oldMin" -v omed="$oldMedian" -v nmin="$newMin" \
    -v nmed="$newMedian" -v okb="$oldPeak" -v nkb="$newPeak" 'BEGIN {
      printf "| `%s` | %d | %.2f / %.2f s | %.2f / %.2f s | %.2fx / %.2fx | %.0f / %.0f MB |\n",
        w, n, omin / 1e6, omed / 1e6, nmin / 1e6, nmed / 1e6, nmin / omin, nmed / omed,
        okb / 1024, nkb / 1024
    }'
done
