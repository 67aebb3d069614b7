#!/usr/bin/env bash
# kelvaro-cli end to end: standard output, standard error and exit status of every mode, for
# good inputs, wrong inputs, usage errors and outputs that cannot be written.
#
# usage: cli_test.sh COMMAND...
#
# The arguments are the command that runs the program, as separate words: the program alone
# (cli_test.sh build/release/cli/kelvaro-cli), or a runner before it
# (cli_test.sh wine64 build/win/cli/kelvaro-cli.exe). The checks that need a POSIX process of
# the program itself (a memory limit, the locale files made here) are left out when
# KELVARO_CLI_FOREIGN_RUNNER=1 is set; KELVARO_CLI_NO_MEMORY_LIMIT=1 leaves out only the memory
# limit (a sanitizer build reserves more address space than any limit allows).
set -u
if [ $# = 0 ]; then
  echo "usage: cli_test.sh COMMAND..." >&2
  exit 2
fi
cli=("$@")
expected_dir=$(cd "$(dirname "$0")" && pwd)/expected
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tab=$'\t'
failures=0
problems=()

# run ARGS...: runs the program; its standard output in $work/out, standard error in $work/err,
# exit status in $status. Standard input is empty unless redirected by the caller.
run() {
  "${cli[@]}" "$@" >"$work/out" 2>"$work/err" </dev/null
  status=$?
}
# run_with_input FILE ARGS...: the same with FILE as standard input.
run_with_input() {
  local input=$1
  shift
  "${cli[@]}" "$@" >"$work/out" 2>"$work/err" <"$input"
  status=$?
}

# run_in_locale LOCALE ARGS...: the same under LOCALE, looked up first among the ones made here.
run_in_locale() {
  local locale=$1
  shift
  env LOCPATH="$work/locale" LC_ALL="$locale" "${cli[@]}" "$@" >"$work/out" 2>"$work/err" </dev/null
  status=$?
}

# Expectations on the last run; each failing one is noted, and report prints the verdict.
problem() { problems+=("$1"); }
expect_status() { [ "$status" = "$1" ] || problem "exit status $status, expected $1"; }
expect_no_output() { [ -s "$work/out" ] && problem "standard output not empty: $(head -c 200 "$work/out")"; }
expect_no_errors() { [ -s "$work/err" ] && problem "standard error not empty: $(head -c 300 "$work/err")"; }
# expect_output / expect_errors: the whole stream equals the here-document on standard input.
expect_output() { cat >"$work/want"; cmp -s "$work/out" "$work/want" || problem "standard output differs: $(diff "$work/want" "$work/out" | head -8)"; }
expect_errors() { cat >"$work/want"; cmp -s "$work/err" "$work/want" || problem "standard error differs: $(diff "$work/want" "$work/err" | head -8)"; }
expect_output_file() { cmp -s "$work/out" "$expected_dir/$1" || problem "standard output differs from expected/$1: $(diff "$expected_dir/$1" "$work/out" | head -8)"; }
expect_line_count() {
  local lines
  lines=$(wc -l <"$work/out")
  [ "$lines" = "$1" ] || problem "$lines lines, expected $1"
}
# expect_line N TEXT: line N of standard output is TEXT.
expect_line() {
  local line
  line=$(sed -n "$1p" "$work/out")
  [ "$line" = "$2" ] || problem "line $1 is '$line', expected '$2'"
}
report() {
  if [ ${#problems[@]} = 0 ]; then
    echo "ok   $1"
  else
    echo "FAIL $1"
    printf '       %s\n' "${problems[@]}"
    failures=$((failures + 1))
  fi
  problems=()
}

# ---- The grid mode: the window's table, byte for byte.

run 100 0
expect_status 0
expect_output_file grid_100_0.tsv
expect_no_errors
report grid-exact-hits

run 100 5
expect_status 0
expect_line_count 321
expect_line 1 "total A,B${tab}Standard${tab}Connections${tab}Value A${tab}Value B"
expect_line 4 "95${tab}E12${tab}series${tab}68${tab}27"
expect_line 242 "100${tab}E6${tab}single${tab}100${tab}-"
expect_line 321 "105${tab}E24${tab}series${tab}43${tab}62"
expect_no_errors
report grid-defaults

run --low-range 47 0
expect_status 0
expect_line_count 4
expect_line 4 "47${tab}E24${tab}series${tab}27${tab}20"
report grid-low-range

run -- -100 -200
expect_status 0
expect_line_count 12521
report grid-negative-after-dashes

run 100 -- -5
expect_status 0
expect_line_count 3
report grid-no-results

run --phases 100 5
expect_status 0
expect_line_count 321
expect_errors <<'EOF'
E6 generating...
E12 generating...
E24 generating...
tolerance extracting...
duplicate extracting...
trash extracting...
318
sorting...
318
complete
EOF
report grid-phases

# Inputs that are not numbers or overflow: the message alone, nothing on standard output.
# name | value | tolerance | message
while IFS='|' read -r name value tolerance message; do
  run -- "$value" "$tolerance"
  expect_status 1
  expect_no_output
  printf '%s\n' "kelvaro-cli: $message" | expect_errors
  report "grid-$name"
done <<'EOF'
empty-value||5|'' は浮動小数点数ではありません.
unit-letter|4.7K|5|'4.7K' は浮動小数点数ではありません.
empty-tolerance|100||'' は浮動小数点数ではありません.
value-overflow|1e400|5|浮動小数点数のオーバーフロー.
bound-overflow|1e300|1e12|浮動小数点数のオーバーフロー.
EOF

# With --phases the status texts come first, as the window's status bar shows them.
run --phases "" 5
expect_status 1
expect_errors <<'EOF'
error  input again
kelvaro-cli: '' は浮動小数点数ではありません.
EOF
report grid-empty-value-phases

run --phases 1e300 1e12
expect_status 1
expect_errors <<'EOF'
E6 generating...
E12 generating...
E24 generating...
tolerance extracting...
kelvaro-cli: 浮動小数点数のオーバーフロー.
EOF
report grid-bound-overflow-phases

# Under a locale whose decimal separator is a comma, numbers are read and written with a comma.
# The locale is made here from glibc's sources, so that no installed locale is needed.
if [ "${KELVARO_CLI_FOREIGN_RUNNER:-0}" = 1 ] || ! command -v localedef >/dev/null; then
  echo "skip grid-comma-locale (no localedef for this runner)"
else
  mkdir -p "$work/locale"
  if ! localedef -i de_DE -f UTF-8 "$work/locale/de_DE.UTF-8" 2>"$work/localedef.err"; then
    problem "localedef failed: $(head -3 "$work/localedef.err")"
  else
    run_in_locale de_DE.UTF-8 0,6 0
    expect_status 0
    expect_line 4 "0,6${tab}E6${tab}parallel${tab}1${tab}1,5"
    run_in_locale de_DE.UTF-8 0.6 0
    expect_status 1
    printf '%s\n' "kelvaro-cli: '0.6' は浮動小数点数ではありません." | expect_errors
  fi
  report grid-comma-locale
fi

# ---- Help, version and usage errors.

for help in -h --help; do
  run $help
  expect_status 0
  expect_no_errors
  expect_line 1 "usage: kelvaro-cli [--low-range] [--phases] [--] VALUE TOLERANCE"
  report "help$help"
done

run --version
expect_status 0
expect_output <<'EOF'
kelvaro-cli 2.20
EOF
report version

# A usage error is one line naming the problem and a pointer to the help; exit 2.
# name | message | arguments
while IFS='|' read -r name message arguments; do
  read -r -a words <<<"$arguments"
  run "${words[@]}"
  expect_status 2
  expect_no_output
  printf '%s\n' "kelvaro-cli: $message" "Try 'kelvaro-cli --help'." | expect_errors
  report "usage-$name"
done <<'EOF'
no-operands|VALUE is required|
missing-operand|TOLERANCE is required|100
extra-operand|The following argument was not expected: 6|100 5 6
unknown-option|The following argument was not expected: --bogus|--bogus 100 5
EOF

# ---- Failures of the output and of memory.

# A failed write is a message and exit 1 in every mode; a closed standard output likewise.
# name | arguments
while IFS='|' read -r name arguments; do
  read -r -a words <<<"$arguments"
  "${cli[@]}" "${words[@]}" >/dev/full 2>"$work/err"
  status=$?
  expect_status 1
  printf '%s\n' "kelvaro-cli: cannot write to standard output: No space left on device" | expect_errors
  report "full-disk-$name"
  "${cli[@]}" "${words[@]}" 2>"$work/err" >&-
  status=$?
  expect_status 1
  printf '%s\n' "kelvaro-cli: cannot write to standard output: Bad file descriptor" | expect_errors
  report "closed-output-$name"
done <<'EOF'
grid|100 5
grid-widest|100000000 100
help|--help
version|--version
EOF

# A reader that stops early (| head) ends the program quietly: by the pipe signal, or where the
# signal is ignored, by the failed write, without a message either way.
"${cli[@]}" 100000000 100 2>"$work/err" | head -n 2 >"$work/out"
status=${PIPESTATUS[0]}
[ "$status" = 141 ] || problem "exit status $status, expected 141 (the pipe signal)"
expect_no_errors
expect_line 2 "A + B${tab}-${tab}series${tab}A${tab}B"
report broken-pipe
(
  trap '' PIPE
  "${cli[@]}" 100000000 100 2>"$work/err" | head -n 2 >"$work/out"
  exit "${PIPESTATUS[0]}"
)
status=$?
expect_status 1
expect_no_errors
report broken-pipe-signal-ignored

# Running out of memory is a message, not an abort: the grid engine's lists (24 MB) do not fit
# under a 16 MB address-space limit, while the program itself starts in less than 10 MB.
if [ "${KELVARO_CLI_FOREIGN_RUNNER:-0}" = 1 ] || [ "${KELVARO_CLI_NO_MEMORY_LIMIT:-0}" = 1 ]; then
  echo "skip out-of-memory (no address-space limit for this build or runner)"
else
  (
    ulimit -v 16000
    "${cli[@]}" 100 5 >"$work/out" 2>"$work/err"
  )
  status=$?
  expect_status 1
  expect_no_output
  expect_errors <<'EOF'
kelvaro-cli: out of memory
EOF
  report out-of-memory
fi

echo "$failures failed"
[ $failures = 0 ]
