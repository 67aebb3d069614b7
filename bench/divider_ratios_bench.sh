#!/usr/bin/env bash
# The divider's best 20 of two-part E192 legs across the ratios whose costs differ most, beside
# the grid mode's widest window, in one run: each pair of processes runs alternately for several
# rounds (so that both see the same machine load), and the minimum and median wall times are
# compared. Ratios 0.1, 0.123456, 0.25, 0.2754, 0.5 and 0.9 have pairs exactly on them (their
# best 20 are decided by the tie-breaks), 0.27541 and the E96 feedback pair for 3.3 V from 0.8 V
# have none; each without a tolerance and within 0.1 %, without an impedance bound. Then each
# over --range 1e-7..1e7 beside the same query over 1..10M. With a second program, each divider
# query of the first is also set beside the second's (say, the tree before a change).
#
# usage: bench/divider_ratios_bench.sh [PROGRAM] [ROUNDS] [BEFORE]
#   PROGRAM  the kelvaro-cli to measure (default build/release/cli/kelvaro-cli)
#   ROUNDS   runs of each process (default 9)
#   BEFORE   another kelvaro-cli to set each divider query beside (optional)
set -u
cli=${1:-build/release/cli/kelvaro-cli}
rounds=${2:-9}
before=${3:-}
if [ ! -x "$cli" ]; then
  echo "no program at $cli (build it with: make build)" >&2
  exit 2
fi

source "$(dirname "$0")/process_timing.sh"

# times PROGRAM ARGS...: one run's wall time in microseconds, with PROGRAM as the cli.
times_of() {
  local program=$1
  shift
  local saved=$cli
  cli=$program
  run_once "$@"
  cli=$saved
}

# side NAME GOAL PROGRAM_A ARGS_A PROGRAM_B ARGS_B: A's min / median against B's, as a ratio.
side() {
  local name=$1 goal=$2 programA=$3 programB=$5
  local -n argsA=$4 argsB=$6
  local timesA=() timesB=()
  "$programA" "${argsA[@]}" >/dev/null 2>&1 # warm the file cache
  for ((round = 0; round < rounds; round++)); do
    timesA+=("$(times_of "$programA" "${argsA[@]}")")
    timesB+=("$(times_of "$programB" "${argsB[@]}")")
  done
  read -r aMin aMedian < <(printf '%s\n' "${timesA[@]}" | summary)
  read -r bMin bMedian < <(printf '%s\n' "${timesB[@]}" | summary)
  awk -v name="$name" -v goal="$goal" -v amin="$aMin" -v amed="$aMedian" -v bmin="$bMin" \
    -v bmed="$bMedian" 'BEGIN {
      printf "| %s | %.3g / %.3g | %.3g / %.3g | %.2fx / %.2fx | %s |\n", name, amin / 1000,
        amed / 1000, bmin / 1000, bmed / 1000, amin / bmin, amed / bmed, goal
    }'
}

widest=(-- 100000000 100)
echo "kelvaro-cli $("$cli" --version | cut -d ' ' -f 2), $rounds rounds, $(nproc) CPUs, $(date -u '+%Y-%m-%d %H:%M UTC')"
echo
echo "| query (best 20, --impedance any) | divider min / median ms | against min / median ms | ratio min / median | at most |"
echo "|---|---|---|---|---|"
queries=()
for ratio in 0.1 0.123456 0.25 0.2754 0.5 0.9 0.27541; do
  for tolerance in "" 0.1; do
    queries+=("--series E192 --legs 2 --ratio $ratio${tolerance:+ $tolerance}")
  done
done
queries+=("--series E96 --legs 2 --vref 0.8 --vout 3.3" "--series E96 --legs 2 --vref 0.8 --vout 3.3 0.1")
for query in "${queries[@]}"; do
  read -r -a words <<<"$query"
  divider=(divider --impedance any "${words[@]}")
  goal=4x
  case "$query" in *0.27541* | *vref*) goal=5x ;; esac
  side "divider $query vs widest grid" "$goal" "$cli" divider "$cli" widest
done
echo
echo "| query over --range 1e-7..1e7 | min / median ms | over 1..10M min / median ms | ratio min / median | at most |"
echo "|---|---|---|---|---|"
for query in "${queries[@]}"; do
  read -r -a words <<<"$query"
  narrow=(divider --impedance any "${words[@]}")
  wide=(divider --impedance any --range 1e-7..1e7 "${words[@]}")
  side "divider $query" 5x "$cli" wide "$cli" narrow
done
if [ -n "$before" ]; then
  echo
  echo "| query | this min / median ms | before min / median ms | ratio min / median | at most |"
  echo "|---|---|---|---|---|"
  for query in "${queries[@]}"; do
    read -r -a words <<<"$query"
    divider=(divider --impedance any "${words[@]}")
    side "divider $query" "" "$cli" divider "$before" divider
  done
fi
