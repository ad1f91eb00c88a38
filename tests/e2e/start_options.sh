#!/usr/bin/env bash
# The command line of the real program: mistakes, help and version answered without a display;
# on a virtual 1920x1080 X display, the monitors listed and chosen by name, --drift starting
# unattended, and --seed repeating the first frame exactly.
# Usage: start_options.sh <vantrell binary> <folder for screenshots>
set -euo pipefail
binary=$(realpath "$1")
out=${2:-$(mktemp -d)}
mkdir -p "$out"
here=$(dirname "$(realpath "$0")")

fail() { echo "FAIL: $*"; exit 1; }

# Runs the program with no display at all and checks its status and what it printed.
expect_answer_without_display() {
  local status=$1 stream=$2 pattern=$3 what=$4 got=0
  shift 4
  env -u DISPLAY -u WAYLAND_DISPLAY "$binary" "$@" >"$out/answer.out" 2>"$out/answer.err" || got=$?
  [ "$got" -eq "$status" ] || fail "$what (status $got, not $status)"
  grep -q -- "$pattern" "$out/answer.$stream" || fail "$what (printed: $(cat "$out/answer.$stream"))"
  echo "ok: $what"
}

# Without any display: the answers come before the program asks for one.
if [ -z "${DISPLAY_FOR_SMOKE:-}" ]; then
  expect_answer_without_display 2 err "^vantrell: Unknown option 'bogus'" \
    "--bogus ends with status 2 and says why" --bogus
  [ "$(wc -l <"$out/answer.err")" -eq 1 ] || fail "--bogus prints one line: $(cat "$out/answer.err")"
  [ ! -s "$out/answer.out" ] || fail "--bogus prints nothing on standard output"
  expect_answer_without_display 2 err "not 'soon'" "a malformed seed ends with status 2" --seed soon
  expect_answer_without_display 2 err "Missing value after '--screen'" \
    "a missing value ends with status 2" --screen
  for size in 0x0 abc 40000x600; do
    expect_answer_without_display 2 err "^vantrell: --window takes WIDTHxHEIGHT.*not '$size'" \
      "--window $size ends with status 2 and says why" --window "$size"
    [ "$(wc -l <"$out/answer.err")" -eq 1 ] || fail "--window $size prints one line"
  done
  expect_answer_without_display 0 out "--drift" "--help prints the options" --help
  expect_answer_without_display 0 out "^Vantrell [0-9]" "--version prints the version" --version

  export DISPLAY_FOR_SMOKE=1
  # Its own range of display numbers: xvfb-run -a alone would race the other end-to-end run,
  # started at the same moment, for the same free number. The server must not reset when the
  # last client leaves: this run starts the program again and again, and a start that came
  # while the server reset could not connect.
  exec xvfb-run -a -n 140 -s "-screen 0 1920x1080x24 -noreset" bash "$0" "$binary" "$out"
fi

source "$here/x_helpers.sh"

# --bogus on a display still shows no window: it ends before asking for one.
status=0
"$binary" --bogus 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "--bogus on a display ends with status 2 (got $status)"
echo "ok: --bogus on a display ends with status 2 and no window"

"$binary" --list-screens >"$out/screens.txt"
grep -qE '^[^ ]+ 1920x1080\+0\+0$' "$out/screens.txt" || fail "--list-screens: $(cat "$out/screens.txt")"
read -r screen_name _ <"$out/screens.txt"
echo "ok: --list-screens names the monitor '$screen_name' with its size and position"
status=0
"$binary" --screen no-such-monitor 2>"$out/screen.err" || status=$?
[ "$status" -eq 2 ] || fail "an unknown --screen ends with status 2 (got $status)"
grep -q "the monitors are: $screen_name" "$out/screen.err" || fail "names the monitors: $(cat "$out/screen.err")"
echo "ok: an unknown --screen ends with status 2 and names the monitors"
status=0
"$binary" --no-sound --settings "$out/no-such-settings.ini" 2>"$out/settings.err" || status=$?
[ "$status" -eq 2 ] || fail "an unreadable --settings file ends with status 2 (got $status)"
grep -q '^vantrell: The settings could not be loaded from ".*no-such-settings.ini"' "$out/settings.err" ||
  fail "an unreadable --settings file names the file: $(cat "$out/settings.err")"
echo "ok: an unreadable --settings file ends with status 2 and names the file"

# 192.0.2.1 is set aside for documentation: no machine has it.
status=0
"$binary" --no-sound --osc 192.0.2.1:9000 2>"$out/osc.err" || status=$?
[ "$status" -eq 2 ] || fail "--osc at an address not this machine's ends with status 2 (got $status)"
# The window system may warn on its own lines; the program's answer is one line.
[ "$(grep -c "^vantrell: --osc: cannot listen on 192.0.2.1:9000: [^ ]" "$out/osc.err")" -eq 1 ] &&
  [ "$(grep -c "^vantrell:" "$out/osc.err")" -eq 1 ] ||
  fail "--osc names what it cannot do: $(cat "$out/osc.err")"
echo "ok: --osc at an address not this machine's ends with status 2 and one line"
# It needs no display: it is asked for in scripts and on machines without one.
env -u DISPLAY -u WAYLAND_DISPLAY "$binary" --osc-list >"$out/osc-list.txt"
grep -q "^/vantrell/population  *i|f|-  *5..700 " "$out/osc-list.txt" ||
  fail "--osc-list: $(head -3 "$out/osc-list.txt")"
echo "ok: --osc-list prints the addresses with their ranges, with no display"

end_with_ctrl_q() {
  xdotool windowfocus --sync "$(window_of "$pid")"
  xdotool key ctrl+q
  expect_exit "$pid" 15
}

# Started at log-in straight into drift mode: no panel, the swarm moving, no sound device.
"$binary" --drift --no-sound --screen "$screen_name" 2>"$out/drift.err" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
wait_for_window "$pid"
eventually 20 shot_hides_panel "$out/drift-1.png" "--drift starts with the panel hidden"
sleep 1
eventually 20 shot_changes_from "$out/drift-1.png" "$out/drift-2.png" 2000 \
  "--drift starts with the swarm moving"
end_with_ctrl_q

# The same seed gives the same first frame; another seed another one.
first_frame() {
  "$binary" --no-sound "$@" 2>>"$out/seed.err" &
  pid=$!
  wait_for_window "$pid"
}
first_frame --seed 42
shot_once_still "$out/seed-42-a.png"
end_with_ctrl_q
first_frame --seed 42
eventually 20 shot_same_as "$out/seed-42-a.png" "$out/seed-42-b.png" "the same seed gives the same first frame"
end_with_ctrl_q
first_frame --seed 43
eventually 20 shot_changes_from "$out/seed-42-a.png" "$out/seed-43.png" 2000 \
  "another seed gives another first frame"
end_with_ctrl_q
trap - EXIT
echo "start options test passed; screenshots in $out"
