#!/usr/bin/env bash
# The program under a real X11 window manager (Xvfb with Openbox on a display of its own), driven
# as a user drives it: the main window's outer size and place once framed; a reference window
# opened from the help button's menu has no task-bar entry, is no transient of the main window,
# vanishes while the main window is minimised and comes back, in the state it had, when it is
# restored; the three reference windows come back in the stacking order they had, under the main
# window; the version box and the error box can be neither minimised nor maximised; closing the
# main window ends the program with exit status 0; at a scale factor of 2 the outer size and
# place are doubled exactly. Then Kelvaro Networks,
# when it is given with kelvaro-cli (see the end).
#   window_manager_check.sh PROGRAM [NETWORKS_PROGRAM CLI_PROGRAM]
set -euo pipefail

program=$1
networks=${2:-}
cli=${3:-}
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Says what failed, with what the X server, the window manager and the program printed.
fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; } >&2
  done
  exit 1
}

# Runs the command until it succeeds, for up to thirty seconds (a loaded machine starts the X
# server and the window manager slowly).
wait_for() {
  local what=$1
  shift
  for _ in $(seq 300); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  fail "timed out waiting for: $what"
}

# Xvfb picks a free display itself and writes its number once it takes connections. Servers
# started at the same moment by other programs can race it for a number, and it may then write
# one it does not hold: such a start is tried again, up to three times in all.
start_x_server() {
  local attempt
  for attempt in 1 2 3; do
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$work/display" \
      2>"$work/xvfb.log" &
    pids+=($!)
    wait_for "the X server" test -s "$work/display"
    export DISPLAY=":$(cat "$work/display")"
    for _ in $(seq 50); do
      xprop -root >/dev/null 2>&1 && return 0
      sleep 0.1
    done
    echo "the X server on $DISPLAY does not answer (start $attempt of 3)" >>"$work/attempts.log"
    kill "${pids[-1]}" 2>/dev/null || true
  done
  fail "no X server answers"
}
start_x_server
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for "the window manager" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'

QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$program" >"$work/program.log" 2>&1 &
program_pid=$!

# The client window of a title and class, from the window tree.
client() { xwininfo -root -tree | awk -v title="\"$1\": (\"kelvaro\"" 'index($0, title) && !found { print $1; found = 1 }'; }
viewable() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }
unmapped() { xwininfo -id "$1" | grep -q 'Map State: IsUnMapped'; }
net_state() { xprop -id "$1" _NET_WM_STATE; }
wm_state() { xprop -id "$1" WM_STATE | awk '/window state:/ { print $3 }'; }
has_state() { net_state "$1" | grep -q "$2"; }
iconic() { [ "$(wm_state "$1")" = Iconic ]; }
withdrawn() { [ -z "$(wm_state "$1")" ]; }
active() { xprop -root _NET_ACTIVE_WINDOW | grep -q "$(printf '0x%x' "$1")"; }
absolute() { xwininfo -id "$1" | awk -v key="$2" '$0 ~ key { print $NF }'; }

wait_for "the main window" sh -c "xwininfo -root -tree | grep -q '\"Kelvaro\": (\"kelvaro\"'"
main=$(client Kelvaro)
wait_for "the main window's frame" sh -c "xprop -id $main _NET_FRAME_EXTENTS | grep -q ="
wait_for "the main window on the screen" viewable "$main"

# Outer size 364 x 292 and the frame's top-left corner at 224, 117 (the client area settles once
# the program has seen its frame).
read -r left right top bottom < <(xprop -id "$main" _NET_FRAME_EXTENTS | tr -d ',' | awk '{ print $3, $4, $5, $6 }')
outer_size() {
  [ $(($(absolute "$main" Width) + left + right)) -eq 364 ] &&
    [ $(($(absolute "$main" Height) + top + bottom)) -eq 292 ]
}
wait_for "outer size 364 x 292 (frame $left $right $top $bottom)" outer_size
x=$(absolute "$main" 'Absolute upper-left X')
y=$(absolute "$main" 'Absolute upper-left Y')
[ $((x - left)) -eq 224 ] && [ $((y - top)) -eq 117 ] ||
  fail "frame at $((x - left)), $((y - top)), not 224, 117"

