#!/usr/bin/env bash
# install_round_trip.sh PACKAGE.deb   (as root)
# Installs the package with dpkg on this machine, checks what a user then has (the programs on the
# PATH, kelvaro-cli --help, man kelvaro-cli and man kelvaro-networks, the desktop programs starting
# from /usr/bin, their menu entries), then purges it and checks that none of its files or folders
# is left.
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 PACKAGE.deb" >&2; exit 2; }
deb=$1
[ "$(id -u)" = 0 ] || { echo "$0: installing needs root" >&2; exit 2; }
if dpkg-query -W -f='${Status}' kelvaro 2>/dev/null | grep -q 'install ok installed'; then
  echo "$0: kelvaro is already installed here; remove it first (dpkg -r kelvaro)" >&2
  exit 2
fi

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# The package's files and links, and the one folder that is its own.
packaged=$(dpkg-deb --contents "$deb" | awk '$1 ~ /^[-l]/ { print substr($6, 2) }')
packaged+=$'\n/usr/share/doc/kelvaro'

dpkg -i "$deb"
pass "dpkg -i $(basename "$deb")"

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

dpkg --purge kelvaro
left=""
while read -r path; do
  [ -e "$path" ] || [ -L "$path" ] && left+="$path"$'\n'
done <<< "$packaged"
if [ -z "$left" ]; then pass "dpkg --purge left none of the package's files"; else
  fail "left after dpkg --purge:"; printf '%s' "$left"; fi
if dpkg-query -W -f='${Status}' kelvaro 2>/dev/null | grep -q 'installed'; then
  fail "dpkg still lists kelvaro as installed"
fi

if [ "$failures" -gt 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "all checks passed"
