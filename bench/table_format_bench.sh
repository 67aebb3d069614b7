#!/usr/bin/env bash
# What the table for reading and the poor answer's warning cost, whole processes in one run: each
# command with --format table beside the same with --format tsv (the table asks the search for
# one more than the limit, and by value or impedance counts in a second search whether more
# exist), and a poor answer (which looks for the reach of the parts, two more searches of one
# network) beside a near one of the same parts. Each pair runs alternately for several rounds, so
# that both see the same load; minimum and median wall times, then the table's peak memory on a
# whole window, which it holds to align.
#
# usage: bench/table_format_bench.sh [PROGRAM] [ROUNDS]
#   PROGRAM  the kelvaro-cli to measure (default build/release/cli/kelvaro-cli)
#   ROUNDS   runs of each process (default 15)
set -u
cli=${1:-build/release/cli/kelvaro-cli}
rounds=${2:-15}
if [ ! -x "$cli" ]; then
  echo "no program at $cli (build it with: make build)" >&2
  exit 2
fi

source "$(dirname "$0")/process_timing.sh"

# pair NAME FIRST SECOND: FIRST and SECOND name arrays holding the arguments of the two processes.
pair() {
  local name=$1
  local -n firstArgs=$2 secondArgs=$3
  local firstTimes=() secondTimes=()
  "$cli" "${firstArgs[@]}" >/dev/null 2>&1 # warm the file cache
  for ((round = 0; round < rounds; round++)); do
    firstTimes+=("$(run_once "${firstArgs[@]}")")
    secondTimes+=("$(run_once "${secondArgs[@]}")")
  done
  read -r firstMin firstMedian < <(printf '%s\n' "${firstTimes[@]}" | summary)
  read -r secondMin secondMedian < <(printf '%s\n' "${secondTimes[@]}" | summary)
  awk -v name="$name" -v fmin="$firstMin" -v fmed="$firstMedian" -v smin="$secondMin" \
    -v smed="$secondMedian" 'BEGIN {
      printf "| %s | %.3g / %.3g | %.3g / %.3g | %.2fx / %.2fx |\n", name, fmin / 1000,
        fmed / 1000, smin / 1000, smed / 1000, fmin / smin, fmed / smed
    }'
}

echo "kelvaro-cli $("$cli" --version | cut -d ' ' -f 2), $rounds rounds, $(nproc) CPUs, $(date -u '+%Y-%m-%d %H:%M UTC')"
echo
echo "| command | first min / median ms | second min / median ms | ratio min / median |"
echo "|---|---|---|---|"
for target in 4k7 1234.5678; do
  table=(find --series E192 --resistors 3 --format table -- "$target")
  tsv=(find --series E192 --resistors 3 --format tsv -- "$target")
  pair "find --series E192 --resistors 3 -- $target (best 20): table vs tsv" table tsv
  table=(find --series E192 --resistors 3 --sort value --format table -- "$target")
  tsv=(find --series E192 --resistors 3 --sort value --format tsv -- "$target")
  pair "the same --sort value: table vs tsv" table tsv
done
table=(find --series E192 --resistors 3 --limit 0 --format table -- 4k7 0.1)
tsv=(find --series E192 --resistors 3 --limit 0 --format tsv -- 4k7 0.1)
pair "find --series E192 --resistors 3 --limit 0 -- 4k7 0.1 (634,455 rows): table vs tsv" table tsv
table=(divider --series E192 --legs 2 --format table --ratio 0.2754)
tsv=(divider --series E192 --legs 2 --format tsv --ratio 0.2754)
pair "divider --series E192 --legs 2 --ratio 0.2754 (best 20): table vs tsv" table tsv
table=(divider --series E192 --legs 2 --sort impedance --format table --ratio 0.2754)
tsv=(divider --series E192 --legs 2 --sort impedance --format tsv --ratio 0.2754)
pair "the same --sort impedance: table vs tsv" table tsv
poor=(find --series E192 --resistors 3 -- 0.1)
near=(find --series E192 --resistors 3 -- 1)
pair "find --series E192 --resistors 3: 0.1 (poor, warned) vs 1" poor near
poor=(find --resistors 4 -- 0.1)
near=(find --resistors 4 -- 1)
pair "find --resistors 4 (E24): 0.1 (poor, warned) vs 1" poor near
poor=(divider --series E192 --legs 2 --ratio 0.0000001)
near=(divider --series E192 --legs 2 --ratio 0.2754)
pair "divider --series E192 --legs 2: ratio 1e-7 (poor, warned) vs 0.2754" poor near

echo
echo "| process | peak resident memory |"
echo "|---|---|"
memory() { echo "| kelvaro-cli $* | $(awk -v kb="$(peak_rss "$@")" 'BEGIN { printf "%.1f MB", kb / 1024 }') |"; }
memory find --series E192 --resistors 3 --limit 0 --format table -- 4k7 0.1
memory find --series E192 --resistors 3 --limit 0 --format tsv -- 4k7 0.1