# A right click on the help button (184, 24, 81 x 20 in the top band) opens the menu; R chooses
# "Reference of Resistor" by its access key.
# Qt's own windows, the menu and a hint, carry the program's name as their title; a hint's type
# says so.
popups() {
  local id
  for id in $(xwininfo -root -tree | awk '/"kelvaro": \("kelvaro"/ { print $1 }'); do
    if viewable "$id"; then echo "$id $(xprop -id "$id" _NET_WM_WINDOW_TYPE)"; fi
  done
}
menu_open() { popups | grep -vq _NET_WM_WINDOW_TYPE_TOOLTIP; }
hint_shown() { popups | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP; }
# The pointer comes to the button as a user's does, then clicks; without a move since the last
# menu closed, Qt 6.4 on Xvfb opens no menu for the press, and on a loaded machine a press that
# comes before the window has seen the pointer arrive is lost too. Like a user, it clicks again
# when no menu opens, for up to thirty seconds.
open_menu() {
  for _ in $(seq 10); do
    menu_open && return 0
    xdotool mousemove $((x + 220)) $((y + 30)) sleep 0.2 mousemove $((x + 224)) $((y + 34)) click 3
    for _ in $(seq 30); do
      menu_open && return 0
      sleep 0.1
    done
  done
  fail "timed out waiting for: the popup menu"
}
open_menu
xdotool key r
wait_for "the reference window" sh -c "xwininfo -root -tree | grep -q '\"Reference\": (\"kelvaro\"'"
reference=$(client Reference)
wait_for "the reference window on the screen" viewable "$reference"
has_state "$reference" _NET_WM_STATE_SKIP_TASKBAR || fail "reference window has a task-bar entry: $(net_state "$reference")"
has_state "$main" _NET_WM_STATE_SKIP_TASKBAR && fail "the main window has no task-bar entry"
if xprop -id "$reference" WM_TRANSIENT_FOR | grep -q 'window id'; then
  fail "the reference window is a transient window"
fi
# The main window may lie in front of it.
xdotool windowactivate "$main"
wait_for "the main window in front" sh -c "xprop -root _NET_CLIENT_LIST_STACKING | awk '{ print \$NF }' | grep -qi $(printf '0x%x' "$main")"

# Minimised, the main window takes the reference window with it; restored, it brings it back.
xdotool windowminimize "$main"
wait_for "the main window minimised" iconic "$main"
has_state "$main" _NET_WM_STATE_HIDDEN || fail "minimised main window not hidden: $(net_state "$main")"
wait_for "the reference window gone with the main window" unmapped "$reference"
xdotool windowactivate "$main"
wait_for "the main window restored" viewable "$main"
wait_for "the reference window back" viewable "$reference"
has_state "$reference" _NET_WM_STATE_SKIP_TASKBAR || fail "reference window back with a task-bar entry"
wait_for "the restored main window active" active "$main"

# The other two reference windows, opened from the menu by the arrow keys (the second and third
# items); each comes up active.
open_item() {
  xdotool windowactivate "$main"
  wait_for "the main window active" active "$main"
  open_menu
  xdotool key --repeat "$1" Down
  xdotool key Return
}
references() { xwininfo -root -tree | awk '/"Reference": \("kelvaro"/ { print $1 }' | sort; }
newest_reference() { comm -13 <(printf '%s\n' "$1" | sort) <(references); }
before=$(references)
open_item 2
wait_for "the second reference window" sh -c "[ \$(xwininfo -root -tree | grep -c '\"Reference\": (\"kelvaro\"') -eq 2 ]"
values=$(newest_reference "$before")
before=$(references)
open_item 3
wait_for "the guide window" sh -c "[ \$(xwininfo -root -tree | grep -c '\"Reference\": (\"kelvaro\"') -eq 3 ]"
guide=$(newest_reference "$before")
for window in "$values" "$guide"; do wait_for "reference window $window on the screen" viewable "$window"; done

# Stacked guide, first, second (each clicked in turn), the main window in front: minimised and
# restored, the reference windows come back in that order and the main window, active, over them.
stacking() {
  xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | tr ' ' '\n' | grep '^0x' |
    while read -r id; do
      case $((id)) in
        $((main))) echo main ;; $((reference))) echo first ;; $((values))) echo second ;;
        $((guide))) echo guide ;;
      esac
    done | tr '\n' ' '
}
for window in "$guide" "$reference" "$values"; do
  xdotool windowactivate "$window"
  wait_for "window $window active" active "$window"
