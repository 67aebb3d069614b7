#!/usr/bin/env bash
# Builds the Debian package from a configured and built tree with CPack and checks what a user
# gets from it: the control fields, dependencies that cover every shared library the programs
# link, the exact list of files, the hardening of the programs, working programs, the bash
# completion as bash-completion loads it, the machine-readable copyright file, the desktop entry,
# AppStream metainfo, icons and manual pages as their validators see them, and lintian's pedantic
# verdict.
#
# check_debian_package.sh --cpack CPACK --source-dir DIR --build-dir DIR --version VERSION
#                         --app-id ID --networks-app-id ID --gui 0|1 --hardened 0|1
#                         --icon-sizes 32,64,... [--library ARGUMENTS]
# The two app ids are those of the desktop programs kelvaro and kelvaro-networks.
# --library: the library's packages made by the same run are checked by
# check_library_packages.sh, which gets ARGUMENTS (one word of arguments separated by '|').
# --hardened 1: the tree is built with Debian's hardening flags (the package build); trees built
# without them leave lintian's hardening tags aside.
set -euo pipefail

while [ $# -gt 0 ]; do
  case "$1" in
    --cpack) cpack=$2 ;;
    --source-dir) sourceDir=$2 ;;
    --build-dir) buildDir=$2 ;;
    --version) version=$2 ;;
    --app-id) mainAppId=$2 ;;
    --networks-app-id) networksAppId=$2 ;;
    --gui) withGui=$2 ;;
    --hardened) hardened=$2 ;;
    --icon-sizes) IFS=, read -r -a iconSizes <<< "$2" ;;
    --library) IFS='|' read -r -a libraryArguments <<< "$2" ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
  esac
  shift 2
done

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- Build -----------------------------------------------------------------------------------
if ! "$cpack" --config "$buildDir/CPackConfig.cmake" -G DEB -B "$work/out" > "$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack could not build the package"
  exit 1
fi
arch=$(dpkg --print-architecture)
deb="$work/out/kelvaro_${version}_${arch}.deb"
[ -f "$deb" ] || { ls "$work/out"; echo "FAIL: no $(basename "$deb")"; exit 1; }
pass "built $(basename "$deb")"

# --- Control fields --------------------------------------------------------------------------
field() { dpkg-deb --field "$deb" "$1"; }
expectField() {
  local actual
  actual=$(field "$1")
  if [ "$actual" = "$2" ]; then pass "$1: $actual"; else fail "$1 is '$actual', expected '$2'"; fi
}
expectField Package kelvaro
expectField Version "$version"
expectField Architecture "$arch"
expectField Section electronics
expectField Priority optional
for name in Maintainer Homepage Description Installed-Size; do
  [ -n "$(field "$name")" ] || fail "no $name field"
done

# Every package that ships a library a program links must be a dependency, and nothing that
# only the build needs (-dev packages) may be one.
depends=$(field Depends)
echo "Depends: $depends"
# The package names alone, one a line: versions and alternatives' bars removed.
dependencyNames=$(sed -e 's/([^)]*)//g' -e 's/[,|]/\n/g' <<< "$depends" | tr -d ' ' | sed '/^$/d')
dpkg-deb --extract "$deb" "$work/root"
programs=(usr/bin/kelvaro-cli)
[ "$withGui" = 1 ] && programs+=(usr/bin/kelvaro usr/bin/kelvaro-networks)
multiarch=$(dpkg-architecture --query DEB_HOST_MULTIARCH)
for program in "${programs[@]}"; do
  for soname in $(objdump -p "$work/root/$program" | awk '$1 == "NEEDED" { print $2 }'); do
    # The packages that ship the library for this architecture (not lib32 or other multilibs).
    owners=$(dpkg-query --search "*/$multiarch/$soname" 2>/dev/null | cut -d: -f1 | sort -u || true)
    [ -n "$owners" ] || { fail "$program links $soname, which no installed package ships"; continue; }
    for owner in $owners; do
      if grep -qxF "$owner" <<< "$dependencyNames"; then
        pass "$program: $soname from $owner"
      else
        fail "$program links $soname from $owner, which Depends lacks"
      fi
    done
  done
