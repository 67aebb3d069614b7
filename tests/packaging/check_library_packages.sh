#!/usr/bin/env bash
# The packages of the library made beside kelvaro from the same build (check_debian_package.sh
# runs CPack once and hands its output folder here): kelvaro-dev, and python3-kelvaro when the
# Python module is built. For each: the control fields and dependencies, the exact list of files,
# and lintian's pedantic verdict under the rule of the programs' package; then what a user does
# with it: the library example built against the unpacked kelvaro-dev through its CMake package,
# and the unpacked module imported by Debian's Python.
#
# check_library_packages.sh --out DIR --source-dir DIR --version VERSION --hardened 0|1
#                           --cmake CMAKE --compiler CXX --generator GENERATOR --libdir DIR
#                           [--cxx-flags FLAGS]
#                           [--python PYTHON --python-depends DEPENDS --python-module FILE]
# --python: the interpreter the module is built for, which imports the unpacked package;
# --python-depends: the package's interpreter dependency; --python-module: the extension's file
# name (_kelvaro.cpython-311-x86_64-linux-gnu.so).
set -euo pipefail

python=""
cxxFlags=""
while [ $# -gt 0 ]; do
  case "$1" in
    --out) out=$2 ;;
    --source-dir) sourceDir=$2 ;;
    --version) version=$2 ;;
    --hardened) hardened=$2 ;;
    --cmake) cmake=$2 ;;
    --compiler) compiler=$2 ;;
    --generator) generator=$2 ;;
    --libdir) libDir=$2 ;;
    --cxx-flags) cxxFlags=$2 ;;
    --python) python=$2 ;;
    --python-depends) pythonDepends=$2 ;;
    --python-module) pythonModule=$2 ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
  esac
  shift 2
done

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
arch=$(dpkg --print-architecture)

# expectField DEB FIELD VALUE
expectField() {
  local actual
  actual=$(dpkg-deb --field "$1" "$2")
  if [ "$actual" = "$3" ]; then pass "$(basename "$1") $2: $actual"; else
    fail "$(basename "$1") $2 is '$actual', expected '$3'"; fi
}

# expectFiles DEB ROOT FILE...: the package holds exactly these files, unpacked into ROOT. The
# CMake package's file of the build type (KelvaroTargets-release.cmake) is named
# KelvaroTargets-CONFIG.cmake.
expectFiles() {
  local deb=$1 root=$2
  shift 2
  dpkg-deb --extract "$deb" "$root"
  local actualFiles expectedFiles
  actualFiles=$(cd "$root" && find . -type f -o -type l | sed -e 's|^\./||' \
    -e 's|/KelvaroTargets-[a-z]*\.cmake$|/KelvaroTargets-CONFIG.cmake|' | sort)
  expectedFiles=$(printf '%s\n' "$@" | sort)
  if [ "$actualFiles" = "$expectedFiles" ]; then pass "$(basename "$deb") holds exactly the $# expected files"; else
    fail "$(basename "$deb"): files differ from the expected list (< expected, > packaged):"
    diff <(echo "$expectedFiles") <(echo "$actualFiles") || true
  fi
}

# The rule of the programs' package (check_debian_package.sh): every tag counts.
lintianOptions=(--pedantic --display-info --fail-on "error,warning,info,pedantic" --tag-display-limit 0)
if [ "$hardened" != 1 ]; then
  lintianOptions+=(--suppress-tags "hardening-no-bindnow,hardening-no-fortify-functions,hardening-no-pie,hardening-no-relro")
fi
checkLintian() {
  if lintian "${lintianOptions[@]}" "$1" > "$work/lintian.log" 2>&1; then
    pass "$(basename "$1"): lintian --pedantic: no tags"
  else
    fail "$(basename "$1"): lintian:"
    cat "$work/lintian.log"
  fi
}