done
xdotool windowactivate "$main"
wait_for "the main window active" active "$main"
expected="guide first second main "
[ "$(stacking)" = "$expected" ] || fail "stacking before minimising: $(stacking)"
xdotool windowminimize "$main"
wait_for "the main window minimised" iconic "$main"
for window in "$reference" "$values" "$guide"; do
  wait_for "reference window $window gone with the main window" unmapped "$window"
done
xdotool windowactivate "$main"
wait_for "the main window restored" viewable "$main"
for window in "$reference" "$values" "$guide"; do
  wait_for "reference window $window back" viewable "$window"
done
wait_for "the restored main window active" active "$main"
stacking_is() { [ "$(stacking)" = "$1" ]; }
wait_for "stacking $expected after restoring (now $(stacking))" stacking_is "$expected"

# A reference window the user minimised comes back minimised.
xdotool windowminimize "$reference"
wait_for "the reference window minimised" iconic "$reference"
xdotool windowminimize "$main"
wait_for "the main window minimised again" iconic "$main"
wait_for "the minimised reference window gone with the main window" withdrawn "$reference"
xdotool windowactivate "$main"
wait_for "the main window restored again" viewable "$main"
wait_for "the reference window back, still minimised" iconic "$reference"
unmapped "$reference" || fail "the minimised reference window was shown"

# The version box (the fifth item) and the error box (4.7K calculated) come up active, framed
# with a close button only: the window manager allows them neither minimising nor maximising.
# Esc closes the one, Enter the other.
modal_box() {
  local id
  for id in $(xwininfo -root -tree | awk '/\("kelvaro" "kelvaro"\)/ { print $1 }'); do
    if viewable "$id" && has_state "$id" _NET_WM_STATE_MODAL; then echo "$id"; fi
  done
}
box_shown() { [ -n "$(modal_box)" ]; }
box_gone() { [ -z "$(modal_box)" ]; }
check_box() {
  wait_for "the $1 on the screen" box_shown
  local box actions
  box=$(modal_box)
  wait_for "the $1 active" active "$box"
  actions=$(xprop -id "$box" _NET_WM_ALLOWED_ACTIONS)
  if grep -Eq '_NET_WM_ACTION_(MINIMIZE|MAXIMIZE_HORZ|MAXIMIZE_VERT)' <<< "$actions"; then
    fail "the $1 can be minimised or maximised: $actions"
  fi
  xdotool key "$2"
  wait_for "the $1 closed" box_gone
}
open_item 5
check_box "version box" Escape
xdotool windowactivate "$main"
wait_for "the main window active" active "$main"
xdotool mousemove $((x + 100)) $((y + 12)) click --repeat 3 1
xdotool type 4.7K
xdotool mousemove $((x + 160)) $((y + 34)) click 1
check_box "error box" Return

# Alt+F4 on the main window ends the program, the reference window with it.
xdotool windowactivate "$main"
wait_for "the main window active" active "$main"
xdotool key alt+F4
for _ in $(seq 100); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$program_pid" 2>/dev/null; then
  kill "$program_pid"
  fail "the program did not end when its main window was closed"
fi
status=0
wait "$program_pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/program.log")"

# At a scale factor of 2 the outer size and place are the figures doubled exactly, in device
# pixels, whatever the frame's widths: 728 x 584 at 448, 234.
QT_SCALE_FACTOR=2 QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$program" >"$work/scaled.log" 2>&1 &
scaled_pid=$!
pids+=("$scaled_pid")
wait_for "the main window at a scale factor of 2" sh -c "xwininfo -root -tree | grep -q '\"Kelvaro\": (\"kelvaro\"'"
main=$(client Kelvaro)
wait_for "its frame" sh -c "xprop -id $main _NET_FRAME_EXTENTS | grep -q ="
read -r left right top bottom < <(xprop -id "$main" _NET_FRAME_EXTENTS | tr -d ',' | awk '{ print $3, $4, $5, $6 }')
outer_place() {
  [ $(($(absolute "$main" Width) + left + right)) -eq 728 ] &&
    [ $(($(absolute "$main" Height) + top + bottom)) -eq 584 ] &&
    [ $(($(absolute "$main" 'Absolute upper-left X') - left)) -eq 448 ] &&
    [ $(($(absolute "$main" 'Absolute upper-left Y') - top)) -eq 234 ]
}
wait_for "outer size 728 x 584 at 448, 234 at a scale factor of 2 (frame $left $right $top $bottom)" outer_place
kill "$scaled_pid"
wait "$scaled_pid" 2>/dev/null || true

