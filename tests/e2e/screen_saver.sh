#!/usr/bin/env bash
# The program as a screen saver's display on a virtual X display: drawing into windows made by
# a helper (their own pixels, nothing outside), following their size, a 300x200 preview,
# --root with XSCREENSAVER_WINDOW, SIGTERM and the window's end both ending it with status 0,
# and every bad value answered with status 2 and one line.
# Usage: screen_saver.sh <vantrell binary> <host_window binary> <folder for screenshots>
set -euo pipefail
binary=$(realpath "$1")
host_window=$(realpath "$2")
out=${3:-$(mktemp -d)}
mkdir -p "$out"
here=$(dirname "$(realpath "$0")")

fail() { echo "FAIL: $*"; exit 1; }

if [ -z "${DISPLAY_FOR_SCREEN_SAVER:-}" ]; then
  export DISPLAY_FOR_SCREEN_SAVER=1
  # Its own range of display numbers, so as not to race the other end-to-end runs; no reset,
  # for the program is started again and again.
  exec xvfb-run -a -n 160 -s "-screen 0 1280x800x24 -noreset" bash "$0" "$@"
fi

source "$here/x_helpers.sh"

# A runtime folder of the test's own, as a desktop session has one.
XDG_RUNTIME_DIR=$(mktemp -d)
chmod 0700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

# A window of the helper's, grey, at the top left corner; commands go to it through a pipe.
open_host() {
  coproc HOST { "$host_window" "$1" "$2"; }
  read -r host_id <&"${HOST[0]}"
}
tell_host() {
  echo "$1" >&"${HOST[1]}"
  read -r _ <&"${HOST[0]}"
}
close_host() {
  exec {HOST[1]}>&-
  wait "$HOST_PID" 2>/dev/null || true
}

# Colours of the swarm inside a rectangle of a shot: neither the host's grey nor black.
swarm_pixels() {
  convert "$1" -crop "$2" +repage -fuzz 2% -fill black -opaque "#404040" \
    -fill white +opaque black -format "%[fx:int(mean*w*h)]" info:
}
window_shows_swarm() {
  import -window "$host_id" "$out/$1.png"
  local count
  count=$(swarm_pixels "$out/$1.png" "$2")
  [ "$count" -gt "$3" ] || { echo "FAIL: $4 ($count swarm pixels)"; return 1; }
  echo "ok: $4 ($count swarm pixels)"
}
# The window's own size as the server has it.
host_size() { xwininfo -id "$host_id" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }

# SIGTERM, as the screen saver sends it, ends the program within a second with status 0.
end_with_sigterm() {
  local pid=$1 started status=0
  started=$(date +%s%N)
  kill -TERM "$pid"
  wait "$pid" || status=$?
  local took=$((($(date +%s%N) - started) / 1000000))
  [ "$status" -eq 0 ] || fail "SIGTERM ends with status 0 (got $status)"
  [ "$took" -le 1000 ] || fail "SIGTERM ends within a second (took $took ms)"
  echo "ok: SIGTERM ended it with status 0 in $took ms"
}

# --- Drawing into a window, following its size ---
open_host 640 480
"$binary" --window-id "$host_id" --seed 5 2>"$out/window.err" &
pid=$!
eventually 60 window_shows_swarm shown 640x480+0+0 2000 "the swarm is drawn into the window"
shot "$out/screen.png"
outside=$(swarm_pixels "$out/screen.png" 640x320+640+480)
[ "$outside" -eq 0 ] || fail "nothing is drawn outside the window ($outside pixels)"
echo "ok: nothing is drawn outside the window"
[ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -le 1 ] ||
  fail "no window of its own besides the one inside the host"

tell_host "resize 320 240"
eventually 30 window_shows_swarm smaller 320x240+0+0 500 "after a resize to 320x240 the swarm fills it"
tell_host "resize 1000 700"
# The far corner of the larger window is reached only once the world has taken its new size.
eventually 60 window_shows_swarm larger 360x260+640+440 100 "after a resize to 1000x700 the swarm reaches the new part"
kill -0 "$pid" || fail "the program runs on after the resizes"
end_with_sigterm "$pid"
[ ! -s "$out/window.err" ] || fail "nothing printed to the screen saver's log: $(cat "$out/window.err")"

