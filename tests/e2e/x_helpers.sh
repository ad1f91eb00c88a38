# Shell helpers for driving the program through real X input and judging screenshots.

# Waits for the program in $1 to show its window: a minute at most, for a busy machine may take
# many seconds to start it (loading the SoundFont among them).
wait_for_window() {
  local pid=$1 deadline=$((SECONDS + 60))
  until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "program exited before showing a window"; exit 1; }
    [ "$SECONDS" -lt "$deadline" ] || { echo "no window appeared within a minute"; exit 1; }
    sleep 0.1
  done
  sleep 1.5  # let the first frames arrive
}

shot() { import -window root "$1"; }

# Runs a check again and again until it passes, for at most `seconds`: a busy machine may hold
# the program back for a while, so a check never trusts a fixed pause. The check runs in a
# subshell (a failing check exits); when time is up, its last failure ends the test.
eventually() {
  local seconds=$1 deadline output
  shift
  deadline=$((SECONDS + seconds))
  while :; do
    if output=$( ("$@") 2>&1); then
      echo "$output"
      return 0
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "$output (still so after $seconds s)"
      exit 1
    fi
    sleep 0.2
  done
}

# The first window the program in $1 shows. xdotool's whole answer is taken into a variable and
# cut there, so that no reader ends the pipeline before xdotool is done.
window_of() {
  local windows
  windows=$(xdotool search --onlyvisible --pid "$1")
  echo "${windows%%$'\n'*}"
}

# Windows the program in $pid shows: its own, and one for each menu level open.
windows_shown() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
menus_open() {
  [ "$(windows_shown)" -gt "$1" ] || { echo "FAIL: fewer than $1 menu level(s) open"; return 1; }
  echo "ok: $1 menu level(s) open"
}

# Number of pixels that differ between two screenshots (compare writes a million or more in
# exponent form).
pixels_changed() {
  compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1 | awk '{ printf "%d\n", $1 }' || true
}

expect_change() {
  local changed
  changed=$(pixels_changed "$1" "$2")
  if [ "${changed%.*}" -lt "$3" ]; then
    echo "FAIL: $4 ($changed pixels changed between $(basename "$1") and $(basename "$2"))"
    exit 1
  fi
  echo "ok: $4 ($changed pixels changed)"
}

open_menu_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool click 3
  eventually 15 menus_open 1
}

# Moves down the open menu n items and chooses that item.
choose_menu_item() {
  for _ in $(seq 1 "$1"); do xdotool key Down; sleep 0.05; done
  xdotool key Return
  sleep 0.3
}