# Kelvaro Networks: 4k7 typed and Enter show the command's rows (Alt+S, Ctrl+A and Ctrl+C copy
# them, read back with xclip); while an E192 three-part whole-window search runs, a click on a row
# selects it at once (Ctrl+C copies a row of the results still shown, and the search's thread,
# named kelvaro-search, is still there); Esc stops the search (its thread ends) and the window
# searches again; Alt+F4 ends the program with status 0.
if [ -n "$networks" ]; then
  export XDG_CONFIG_HOME="$work/config"
  QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$networks" >"$work/networks.log" 2>&1 &
  networks_pid=$!
  pids+=("$networks_pid")
  networks_window() { xwininfo -root -tree | awk '/"Kelvaro Networks": \("kelvaro-networks"/ && !found { print $1; found = 1 }'; }
  wait_for "the Networks window" sh -c "xwininfo -root -tree | grep -q '\"Kelvaro Networks\": (\"kelvaro-networks\"'"
  window=$(networks_window)
  wait_for "the Networks window on the screen" viewable "$window"
  xdotool windowactivate --sync "$window"
  wait_for "the Networks window active" active "$window"

  clipboard() { xclip -o -selection clipboard 2>/dev/null; }
  # Copies every row shown and compares them with the lines in $expected.
  rows_shown() { xdotool key alt+s ctrl+a ctrl+c && [ "$(clipboard)" = "$expected" ]; }
  xdotool type --delay 20 4k7
  xdotool key Return
  expected=$("$cli" find -- 4k7)
  wait_for "the rows of kelvaro-cli find -- 4k7" rows_shown
  searches() { cat /proc/"$networks_pid"/task/*/comm 2>/dev/null | grep -cx kelvaro-search || true; }
  [ "$(searches)" -eq 0 ] || fail "a search thread is left after the search ended"

  # Every network of three E192 parts within 5 % of 4k7: the tolerance, the series (typed), the
  # resistors and the limit 0 chosen by their access keys.
  xdotool key alt+t
  xdotool type 5
  xdotool key alt+p ctrl+a
  xdotool type E192
  xdotool key alt+i Home Down Down alt+l ctrl+a
  xdotool type 0
  xdotool key Return
  sleep 1
  # A click in the lower part of the results, then Ctrl+C: one row with its heading.
  wx=$(absolute "$window" 'Absolute upper-left X')
  wy=$(absolute "$window" 'Absolute upper-left Y')
  ww=$(absolute "$window" Width)
  wh=$(absolute "$window" Height)
  xdotool mousemove $((wx + ww / 2)) $((wy + wh - wh / 8)) click 1
  clicked_row() {
    xdotool key ctrl+c
    local copied
    copied=$(clipboard)
    [ "$(wc -l <<< "$copied")" = 2 ] && [ "$(head -n 1 <<< "$copied")" = "$(head -n 1 <<< "$expected")" ] &&
      grep -qxF "$(tail -n 1 <<< "$copied")" <<< "$expected"
  }
  wait_for "the clicked row of the results shown while the search runs" clicked_row
  [ "$(searches)" -eq 1 ] || fail "the search ended before the click was answered"
  xdotool key Escape
  no_search() { [ "$(searches)" -eq 0 ]; }
  wait_for "the stopped search's thread to end" no_search

  # Searching again: 100 ohms, the nearest 20 two-part E24 networks.
  xdotool key alt+a ctrl+a
  xdotool type 100
  xdotool key alt+t ctrl+a BackSpace alt+p ctrl+a
  xdotool type E24
  xdotool key alt+i Home Down alt+l ctrl+a
  xdotool type 20
  xdotool key Return
  expected=$("$cli" find -- 100)
  wait_for "the rows of kelvaro-cli find -- 100" rows_shown

  xdotool key alt+F4
  for _ in $(seq 100); do
    kill -0 "$networks_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$networks_pid" 2>/dev/null; then
    kill "$networks_pid"
    fail "Kelvaro Networks did not end when its window was closed"
  fi
  status=0
  wait "$networks_pid" || status=$?
  [ "$status" -eq 0 ] || fail "Kelvaro Networks' exit status $status: $(cat "$work/networks.log")"
  [ -s "$XDG_CONFIG_HOME/kelvaro/kelvaro-networks.conf" ] || fail "Kelvaro Networks kept no settings"
fi
echo "window manager check passed"
