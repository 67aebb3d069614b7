#!/usr/bin/env bash
# The library as a user gets it: `cmake --install` of the dev component into a temporary prefix,
# then the example program of docs/library_example built against that tree alone, once through
# CMake's package (find_package(Kelvaro CONFIG)) and once through pkg-config, and run. Checks
# the installed files (the public headers, libkelvaro.a, the CMake package, kelvaro.pc; no
# engine header), that no installed header includes a header of the tree, and that each build of
# the example prints what kelvaro-cli prints for the same queries, a wrong target's message too.
#
# installed_library_test.sh --cmake CMAKE --build-dir DIR --source-dir DIR --cli KELVARO_CLI
#                           --compiler CXX --generator GENERATOR --version VERSION --libdir DIR
#                           [--cxx-flags FLAGS]
# --cxx-flags: the build's own compiler flags (a sanitizer build's), which a program linking its
# library needs too.
set -euo pipefail

cxxFlags=""
while [ $# -gt 0 ]; do
  case "$1" in
    --cmake) cmake=$2 ;;
    --build-dir) buildDir=$2 ;;
    --source-dir) sourceDir=$2 ;;
    --cli) cli=$2 ;;
    --compiler) compiler=$2 ;;
    --generator) generator=$2 ;;
    --version) version=$2 ;;
    --libdir) libDir=$2 ;;
    --cxx-flags) cxxFlags=$2 ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
  esac
  shift 2
done

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

"$cmake" --install "$buildDir" --component dev --prefix "$prefix" > "$work/install.log"
pass "cmake --install --component dev --prefix $prefix"

# --- Files -----------------------------------------------------------------------------------
expected=(
  "$libDir/libkelvaro.a"
  "$libDir/cmake/Kelvaro/KelvaroConfig.cmake"
  "$libDir/cmake/Kelvaro/KelvaroConfigVersion.cmake"
  "$libDir/cmake/Kelvaro/KelvaroTargets.cmake"
  "$libDir/pkgconfig/kelvaro.pc"
  include/kelvaro/version.h
  share/doc/kelvaro-dev/changelog.gz
  share/doc/kelvaro-dev/copyright
)
for header in "$sourceDir"/include/kelvaro/*.h; do expected+=("include/kelvaro/$(basename "$header")"); done
actualFiles=$(cd "$prefix" && find . -type f | sed 's|^\./||' | grep -v '/KelvaroTargets-[a-z]*\.cmake$' | sort)
expectedFiles=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$actualFiles" = "$expectedFiles" ]; then pass "the install holds exactly the ${#expected[@]} expected files"; else
  fail "installed files differ (< expected, > installed):"
  diff <(echo "$expectedFiles") <(echo "$actualFiles") || true
fi
# The public headers include each other as <kelvaro/...> and the standard library, nothing else.
if own=$(grep -n '#include "' "$prefix"/include/kelvaro/*.h); then fail "a public header includes a header of the tree: $own"; else
  pass "the public headers include no header of the tree"; fi

# --- The example through CMake and through pkg-config ----------------------------------------
example=$sourceDir/docs/library_example
if "$cmake" -S "$example" -B "$work/cmake-build" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" \
     -DCMAKE_CXX_FLAGS="$cxxFlags" -DCMAKE_PREFIX_PATH="$prefix" > "$work/configure.log" 2>&1 &&
   "$cmake" --build "$work/cmake-build" > "$work/build.log" 2>&1; then
  pass "the example builds with find_package(Kelvaro CONFIG)"
else
  cat "$work/configure.log" "$work/build.log"
  fail "the example does not build with find_package(Kelvaro CONFIG)"
fi

export PKG_CONFIG_PATH=$prefix/$libDir/pkgconfig
if [ "$(pkg-config --modversion kelvaro)" = "$version" ]; then pass "pkg-config kelvaro $version"; else
  fail "pkg-config --modversion kelvaro is '$(pkg-config --modversion kelvaro)', not $version"; fi
# shellcheck disable=SC2046,SC2086
if "$compiler" -std=c++20 $cxxFlags -o "$work/pkg-config-example" "$example/example.cpp" \
     $(pkg-config --cflags --libs kelvaro) > "$work/pkg-config.log" 2>&1; then
  pass "the example builds with pkg-config's flags"
else
  cat "$work/pkg-config.log"
  fail "the example does not build with pkg-config's flags"
fi

# --- What the examples print, against kelvaro-cli --------------------------------------------
# The listing as kelvaro-cli writes it, then a line per network from the same columns, then a
# line per divider from divider's.
"$cli" find --series E96 --limit 5 -- 4k7 1 > "$work/expected"
awk -F '\t' 'NR > 1 { print $4 " = " $1 " ohms (" $2 " %)" }' "$work/expected" > "$work/lines"
cat "$work/lines" >> "$work/expected"
"$cli" divider --vref 0.8 --vout 3.3 --series E96 --limit 3 |
  awk -F '\t' 'NR > 1 { print "r1 " $3 ", r2 " $4 ": " $8 " V" }' >> "$work/expected"
wrongTarget=$("$cli" find --series E96 --limit 5 -- 4k7x 1 2>&1 >/dev/null || true)
for program in "$work/cmake-build/example" "$work/pkg-config-example"; do
  [ -x "$program" ] || continue
  if "$program" > "$work/actual" && diff "$work/expected" "$work/actual" > "$work/diff"; then
    pass "$(basename "$program") prints what kelvaro-cli prints"
  else
    fail "$(basename "$program") differs from kelvaro-cli (< kelvaro-cli, > example):"
    cat "$work/diff"
  fi
  status=0
  message=$("$program" 4k7x 2>&1 >/dev/null) || status=$?
  if [ "$status" = 1 ] && [ "${message#example: }" = "${wrongTarget#kelvaro-cli: }" ]; then
    pass "$(basename "$program") 4k7x: the command line's message"
  else
    fail "$(basename "$program") 4k7x exits $status with '$message', kelvaro-cli says '$wrongTarget'"
  fi
done

if [ "$failures" -gt 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "all checks passed"
