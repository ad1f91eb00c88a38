#!/usr/bin/env bash
# The program as an installation runs it: on an X server with no window manager, started and
# never clicked. Every key comes from the keyboard as a person would press it (no window named,
# no click first): F1 hides and shows the panel, F11 leaves full screen and a second F11 comes
# back to it, and Ctrl+Q ends the program with status 0.
# Usage: kiosk_keys.sh <vantrell binary> <folder for screenshots>
set -euo pipefail
binary=$(realpath "$1")
out=${2:-$(mktemp -d)}
mkdir -p "$out"
here=$(dirname "$(realpath "$0")")

if [ -z "${DISPLAY_FOR_SMOKE:-}" ]; then
  export DISPLAY_FOR_SMOKE=1
  # Its own range of display numbers, apart from the other end-to-end runs started at the same
  # moment; a server that reset when the last client left could refuse the program.
  exec xvfb-run -a -n 180 -s "-screen 0 1920x1080x24 -noreset" bash "$0" "$binary" "$out"
fi

source "$here/x_helpers.sh"

fail() { echo "FAIL: $*"; exit 1; }

# The X server holds the keyboard focus on the program's own window: without a window manager,
# no one but the program can have put it there.
program_has_focus() {
  local window focused
  window=$(window_of "$pid")
  [ -n "$window" ] || { echo "the program shows no window"; return 1; }
  focused=$(xdotool getwindowfocus -f 2>/dev/null || true)
  [ "$focused" = "$window" ] || { echo "the keyboard focus is on '$focused', not on $window"; return 1; }
  echo "ok: the program's window $window has the keyboard focus"
}

# The program's window has the geometry w x h + x + y (a pattern), as the X server has it.
window_geometry_is() {
  local want=$1 what=$2 window info got
  window=$(window_of "$pid")
  [ -n "$window" ] || { echo "FAIL: $what (no window shown)"; return 1; }
  info=$(xwininfo -id "$window")
  got=$(awk -F: '/Width/ { w = $2 } /Height/ { h = $2 } /Absolute upper-left X/ { x = $2 }
                 /Absolute upper-left Y/ { y = $2 } END { gsub(/ /, "", w); gsub(/ /, "", h);
                 gsub(/ /, "", x); gsub(/ /, "", y); print w "x" h "+" x "+" y }' <<<"$info")
  # shellcheck disable=SC2053  # the wanted geometry is a pattern
  [[ $got == $want ]] || { echo "FAIL: $what (the window is $got, not $want)"; return 1; }
  echo "ok: $what ($got)"
}

# Nothing on this display may hand out the focus but the program itself.
if xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; then
  fail "a window manager runs on this display"
fi

"$binary" 2>"$out/stderr.log" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

eventually 60 program_has_focus
eventually 30 window_geometry_is 1920x1080+0+0 "the program starts full screen"
eventually 30 shot_shows_panel "$out/1-start.png" "the panel is shown at start"

# Each key waits for the program to have answered the one before, as a person would, and for
# the focus to be back on the window F11 made anew.
xdotool key F1
eventually 20 shot_hides_panel "$out/2-f1.png" "F1 hides the panel"
xdotool key F1
eventually 20 shot_shows_panel "$out/3-f1-again.png" "a second F1 shows it again"

xdotool key F11
eventually 30 window_geometry_is '1280x720+*' "F11 leaves full screen for a window"
eventually 30 program_has_focus
xdotool key F11
eventually 30 window_geometry_is 1920x1080+0+0 "a second F11 brings full screen back"
eventually 30 program_has_focus

xdotool key ctrl+q
expect_exit "$pid" 15
trap - EXIT
echo "kiosk keys test passed; screenshots in $out"