expect_exit() {
  local pid=$1 seconds=$2
  for _ in $(seq 1 $((seconds * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      local status=0
      wait "$pid" || status=$?
      [ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; exit 1; }
      echo "ok: the program ended with status 0"
      return 0
    fi
    sleep 0.1
  done
  echo "FAIL: the program did not end within $seconds s"
  exit 1
}

click_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool click 1
  sleep 0.3
}

# Takes a fresh shot and compares it with a reference one; with `eventually`, waits for the
# change to show.
shot_changes_from() {
  local reference=$1 out=$2 least=$3 what=$4
  shot "$out"
  expect_change "$reference" "$out" "$least" "$what"
}

# At least `least` pixels (10 when not given) changed inside the rectangle w x h at (x, y)
# between two shots.
expect_region_change() {
  local geometry="$3x$4+$1+$2" what=$5 least=${8:-10}
  convert "$6" -crop "$geometry" +repage "$6.region.png"
  convert "$7" -crop "$geometry" +repage "$7.region.png"
  expect_change "$6.region.png" "$7.region.png" "$least" "$what"
}

# Clicks button n at (x, y) while the key (ctrl, shift, alt) is held.
modifier_click() {
  xdotool mousemove "$3" "$4"
  sleep 0.2
  xdotool keydown "$1" click "$2" keyup "$1"
  sleep 0.5
}

# The colour of one pixel of a screenshot, as six hex digits.
expect_pixel() {
  local shot=$1 x=$2 y=$3 want=$4 what=$5 got
  got=$(convert "$shot" -format "%[hex:p{$x,$y}]" info: | cut -c1-6)
  if [ "${got^^}" != "${want^^}" ]; then
    echo "FAIL: $what (pixel $x,$y is $got, not $want)"
    exit 1
  fi
  echo "ok: $what"
}

# The text of the edit box at (x, y), read as the user would copy it.
text_of_edit() {
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool click 1 key ctrl+a key ctrl+c
  sleep 0.3
  xclip -o -selection clipboard 2>/dev/null || true
}

expect_text_matching() {
  local text
  text=$(text_of_edit "$1" "$2")
  if ! [[ $text =~ $3 ]]; then
    echo "FAIL: $4 (the box reads '$text')"
    exit 1
  fi
  echo "ok: $4 ('$text')"
}

# Takes shots for at most `seconds` until the rectangle w x h at (x, y) differs in any pixel
# from the one in the reference shot; the last shot is left in `out`.
wait_for_region_change() {
  local x=$1 y=$2 w=$3 h=$4 reference=$5 seconds=$6 out=$7 what=$8
  eventually "$seconds" shot_region_changes "$x" "$y" "$w" "$h" "$what" "$reference" "$out" 1
}
shot_region_changes() {
  shot "$7"
  expect_region_change "$@"
}

# Fails when the rectangle w x h at (x, y) differs between two shots.
expect_region_same() {
  local geometry="$3x$4+$1+$2" what=$5 changed
  convert "$6" -crop "$geometry" +repage "$6.region.png"
  convert "$7" -crop "$geometry" +repage "$7.region.png"
  changed=$(pixels_changed "$6.region.png" "$7.region.png")
  if [ "${changed%.*}" -ne 0 ]; then
    echo "FAIL: $what ($changed pixels changed)"
    exit 1
  fi
  echo "ok: $what"
}

# Number of pixels of this colour in a shot, give or take a shade.
pixels_of_colour() {
  convert "$1" -fuzz 1% -fill black +opaque "$2" -fill white -opaque "$2" \
    -format "%[fx:int(mean*w*h)]" info:
}

# The control panel's own dark grey fills much of its area while it is shown.
panel_grey="#373635"
expect_panel_shown() {
  local count
  count=$(pixels_of_colour "$1" "$panel_grey")
  [ "$count" -gt 50000 ] || { echo "FAIL: $2 ($count panel pixels)"; exit 1; }
  echo "ok: $2 ($count panel pixels)"
}
shot_shows_panel() {
  shot "$1"
  expect_panel_shown "$@"
}
shot_hides_panel() {
  shot "$1"
  expect_panel_hidden "$@"
}
expect_panel_hidden() {
  local count
  count=$(pixels_of_colour "$1" "$panel_grey")
  [ "$count" -lt 1000 ] || { echo "FAIL: $2 ($count panel pixels)"; exit 1; }
  echo "ok: $2 ($count panel pixels)"
}

# Takes shots until two in a row are the same, leaving the last in $1: the window has drawn
# everything it draws by itself, however long a busy machine took to draw it.
shot_once_still() {
  shot "$1"
  eventually 30 shot_same_as_last "$1"
}
shot_same_as_last() {
  mv "$1" "$1.before.png"
  shot_same_as "$1.before.png" "$1" "the window has drawn its frame"
}

# Takes a fresh shot and fails unless it equals the reference shot in every pixel.
shot_same_as() {
  local reference=$1 out=$2 what=$3 changed
  shot "$out"
  changed=$(pixels_changed "$reference" "$out")
  [ "${changed%.*}" -eq 0 ] || { echo "FAIL: $what ($changed pixels differ)"; exit 1; }
  echo "ok: $what"
}
