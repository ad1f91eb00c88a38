#!/usr/bin/env bash
# Starts a headless Wayland compositor with a 1920x1080 output and the real program on Qt's
# wayland platform, and checks from the compositor's screenshots that the window is full
# screen: the canvas covers the whole output, over the compositor's own top panel and down to
# the bottom rows. Then SIGTERM ends the program through its own close path, with status 0.
# Skipped (status 77) only where the compositor cannot start.
# Usage: wayland_test.sh <vantrell binary> <folder for screenshots and logs>
set -euo pipefail
binary=$(realpath "$1")
out=${2:-$(mktemp -d)}
mkdir -p "$out"
out=$(realpath "$out")
here=$(dirname "$(realpath "$0")")
source "$here/../e2e/x_helpers.sh"  # eventually, expect_exit, the panel's colour

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

# The compositor's own runtime folder and socket, apart from any session's.
runtime=$(mktemp -d)
chmod 0700 "$runtime"
socket=vantrell-test-$$
weston_pid=""
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket
unset DISPLAY WAYLAND_SOCKET

command -v weston >/dev/null || skip "weston is not installed"
# --debug lets the screenshot client in; --no-config keeps a user's weston.ini out.
weston --backend=headless-backend.so --use-pixman --width=1920 --height=1080 \
  --socket="$socket" --idle-time=0 --no-config --debug >"$out/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 1 600); do  # up to a minute on a busy machine
  [ -S "$runtime/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.1
done
if ! [ -S "$runtime/$socket" ] || ! kill -0 "$weston_pid" 2>/dev/null; then
  tail -5 "$out/weston.log"
  skip "weston could not start here"
fi
echo "ok: weston listens on $socket"

# One screenshot of the whole output, as the compositor composes it.
screenshot() {
  local dir
  dir=$(mktemp -d "$out/shot.XXXX")
  (cd "$dir" && weston-screenshooter >/dev/null 2>&1) || { rm -rf "$dir"; return 1; }
  mv "$dir"/*.png "$1"
  rm -rf "$dir"
}

# The share of pixels in the rectangle w x h at (x, y) that are not black, as a percentage.
percent_not_black() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -fill white +opaque black \
    -format "%[fx:int(mean*100)]" info:
}

# A seeded start swarm: the checks below look for agents in particular rows.
QT_QPA_PLATFORM=wayland "$binary" --seed 1 >"$out/program.log" 2>&1 &
pid=$!

first_frame_shown() {
  kill -0 "$pid" 2>/dev/null || { echo "FAIL: the program ended"; exit 1; }
  screenshot "$out/1-first-frame.png" || { echo "no screenshot yet"; return 1; }
  expect_panel_shown "$out/1-first-frame.png" "the control panel is shown"
}
eventually 60 first_frame_shown
shot=$out/1-first-frame.png
[ "$(identify -format '%wx%h' "$shot")" = "1920x1080" ] || fail "the output is not 1920x1080"

expect_mostly_canvas() {
  local share
  share=$(percent_not_black "$shot" "$@")
  [ "$share" -le 25 ] || fail "$5 ($share% of it is not black)"
  echo "ok: $5 ($share% agents)"
}
# Right of the control panel: where the compositor's panel, clock and background would show.
expect_mostly_canvas 800 0 1120 32 "the top rows are the black canvas, not the compositor's panel"
expect_mostly_canvas 0 1026 1920 54 "the bottom rows are the black canvas"
expect_mostly_canvas 800 0 1120 1080 "the canvas covers the output right of the panel"
[ "$(percent_not_black "$shot" 0 1026 1920 54)" -gt 0 ] || fail "no agent in the bottom rows"
echo "ok: agents are drawn down to the bottom rows"

# The panel floats at (8, 8) of a canvas that starts at the output's top-left corner.
panel_corner() {
  convert "$shot" -crop 40x40+0+0 +repage -fuzz 1% -fill white -opaque "$panel_grey" \
    -fill black +opaque white -trim -format "%X,%Y" info: | tr -d '+'
}
[ "$(panel_corner)" = "8,8" ] || fail "the panel starts at $(panel_corner), not 8,8"
[ "$(percent_not_black "$shot" 0 0 1920 8)" -le 25 ] || fail "the rows above the panel are not the canvas"
echo "ok: the panel floats at (8, 8) on the canvas"

kill -TERM "$pid"
expect_exit "$pid" 30
pid=""

# A screen saver's window exists only on X11: --root and --window-id say so and end.
for option in "--root" "--window-id 0x400001" "-root"; do
  status=0
  # shellcheck disable=SC2086
  QT_QPA_PLATFORM=wayland "$binary" $option >/dev/null 2>"$out/screen-saver.err" || status=$?
  [ "$status" -eq 2 ] || fail "$option under Wayland ends with status 2 (got $status)"
  [ "$(wc -l <"$out/screen-saver.err")" -eq 1 ] && grep -q "Wayland" "$out/screen-saver.err" ||
    fail "$option under Wayland says why in one line: $(cat "$out/screen-saver.err")"
done
echo "ok: --root and --window-id end with status 2 under Wayland: $(cat "$out/screen-saver.err")"
echo "wayland test passed; screenshots in $out"
