#!/usr/bin/env bash
# install_round_trip.sh KELVARO.deb [KELVARO-DEV.deb] [PYTHON3-KELVARO.deb]   (as root)
# Installs the packages with dpkg on this machine, checks what a user then has (the programs on the
# PATH, kelvaro-cli --help, man kelvaro-cli and man kelvaro-networks, the desktop programs starting
# from /usr/bin, their menu entries; with kelvaro-dev a program built against the installed
# library through pkg-config and through CMake; with python3-kelvaro a search from Debian's
# Python), then purges them and checks that none of their files or folders is left.
set -euo pipefail

[ $# -ge 1 ] && [ $# -le 3 ] || { echo "usage: $0 KELVARO.deb [KELVARO-DEV.deb] [PYTHON3-KELVARO.deb]" >&2; exit 2; }
[ "$(id -u)" = 0 ] || { echo "$0: installing needs root" >&2; exit 2; }
debs=("$@")
names=()
for deb in "${debs[@]}"; do names+=("$(dpkg-deb --field "$deb" Package)"); done
for name in "${names[@]}"; do
  if dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed'; then
    echo "$0: $name is already installed here; remove it first (dpkg -r $name)" >&2
    exit 2
  fi
done
has() { printf '%s\n' "${names[@]}" | grep -qx "$1"; }
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# The packages' files and links, and the folders that are their own.
packaged=""
for deb in "${debs[@]}"; do
  packaged+=$(dpkg-deb --contents "$deb" | awk '$1 ~ /^[-l]/ { print substr($6, 2) }')$'\n'
done
for name in "${names[@]}"; do packaged+="/usr/share/doc/$name"$'\n'; done
has kelvaro-dev && packaged+=$'/usr/include/kelvaro\n'
has python3-kelvaro && packaged+=$'/usr/lib/python3/dist-packages/kelvaro\n'

dpkg -i "${debs[@]}"
pass "dpkg -i ${names[*]}"

[ "$(command -v kelvaro-cli)" = /usr/bin/kelvaro-cli ] || fail "kelvaro-cli is not /usr/bin/kelvaro-cli on the PATH"
if kelvaro-cli --help | grep '^usage: kelvaro-cli' > /dev/null; then pass "kelvaro-cli --help"; else fail "kelvaro-cli --help"; fi
# The page's NAME line as man sets it: justified, so blanks count only as separators. grep reads
# the whole page, so that man never writes to a closed pipe (pipefail).
if [ "$(man -w kelvaro-cli)" = /usr/share/man/man1/kelvaro-cli.1.gz ] \
   && LC_ALL=C man kelvaro-cli 2>/dev/null | tr -s ' ' | grep 'kelvaro-cli - find standard resistor combinations' > /dev/null; then
  pass "man kelvaro-cli"
else
  fail "man kelvaro-cli does not show the installed page"
fi

for program in kelvaro kelvaro-networks; do
  [ -x "/usr/bin/$program" ] || continue
  # A desktop program must start and keep running: it runs until its window is closed, so a
  # stop by the timeout (124) is success, any earlier exit a failure to start. Kelvaro Networks
  # keeps its settings in the user's folder: a folder of the check's own, removed after.
  settings=$(mktemp -d)
  status=0
  XDG_CONFIG_HOME="$settings" QT_QPA_PLATFORM=offscreen timeout 3 "$program" > /dev/null 2>&1 || status=$?
  rm -rf "$settings"
  if [ "$status" = 124 ]; then pass "$program starts and runs"; else fail "$program exited with $status at start"; fi
done
if [ -x /usr/bin/kelvaro-networks ]; then
  if [ "$(man -w kelvaro-networks)" = /usr/share/man/man1/kelvaro-networks.1.gz ] \
     && LC_ALL=C man kelvaro-networks 2>/dev/null | tr -s ' ' | grep 'kelvaro-networks - find resistor networks' > /dev/null; then
    pass "man kelvaro-networks"
  else
    fail "man kelvaro-networks does not show the installed page"
  fi
fi
for entry in /usr/share/applications/*kelvaro*.desktop; do
  [ -e "$entry" ] || continue
  if desktop-file-validate "$entry"; then pass "menu entry $entry"; else fail "menu entry $entry"; fi
done

# The library's example, built against the installed headers and library as its README says.
if has kelvaro-dev; then
  if g++ -std=c++20 -o "$work/example-pc" "$here/docs/library_example/example.cpp" \
       $(pkg-config --cflags --libs kelvaro) > "$work/pc.log" 2>&1 && "$work/example-pc" 4k7 > /dev/null; then
    pass "the library example built through pkg-config runs"
  else
    fail "the library example through pkg-config:"; cat "$work/pc.log"
  fi
  if cmake -S "$here/docs/library_example" -B "$work/example-cmake" > "$work/cmake.log" 2>&1 \
     && cmake --build "$work/example-cmake" >> "$work/cmake.log" 2>&1; then
    pass "the library example built through find_package(Kelvaro)"
  else
    fail "the library example through CMake:"; cat "$work/cmake.log"
  fi
fi
if has python3-kelvaro; then
  if (cd "$work" && /usr/bin/python3 -c 'import kelvaro; assert kelvaro.find("4k7", limit=1)[0].exact') ; then
    pass "import kelvaro from Debian's Python finds 4k7"
  else
    fail "the installed module does not import or search"
  fi
fi

dpkg --purge "${names[@]}"
left=""
while read -r path; do
  [ -e "$path" ] || [ -L "$path" ] && left+="$path"$'\n'
done <<< "$packaged"
if [ -z "$left" ]; then pass "dpkg --purge left none of the package's files"; else
  fail "left after dpkg --purge:"; printf '%s' "$left"; fi
for name in "${names[@]}"; do
  if dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'installed'; then
    fail "dpkg still lists $name as installed"
  fi
done

if [ "$failures" -gt 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "all checks passed"