done
if grep -q -- '-dev$' <<< "$dependencyNames"; then fail "Depends names a -dev package"; fi

# --- Files -----------------------------------------------------------------------------------
expected=(
  usr/bin/kelvaro-cli
  usr/share/bash-completion/completions/kelvaro-cli
  usr/share/doc/kelvaro/changelog.gz
  usr/share/doc/kelvaro/copyright
  usr/share/man/man1/kelvaro-cli.1.gz
)
# Each desktop program: its application id, and the program its entry runs.
declare -A desktopPrograms=()
if [ "$withGui" = 1 ]; then
  desktopPrograms=([$mainAppId]=kelvaro [$networksAppId]=kelvaro-networks)
fi
for appId in "${!desktopPrograms[@]}"; do
  program=${desktopPrograms[$appId]}
  expected+=(
    "usr/bin/$program"
    "usr/share/applications/$appId.desktop"
    "usr/share/metainfo/$appId.metainfo.xml"
    "usr/share/man/man1/$program.1.gz"
  )
  for edge in "${iconSizes[@]}"; do
    expected+=("usr/share/icons/hicolor/${edge}x${edge}/apps/$appId.png")
  done
done
actualFiles=$(cd "$work/root" && find . -type f -o -type l | sed 's|^\./||' | sort)
expectedFiles=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$actualFiles" = "$expectedFiles" ]; then
  pass "the package holds exactly the expected ${#expected[@]} files"
else
  fail "files differ from the expected list (< expected, > packaged):"
  diff <(echo "$expectedFiles") <(echo "$actualFiles") || true
fi

