#!/usr/bin/env bash
# The Google Benchmark programs of two builds side by side, in one run: each program of the old
# build and of the new one runs in turn, round after round (the order swapping each round), so
# that both see the same machine load; then each benchmark's CPU time per iteration, minimum and
# median over the rounds, and the ratios new / old. A ratio above 1 is slower.
#
# usage: bench/compare_benchmarks.sh OLD_BUILD NEW_BUILD [ROUNDS [FILTER]]
#   OLD_BUILD, NEW_BUILD  build directories; the programs compared are those of kelvaro_bench,
#                         kelvaro_search_bench, portable/kelvaro_portable_bench and
#                         kelvaro_exact_bench that both hold
#   ROUNDS                runs of each program of each build (default 5)
#   FILTER                a --benchmark_filter regular expression (default: every benchmark)
# A benchmark found in one build only is listed without a ratio.
set -eu
if [ $# -lt 2 ]; then
  echo "usage: bench/compare_benchmarks.sh OLD_BUILD NEW_BUILD [ROUNDS [FILTER]]" >&2
  exit 2
fi
old=$1 new=$2 rounds=${3:-5} filter=${4:-.}
# The programs both builds hold (a benchmark program new in one build has nothing to compare).
programs=()
for program in kelvaro_bench kelvaro_search_bench portable/kelvaro_portable_bench kelvaro_exact_bench; do
  if [ -x "$old/bench/$program" ] && [ -x "$new/bench/$program" ]; then
    programs+=("$program")
  else
    echo "not in both builds: bench/$program" >&2
  fi
done
[ ${#programs[@]} -gt 0 ] || { echo "no benchmark program in both builds" >&2 && exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for ((round = 0; round < rounds; round++)); do
  order=(old new)
  [ $((round % 2)) = 1 ] && order=(new old)
  for program in "${programs[@]}"; do
    for which in "${order[@]}"; do
      build=$old
      [ "$which" = new ] && build=$new
      "$build/bench/$program" --benchmark_filter="$filter" --benchmark_format=json \
        >"$work/$which.${program//\//_}.$round.json" 2>/dev/null
    done
  done
done

echo "$rounds rounds, $(nproc) CPUs, load $(cut -d ' ' -f 1-3 /proc/loadavg), $(date -u '+%Y-%m-%d %H:%M UTC')"
echo
python3 - "$work" <<'EOF'
import glob, json, os, statistics, sys

work = sys.argv[1]
times = {"old": {}, "new": {}}   # which -> name -> [cpu time in ns]
order = []                        # names in the order the programs list them
scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}
for path in sorted(glob.glob(os.path.join(work, "*.json"))):
    which = os.path.basename(path).split(".")[0]
    with open(path) as f:
        report = f.read()
    # A program none of whose benchmarks the filter matches writes nothing.
    if not report.strip():
        continue
    for run in json.loads(report)["benchmarks"]:
        if run.get("run_type", "iteration") != "iteration" or run.get("error_occurred"):
            continue
        name = run["name"]
        if name not in order:
            order.append(name)
        times[which].setdefault(name, []).append(run["cpu_time"] * scale[run["time_unit"]])

def text(ns):
    for unit, size in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= size:
            return f"{ns / size:.3g} {unit}"
    return f"{ns:.3g} ns"

print("| benchmark | old min / median | new min / median | new / old, min / median |")
print("|---|---|---|---|")
for name in order:
    o, n = times["old"].get(name), times["new"].get(name)
    cells = [f"{text(min(t))} / {text(statistics.median(t))}" if t else "-" for t in (o, n)]
    ratio = "-"
    if o and n:
        ratio = f"{min(n) / min(o):.2f} / {statistics.median(n) / statistics.median(o):.2f}"
    print(f"| {name} | {cells[0]} | {cells[1]} | {ratio} |")
EOF
