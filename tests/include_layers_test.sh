#!/usr/bin/env bash
# Which part of the tree may include which. Every engine header is included by its family's
# folder ("search/network.h"), so an #include line names the family it reaches into:
#   engine/arithmetic   nothing of the others
#   engine/notation     arithmetic
#   engine/grid         arithmetic, notation
#   engine/search       arithmetic, notation
#   engine/listing      arithmetic, notation, search
#   cli                 the engine and its own headers, nothing of the windows
#   ui, resources       the engine (the window's families) and their own, nothing of cli
#   ui/networks         the same with the searches' families in place of the grid's
#   library             the engine and its own headers (the face's sources)
#   include/kelvaro     no header of the tree: the public headers include each other as
#                       <kelvaro/...>, so that they stand alone once installed
#   python              its own headers only: the module is built on the public headers
# An include of a header of this tree that follows none of these rules is reported with its line.
# Usage: include_layers_test.sh SOURCE_DIR
set -euo pipefail
root=${1:?usage: include_layers_test.sh SOURCE_DIR}
cd "$root"

declare -A allowed=(
  [arithmetic]="arithmetic"
  [notation]="arithmetic notation"
  [grid]="arithmetic notation grid"
  [search]="arithmetic notation search"
  [listing]="arithmetic notation search listing"
  [cli]="arithmetic notation grid search listing"
  [library]="arithmetic notation grid search listing"
  [ui]="arithmetic notation grid"
  [networks]="arithmetic notation search listing"
)

# Headers a flat include may name, by the part of the tree that owns them.
flat_headers() { find "$@" -name '*.h' -printf '%f\n' 2>/dev/null | sort -u; }
mapfile -t cli_headers < <(flat_headers cli)
mapfile -t window_headers < <(flat_headers ui resources)

failures=0
fail() {
  echo "$1: $2"
  failures=$((failures + 1))
}
contains() {
  local word=$1
  shift
  local item
  for item in "$@"; do [[ $item == "$word" ]] && return 0; done
  return 1
}

check_file() {
  local file=$1 part=$2
  local number=0 line target family
  while IFS= read -r line; do
    number=$((number + 1))
    [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
    target=${BASH_REMATCH[1]}
    if [[ $part == public ]]; then
      fail "$file:$number" "a public header includes a header of the tree: $target"
      continue
    fi
    if [[ $part == python ]]; then
      [[ $target != */* && -f python/$target ]] ||
        fail "$file:$number" "the module includes a header of the tree: $target"
      continue
    fi
    if [[ $target == */* ]]; then
      family=${target%%/*}
      if [[ -d engine/$family ]]; then
        contains "$family" ${allowed[$part]} ||
          fail "$file:$number" "$part may not include $target"
      fi
      continue
    fi
    case $part in
      arithmetic | notation | grid | search | listing)
        # An engine file names every header of the engine by its folder.
        fail "$file:$number" "an engine include names its family: $target" ;;
      cli)
        contains "$target" "${window_headers[@]}" && ! contains "$target" "${cli_headers[@]}" &&
          fail "$file:$number" "cli may not include the window's $target" ;;
      ui | networks)
        contains "$target" "${cli_headers[@]}" && ! contains "$target" "${window_headers[@]}" &&
          fail "$file:$number" "the windows may not include the command line's $target" ;;
    esac
  done <"$file"
}

while IFS= read -r file; do
  case $file in
    engine/*/*) check_file "$file" "$(cut -d/ -f2 <<<"$file")" ;;
    engine/*) fail "$file" "an engine source outside the families' folders" ;;
    cli/*) check_file "$file" cli ;;
    ui/networks/*) check_file "$file" networks ;;
    ui/* | resources/*) check_file "$file" ui ;;
    library/*) check_file "$file" library ;;
    include/*) check_file "$file" public ;;
    python/*) check_file "$file" python ;;
  esac
done < <(find engine cli ui resources library include python -name '*.h' -o -name '*.cpp' 2>/dev/null | sort)

if ((failures > 0)); then
  echo "include layers: $failures include(s) break the rules"
  exit 1
fi
echo "include layers: every include of engine, cli, ui, resources, library, include and python follows the rules"
