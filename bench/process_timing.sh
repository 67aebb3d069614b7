# The measures of whole kelvaro-cli processes that the benchmark scripts share; sourced by them
# after they set `cli` to the program measured.

# The wall time of one run, in microseconds.
run_once() {
  local start=$EPOCHREALTIME
  "$cli" "$@" >/dev/null 2>&1
  local end=$EPOCHREALTIME
  echo $(((${end/./} - ${start/./})))
}

# min and median of the numbers on standard input, one a line.
summary() { sort -n | awk '{ v[NR] = $1 } END { printf "%d %d\n", v[1], v[int((NR + 1) / 2)] }'; }

# The peak resident memory of one run, in KB: from GNU time (Debian's "time" package) when it is
# installed, else from getrusage through python3.
peak_rss() {
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f '%M' "$cli" "$@" 2>&1 >/dev/null | tail -n 1
  else
    python3 - "$cli" "$@" <<'PYTHON'
import resource, subprocess, sys
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
PYTHON
  fi
}