# --- kelvaro-dev -----------------------------------------------------------------------------
dev=$out/kelvaro-dev_${version}_${arch}.deb
if [ -f "$dev" ]; then
  pass "built $(basename "$dev")"
  expectField "$dev" Package kelvaro-dev
  expectField "$dev" Version "$version"
  expectField "$dev" Section libdevel
  expectField "$dev" Depends "kelvaro (= $version)"
  files=(
    "usr/$libDir/libkelvaro.a"
    "usr/$libDir/cmake/Kelvaro/KelvaroConfig.cmake"
    "usr/$libDir/cmake/Kelvaro/KelvaroConfigVersion.cmake"
    "usr/$libDir/cmake/Kelvaro/KelvaroTargets.cmake"
    "usr/$libDir/cmake/Kelvaro/KelvaroTargets-CONFIG.cmake"
    "usr/$libDir/pkgconfig/kelvaro.pc"
    usr/include/kelvaro/version.h
    usr/share/doc/kelvaro-dev/changelog.gz
    usr/share/doc/kelvaro-dev/copyright
  )
  for header in "$sourceDir"/include/kelvaro/*.h; do files+=("usr/include/kelvaro/$(basename "$header")"); done
  expectFiles "$dev" "$work/dev" "${files[@]}"
  if grep -qx 'prefix=/usr' "$work/dev/usr/$libDir/pkgconfig/kelvaro.pc"; then pass "kelvaro.pc: prefix=/usr"; else
    fail "kelvaro.pc does not say prefix=/usr: $(head -n 1 "$work/dev/usr/$libDir/pkgconfig/kelvaro.pc")"; fi
  # The packaged (stripped) archive links: the example built against the unpacked tree.
  if "$cmake" -S "$sourceDir/docs/library_example" -B "$work/example" -G "$generator" \
       -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_CXX_FLAGS="$cxxFlags" \
       -DCMAKE_PREFIX_PATH="$work/dev/usr" > "$work/example.log" 2>&1 &&
     "$cmake" --build "$work/example" >> "$work/example.log" 2>&1 &&
     "$work/example/example" | grep -q '^r1 '; then
    pass "the example builds against the packaged library and runs"
  else
    cat "$work/example.log"
    fail "the example does not build against the packaged library, or does not run"
  fi
  checkLintian "$dev"
else
  ls "$out"
  fail "no $(basename "$dev")"
fi

# --- python3-kelvaro -------------------------------------------------------------------------
if [ -n "$python" ]; then
  module=$out/python3-kelvaro_${version}_${arch}.deb
  if [ -f "$module" ]; then
    pass "built $(basename "$module")"
    expectField "$module" Package python3-kelvaro
    expectField "$module" Version "$version"
    expectField "$module" Section python
    # The interpreter, then every library the extension links (dpkg-shlibdeps), no -dev package.
    depends=$(dpkg-deb --field "$module" Depends)
    if [[ $depends == "$pythonDepends, "*libc6*libstdc++6* ]] && ! grep -q -- '-dev' <<< "$depends"; then
      pass "python3-kelvaro Depends: $depends"
    else
      fail "python3-kelvaro Depends is '$depends', expected '$pythonDepends' and the libraries"
    fi
    package=usr/lib/python3/dist-packages/kelvaro
    expectFiles "$module" "$work/python" \
      "$package/__init__.py" "$package/__init__.pyi" "$package/py.typed" "$package/$pythonModule" \
      usr/share/doc/python3-kelvaro/changelog.gz usr/share/doc/python3-kelvaro/copyright \
      usr/share/lintian/overrides/python3-kelvaro
    # The unpacked package, imported by the interpreter it is for, from its place alone. A
    # sanitizer build's module needs the sanitizers' run-time libraries loaded first.
    preload=()
    if [[ $cxxFlags == *-fsanitize=*address* ]]; then
      preload=(LD_PRELOAD="$("$compiler" -print-file-name=libasan.so):$("$compiler" -print-file-name=libubsan.so)"
               ASAN_OPTIONS=detect_leaks=0)
    fi
    found=$(cd "$work" && env "${preload[@]}" PYTHONNOUSERSITE=1 \
      PYTHONPATH="$work/python/usr/lib/python3/dist-packages" \
      "$python" -c 'import kelvaro; print(kelvaro.__file__); print(kelvaro.__version__, kelvaro.find("4k7", limit=1)[0].text)' 2>&1) || true
    if [ "$found" = "$work/python/$package/__init__.py"$'\n'"$version 4.7k" ]; then
      pass "the packaged module imports and finds 4.7k"
    else
      fail "the packaged module: $found"
    fi
    checkLintian "$module"
  else
    ls "$out"
    fail "no $(basename "$module")"
  fi
fi

if [ "$failures" -gt 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "all checks of the library's packages passed"