# --- Hardening -------------------------------------------------------------------------------
# What lintian does not look at: the stack protector. The rest it checks as well.
if [ "$hardened" = 1 ]; then
  for program in "${programs[@]}"; do
    dynamic=$(readelf --dynamic "$work/root/$program")
    missing=()
    grep -q 'BIND_NOW' <<< "$dynamic" || missing+=(bindnow)
    grep -Eq 'FLAGS_1.*PIE' <<< "$dynamic" || missing+=(PIE)
    readelf --program-headers --wide "$work/root/$program" | grep -q GNU_RELRO || missing+=(relro)
    # Read to the end: grep -q would leave at the first match, and nm's write to the closed pipe
    # would fail the pipeline under pipefail.
    nm --dynamic "$work/root/$program" | grep ' __stack_chk_fail' >/dev/null || missing+=("stack protector")
    if [ ${#missing[@]} -eq 0 ]; then pass "$program: bindnow, PIE, relro, stack protector"; else
      fail "$program lacks: ${missing[*]}"; fi
  done
fi

# --- Programs --------------------------------------------------------------------------------
cli="$work/root/usr/bin/kelvaro-cli"
if help=$("$cli" --help); then pass "kelvaro-cli --help"; else fail "kelvaro-cli --help exits $?"; fi
singleRow=$(printf '100\tE6\tsingle\t100\t-')
if "$cli" 100 0 | grep -qxF "$singleRow"; then
  pass "kelvaro-cli 100 0 lists the single 100 ohm resistor"
else
  fail "kelvaro-cli 100 0 does not list the single 100 ohm resistor"
fi

# --- Shell completion ------------------------------------------------------------------------
# bash-completion finds the packaged completion where it looks for one (here under the package's
# /usr/share, given as the data folder) and loads it.
loaded=$(XDG_DATA_DIRS="$work/root/usr/share" bash -c \
  'source /usr/share/bash-completion/bash_completion && __load_completion kelvaro-cli && complete -p kelvaro-cli' 2>&1)
if [[ $loaded == "complete -F "*" kelvaro-cli" ]]; then pass "bash-completion loads the completion: $loaded"; else
  fail "bash-completion does not load the packaged completion: $loaded"; fi

# --- Manual pages ----------------------------------------------------------------------------
for page in "$work/root"/usr/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C MANWIDTH=80 man --warnings --local-file "$page" 2>&1 > /dev/null)
  if [ -z "$warnings" ]; then pass "$(basename "$page") formats without warnings"; else
    fail "$(basename "$page"): $warnings"; fi
done
manual=$(LC_ALL=C MANWIDTH=200 man --local-file "$work/root/usr/share/man/man1/kelvaro-cli.1.gz" | col -b)
for option in $(grep -Eo '^  --[a-z-]*' <<< "$help"); do
  if grep -Eq "^ +$option( |$)" <<< "$manual"; then pass "kelvaro-cli(1) describes $option"; else
    fail "kelvaro-cli --help has $option, which kelvaro-cli(1) does not describe"; fi
done
changelogHead=$(zcat "$work/root/usr/share/doc/kelvaro/changelog.gz" | head -n 1)
if [[ "$changelogHead" == "kelvaro ($version) "* ]]; then pass "changelog starts with $version"; else
  fail "changelog starts with '$changelogHead', not version $version"; fi

# --- Copyright ---------------------------------------------------------------------------------
# The machine-readable format: a header paragraph naming it, then Files paragraphs, each with its
# copyright and a licence whose text is in a License paragraph of its own.
copyright="$work/root/usr/share/doc/kelvaro/copyright"
copyrightFormat=https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
if [ "$(head -n 1 "$copyright")" = "Format: $copyrightFormat" ]; then pass "copyright: $copyrightFormat"; else
  fail "copyright does not begin with 'Format: $copyrightFormat'"; fi
copyrightProblems=$(awk '
  /^$/ { finish(); next }
  { if (!started) { started = 1; files = ""; holder = 0; licence = ""; text = 0 } }
  /^Files:/ { files = $0 }
  /^Copyright:/ { holder = 1 }
  /^License:/ { licence = $2 }
  /^ / { text = 1 }
  function finish() {
    if (!started) return
    if (files != "") {
      if (!holder) print files ": no Copyright"
      if (licence == "") print files ": no License"; else used[licence] = files
    } else if (licence != "" && text) texts[licence] = 1
    started = 0
  }
  END {
    finish()
    for (l in used) if (!(l in texts)) print used[l] ": no text for License " l
  }' "$copyright")
if [ -z "$copyrightProblems" ]; then pass "copyright: every Files paragraph has a copyright and a licence text"; else
  fail "copyright: $copyrightProblems"; fi
programLicence=$(awk '/^Files: \*$/ { files = 1; next } files && /^License:/ { print $2; exit }' "$copyright")
[ -n "$programLicence" ] || fail "copyright has no Files: * paragraph with a License"
echo "Files: * License: $programLicence"

# --- Desktop integration ---------------------------------------------------------------------
if [ "$withGui" = 1 ]; then
  # --no-net: the home page's address may be a placeholder that no server answers yet.
  if appstreamcli validate-tree --no-net --explain "$work/root"; then pass "appstreamcli validate-tree"; else
    fail "appstreamcli validate-tree"; fi
  homePage=$(field Homepage)
fi
for appId in "${!desktopPrograms[@]}"; do
  program=${desktopPrograms[$appId]}
  desktopFile="$work/root/usr/share/applications/$appId.desktop"
  metainfo="$work/root/usr/share/metainfo/$appId.metainfo.xml"
  if desktop-file-validate "$desktopFile"; then pass "desktop-file-validate $appId"; else
    fail "desktop-file-validate $appId"; fi
  if appstreamcli validate --pedantic --no-net --explain "$metainfo"; then
    pass "appstreamcli validate --pedantic $appId"
  else
    fail "appstreamcli validate --pedantic $appId"
  fi

  desktopKey() { sed -n "s/^$1=//p" "$desktopFile"; }
  [ "$(desktopKey Exec)" = "$program" ] || fail "$appId's entry runs '$(desktopKey Exec)', not $program"
  [ -x "$work/root/usr/bin/$(desktopKey Exec)" ] || fail "$appId's entry runs '$(desktopKey Exec)', not a packaged program"
  [ "$(desktopKey Icon)" = "$appId" ] || fail "$appId's entry's icon is '$(desktopKey Icon)', not $appId"
  [ "$(desktopKey Categories)" = "$(sed -n 's/^Categories=//p' "$work/root/usr/share/applications/$mainAppId.desktop")" ] ||
    fail "$appId's entry is in other menu categories than $mainAppId's"
  grep -qF "<release version=\"$version\"" "$metainfo" || fail "$appId's metainfo has no release $version"
  grep -qF "<binary>$program</binary>" "$metainfo" || fail "$appId's metainfo does not provide $program"
  metainfoLicence=$(sed -n 's|.*<project_license>\(.*\)</project_license>.*|\1|p' "$metainfo")
  if [ "$metainfoLicence" = "$programLicence" ]; then pass "$appId: project_license $metainfoLicence"; else
    fail "$appId's project_license is '$metainfoLicence', copyright says '$programLicence'"; fi

  # The software centre's search words are the menu's.
  desktopKeywords=$(desktopKey Keywords | tr ';' '\n' | sed '/^$/d' | LC_ALL=C sort | paste -sd ' ')
  metainfoKeywords=$(sed -n 's|.*<keyword>\(.*\)</keyword>.*|\1|p' "$metainfo" | LC_ALL=C sort | paste -sd ' ')
  if [ "$desktopKeywords" = "$metainfoKeywords" ]; then pass "$appId keywords: $metainfoKeywords"; else
    fail "$appId's entry's keywords '$desktopKeywords', metainfo's '$metainfoKeywords'"; fi

  # Each screenshot is one of docs/screenshots, published under the home page over https.
  screenshots=$(sed -n 's|.*<image[^>]*>\(.*\)</image>.*|\1|p' "$metainfo")
  [ -n "$screenshots" ] || fail "$appId's metainfo has no screenshots"
  for url in $screenshots; do
    if [[ $url == https://* && $url == "${homePage%/}/screenshots/"* ]] \
       && [ -f "$sourceDir/docs/screenshots/$(basename "$url")" ]; then
      pass "screenshot $url"
    else
      fail "screenshot $url is not docs/screenshots/$(basename "$url") under ${homePage%/}/screenshots/ over https"
    fi
  done

  # Each PNG's width and height, from its IHDR chunk, match its hicolor folder.
  for edge in "${iconSizes[@]}"; do
    png="$work/root/usr/share/icons/hicolor/${edge}x${edge}/apps/$appId.png"
    [ -f "$png" ] || continue
    read -r w0 w1 w2 w3 h0 h1 h2 h3 <<< "$(od -An -tu1 -j16 -N8 "$png")"
    width=$(( (w0 << 24) | (w1 << 16) | (w2 << 8) | w3 ))
    height=$(( (h0 << 24) | (h1 << 16) | (h2 << 8) | h3 ))
    if [ "$width" = "$edge" ] && [ "$height" = "$edge" ]; then pass "$appId icon ${edge}x${edge}"; else
      fail "$appId icon in ${edge}x${edge} is ${width}x${height}"; fi
  done
done

# --- Lintian ---------------------------------------------------------------------------------
# Every tag counts, down to the pedantic ones (the hardening tags among them).
lintianOptions=(--pedantic --display-info --fail-on "error,warning,info,pedantic" --tag-display-limit 0)
if [ "$hardened" != 1 ]; then
  lintianOptions+=(--suppress-tags "hardening-no-bindnow,hardening-no-fortify-functions,hardening-no-pie,hardening-no-relro")
fi
if lintian "${lintianOptions[@]}" "$deb" > "$work/lintian.log" 2>&1; then
  pass "lintian --pedantic: no tags"
  grep -v 'running with root privileges' "$work/lintian.log" || true
else
  fail "lintian:"
  cat "$work/lintian.log"
fi

# --- The library's packages ------------------------------------------------------------------
if [ -n "${libraryArguments+set}" ]; then
  if bash "$(dirname "$0")/check_library_packages.sh" --out "$work/out" --source-dir "$sourceDir" \
       --version "$version" --hardened "$hardened" "${libraryArguments[@]}"; then
    pass "the library's packages"
  else
    fail "the library's packages (above)"
  fi
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
