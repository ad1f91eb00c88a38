#!/bin/bash
# vantrell-measure where there is no display at all: it runs, the same seed gives the same
# files byte for byte, the progress bar shows on a terminal only, a mistake is one line and
# status 2 with nothing written, and the binary links no library of the window system.
set -euo pipefail

program="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

without_display() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"
}

run_into() {
  mkdir -p "$work/$1"
  without_display --seed 11 --steps 300 --every 30 --rule 2 --population 200 --size 1280x720 \
    --set sight_radius=80 --out "$work/$1/m.csv" --trajectories "$work/$1/t.csv" \
    2>"$work/$1/stderr"
}

run_into first
run_into second
cmp "$work/first/m.csv" "$work/second/m.csv" || fail "the measures differ between two runs"
cmp "$work/first/t.csv" "$work/second/t.csv" || fail "the trajectories differ between two runs"
[[ $(wc -l <"$work/first/m.csv") -eq 11 ]] || fail "not a header and ten rows of measures"
[[ $(wc -l <"$work/first/t.csv") -eq $((1 + 10 * 200)) ]] || fail "not 200 agents at ten steps"
grep -q '"seed": 11,' "$work/first/m.json" || fail "the summary does not tell the seed"
# Standard error is a file here, not a terminal: no progress bar, nothing at all.
[[ ! -s "$work/first/stderr" ]] || fail "standard error not empty: $(cat "$work/first/stderr")"
# Nothing is left under a temporary name.
[[ $(ls -A "$work/first" | sort | tr '\n' ' ') == "m.csv m.json stderr t.csv " ]] ||
  fail "unexpected files: $(ls -A "$work/first")"

# On a terminal, the progress bar redraws its one line up to the last step. `script` gives the
# run a terminal of its own; its log is written to a file, never read through a pipe.
if command -v script >/dev/null; then
  mkdir "$work/terminal"
  script -qec "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '$program' --seed 11 \
    --steps 50 --out '$work/terminal/m.csv'" "$work/terminal.log" >/dev/null
  grep -q '\] 100.0%  50/50 steps' "$work/terminal.log" || fail "no progress bar on a terminal"
fi

# Standard output takes the measures, and there is no summary.
mkdir "$work/piped"
(cd "$work/piped" && without_display --seed 11 --steps 20 --every 10 --out - >rows.csv)
[[ $(head -n 1 "$work/piped/rows.csv") == step,polarisation,* ]] || fail "no header on standard output"
[[ $(wc -l <"$work/piped/rows.csv") -eq 3 ]] || fail "not two rows on standard output"
[[ $(ls -A "$work/piped") == rows.csv ]] || fail "a file beside the standard output"

# With no seed, the clock's, told in the summary.
mkdir "$work/clock"
without_display --steps 10 --out "$work/clock/m.csv"
grep -qE '"seed": [0-9]+,' "$work/clock/m.json" || fail "the clock's seed is not told"

# A mistake: one line on standard error, status 2, and no file made.
mkdir "$work/refused"
status=0
without_display --steps 10 --out "$work/refused/m.csv" --set no_such_setting=1 \
  2>"$work/refused.stderr" || status=$?
[[ $status -eq 2 ]] || fail "a mistake ended with status $status"
[[ $(wc -l <"$work/refused.stderr") -eq 1 ]] || fail "not one line: $(cat "$work/refused.stderr")"
grep -q '^vantrell-measure: --set takes KEY=VALUE' "$work/refused.stderr" ||
  fail "the line does not say the mistake: $(cat "$work/refused.stderr")"
[[ -z $(ls -A "$work/refused") ]] || fail "a refused run wrote $(ls -A "$work/refused")"

# Linked against no library of the window system.
libraries="$(ldd "$program")"
if grep -Eq 'libQt6(Gui|Widgets|OpenGL|DBus)|libX11|libxcb|libwayland|libGL' <<<"$libraries"; then
  fail "links a window system library: $libraries"
fi
echo "vantrell-measure ran with no display"