# --- The window destroyed under it ---
"$binary" --window-id "$host_id" --no-drift 2>"$out/destroyed.err" &
pid=$!
eventually 60 window_shows_swarm before-destroy 1000x700+0+0 500 "drawing without drift"
tell_host destroy
expect_exit "$pid" 10
! grep -qiE "error|abort|segmentation" "$out/destroyed.err" ||
  fail "no X error or crash printed: $(cat "$out/destroyed.err")"
echo "ok: the window's end was printed without errors"
close_host

# --- A 300x200 preview, through --root and XSCREENSAVER_WINDOW ---
open_host 300 200
XSCREENSAVER_WINDOW=$(printf '0x%x' "$host_id") "$binary" -root --steps-per-second 60 \
  2>"$out/preview.err" &
pid=$!
eventually 60 window_shows_swarm preview 300x200+0+0 300 "a 300x200 preview through XSCREENSAVER_WINDOW"
shot "$out/preview-screen.png"
outside=$(swarm_pixels "$out/preview-screen.png" 980x800+300+0)
[ "$outside" -eq 0 ] || fail "nothing of the preview outside it ($outside pixels)"
[ "$(host_size)" = "300x200" ] || fail "the program leaves the host's size alone ($(host_size))"
echo "ok: the preview stays inside its window, which keeps its size"
end_with_sigterm "$pid"
close_host

# --- A swarm larger than the panel's usual 700 agents ---
# The whole swarm is placed before the first frame, so the first shot holds all of it.
open_host 1280 800
swarm_drawn=0
draw_swarm_of() {
  local agents=$1 least=$2
  "$binary" --window-id "$host_id" --no-drift --seed 5 --max-population 10000 \
    --population "$agents" 2>"$out/swarm-$agents.err" &
  local pid=$!
  eventually 60 window_shows_swarm "swarm-$agents" 1280x800+0+0 "$least" "$agents agents drawn"
  swarm_drawn=$(swarm_pixels "$out/swarm-$agents.png" 1280x800+0+0)
  end_with_sigterm "$pid"
  [ ! -s "$out/swarm-$agents.err" ] || fail "$agents agents: $(cat "$out/swarm-$agents.err")"
}
draw_swarm_of 700 1000
# Fourteen times the agents cover far more of the window, though they overlap.
draw_swarm_of 10000 $((3 * swarm_drawn))
close_host

# --- Bad values: status 2, one line ---
expect_refusal() {
  local what=$1 status=0
  shift
  "$@" >"$out/refused.out" 2>"$out/refused.err" || status=$?
  [ "$status" -eq 2 ] || fail "$what ends with status 2 (got $status)"
  [ "$(wc -l <"$out/refused.err")" -eq 1 ] || fail "$what prints one line: $(cat "$out/refused.err")"
  grep -q '^vantrell: ' "$out/refused.err" || fail "$what names the program"
  echo "ok: $what: $(cat "$out/refused.err")"
}
expect_refusal "a window that does not exist" "$binary" --window-id 0x3fffff0
expect_refusal "XSCREENSAVER_WINDOW naming no window" env XSCREENSAVER_WINDOW=0x3fffff0 "$binary" --root
expect_refusal "XSCREENSAVER_WINDOW that is no ID" env XSCREENSAVER_WINDOW=screen "$binary" --root
expect_refusal "XSCREENSAVER_WINDOW with a line break" env XSCREENSAVER_WINDOW=$'12\nab' "$binary" --root
for bad in "--window-id 0" "--window-id 0x" "--window-id -3" "--window-id 12ab" \
           "--window-id 4294967296" "-window-id" "--root --window-id 5" "--root --window 800x600" \
           "--no-drift" "--sound" "--root --steps-per-second 0" "--root --steps-per-second 10001" \
           "--root --rule 19" "--root --population 4" "--root --population 701" \
           "--root --color-mode 13" "--root --trail 4" "--root --settings="; do
  # shellcheck disable=SC2086
  expect_refusal "$bad" "$binary" $bad
done
echo "PASS"
