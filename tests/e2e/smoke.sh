#!/usr/bin/env bash
# Starts the real program on a virtual 1920x1080 X display, drives it with real X input,
# and checks from screenshots that the swarm moves, that drift mode runs it unattended, and
# that "Exit" and Ctrl+Q end it with status 0.
# Usage: smoke.sh <vantrell binary> <folder for screenshots>
set -euo pipefail
binary=$(realpath "$1")
out=${2:-$(mktemp -d)}
mkdir -p "$out"
here=$(dirname "$(realpath "$0")")

if [ -z "${DISPLAY_FOR_SMOKE:-}" ]; then
  export DISPLAY_FOR_SMOKE=1
  # The server must not reset when its last client leaves: an xdotool that left while the
  # program was still starting reset it, and the program could not connect.
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" bash "$0" "$binary" "$out"
fi

source "$here/x_helpers.sh"

"$binary" 2>"$out/stderr.log" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
wait_for_window "$pid"

shot "$out/1-start.png"
open_menu_at 1500 900
choose_menu_item 2           # blank, then "Run"
eventually 20 shot_changes_from "$out/1-start.png" "$out/2-running.png" 2000 "the swarm moves after Run"
sleep 1
eventually 20 shot_changes_from "$out/2-running.png" "$out/3-running-later.png" 2000 "the swarm keeps moving"

# The panel: stop, then Run from its button, a bigger agent size, then a gravitation rule.
open_menu_at 1500 900
choose_menu_item 3           # "Stop"
click_at 38 42               # "Run" button
sleep 1
eventually 20 shot_changes_from "$out/3-running-later.png" "$out/4-run-button.png" 2000 \
  "Run from the panel moves the swarm"
click_at 630 77              # Agent Size slider, right end
xdotool key End
wait_for_region_change 643 66 30 21 "$out/4-run-button.png" 20 "$out/5-agent-size.png" \
  "the Agent Size read-out changed"
click_at 300 471             # "12) Gravitation of One Massive Body"
sleep 1
eventually 20 shot_changes_from "$out/5-agent-size.png" "$out/6-rule-12.png" 20000 \
  "rule 12 redraws the swarm as gravitating lines"

# Gestures on the canvas and a command on all agents, on a stopped swarm spread anew.
click_at 122 42              # "Stop"
click_at 80 94               # "Randomize All": obstacle placing starts again with Shape1
shot "$out/7-before-gestures.png"
modifier_click ctrl 1 1300 300
obstacle_shown() {
  shot "$out/8-obstacle.png"
  expect_pixel "$out/8-obstacle.png" 1350 350 808080 "Ctrl+left shows a grey obstacle at the click"
  expect_pixel "$out/8-obstacle.png" 1470 450 808080 "the obstacle reaches 188 x 170 from 15 px before the click"
  expect_pixel "$out/8-obstacle.png" 1285 350 000000 "the obstacle has a black outline"
}
eventually 20 obstacle_shown
modifier_click shift 2 1600 800
wait_for_region_change 545 653 225 50 "$out/7-before-gestures.png" 20 "$out/9-probe.png" \
  "Shift+middle fills the probe boxes"
eventually 20 expect_text_matching 560 691 '^[0-9]+$' "the probe shows which agent"
eventually 20 expect_text_matching 730 691 '^[0-9.]+$' "the probe shows its speed"
xdotool mousemove 385 662 click 4   # wheel up over the Set Velocity slider: one change
eventually 20 expect_text_matching 418 693 '^1$' "one Set Velocity change makes its counter read 1"

# Drift mode: "On A" hides the panel and the swarm runs on by itself.
expect_panel_shown "$out/9-probe.png" "the panel is shown before drift mode"
click_at 50 184              # " Timers ": "On A"
eventually 20 shot_hides_panel "$out/10-drift-on.png" "drift mode hides the panel"
sleep 1
eventually 20 shot_changes_from "$out/10-drift-on.png" "$out/11-drift-later.png" 2000 \
  "the swarm moves in drift mode"

# "Controls" then "Visible" brings the panel back while drift goes on.
open_menu_at 1500 900
choose_menu_item 8           # blank, Run, Step, Stop, Reset, Clear Screen, Exit, Controls
xdotool key Right            # into the submenu, at "Hidden"
eventually 15 menus_open 2
choose_menu_item 1           # "Visible"
eventually 20 shot_shows_panel "$out/12-panel-back.png" "Controls, Visible brings the panel back"
wait_for_region_change 643 66 30 21 "$out/12-panel-back.png" 15 "$out/13-drift-with-panel.png" \
  "the Size timer changes the Agent Size read-out"

# "On B" switches drift mode off: the panel stays, the timers stop, the swarm runs on.
click_at 50 198              # " Timers ": "On B"
wait_for_region_change 18 150 55 60 "$out/13-drift-with-panel.png" 10 "$out/14-drift-off.png" \
  "the Timers group shows On B"
sleep 4
shot "$out/15-drift-off-later.png"
expect_panel_shown "$out/15-drift-off-later.png" "the panel stays after drift mode is off"
expect_region_same 643 66 30 21 "no timer changes the Agent Size read-out any more" \
  "$out/14-drift-off.png" "$out/15-drift-off-later.png"

# Drift may have left the agents as black lines or tiny: a rule's preset and the largest
# size make them plain to see again.
click_at 80 471              # "2) Adopt Behavior of Agents in Sight"
click_at 630 77              # Agent Size slider, right end
xdotool key End
sleep 0.5
shot "$out/16-drift-off-big.png"
sleep 1
eventually 20 shot_changes_from "$out/16-drift-off-big.png" "$out/17-drift-off-big-later.png" 2000 \
  "the swarm runs on"

open_menu_at 1500 900
choose_menu_item 7           # blank, Run, Step, Stop, Reset, Clear Screen, Exit
expect_exit "$pid" 15

# Started again and given the keyboard focus (the window manager's part), Ctrl+Q ends it
# the same way.
"$binary" 2>>"$out/stderr.log" &
pid=$!
wait_for_window "$pid"
xdotool windowfocus --sync "$(window_of "$pid")"
xdotool key ctrl+q
expect_exit "$pid" 15
trap - EXIT
echo "smoke test passed; screenshots in $out"
