#!/usr/bin/env bash
# CPU the program takes as a screen saver's display over 20 s, drawing 700 agents under rule 2
# into a 1920x1080 window on a virtual X display: at 60 and 120 steps a second and unpaced.
# The X server's own share (it puts the frames on its screen) is shown apart. Each pace is run
# three times (ROUNDS=n for another number) and the middle run is shown.
# Usage: bench/screen_saver_cpu.sh [build folder]   (after building vantrell and host_window)
set -euo pipefail
build=$(realpath "${1:-build}")
if [ -z "${BENCH_DISPLAY:-}" ]; then
  export BENCH_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" bash "$0" "$build"
fi
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 0700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

measured=20
settle=3
ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# The server of this display, not another one running on the machine.
server_pid=$(pgrep -n -f "^Xvfb ${DISPLAY}( |\$)" || true)
server_ticks() { if [ -n "$server_pid" ]; then cpu_ticks "$server_pid"; else echo 0; fi; }

coproc HOST { "$build/tests/host_window" 1920 1080; }
read -r host_id <&"${HOST[0]}"

# One run of `measured` seconds at a pace: the program's and the server's share of a core.
measure_once() {
  local args=(--window-id "$host_id" --population 700 --rule 2 --no-drift --seed 1)
  # This mode is paced by default; its highest pace is as good as none.
  [ "$1" = unpaced ] && args+=(--steps-per-second 10000) || args+=(--steps-per-second "$1")
  "$build/src/vantrell" "${args[@]}" 2>/dev/null &
  local pid=$!
  sleep "$settle"
  local start server_start used server_used
  start=$(cpu_ticks "$pid")
  server_start=$(server_ticks)
  sleep "$measured"
  used=$(($(cpu_ticks "$pid") - start))
  server_used=$(($(server_ticks) - server_start))
  kill -TERM "$pid"
  wait "$pid" || true
  awk -v u="$used" -v s="$server_used" -v t="$ticks" -v m="$measured" \
    'BEGIN { printf "%.1f %.1f\n", 100 * u / t / m, 100 * s / t / m }'
}

# A virtual machine's neighbours take its cores now and then: each pace is run `rounds` times
# and the middle run shown, with the lowest and highest beside it.
rounds=${ROUNDS:-3}
printf '%-16s %10s %16s %12s\n' "steps a second" "program %" "(lowest-highest)" "X server %"
for pace in 60 120 unpaced; do
  runs=$(for ((round = 0; round < rounds; round++)); do measure_once "$pace"; done | sort -n)
  middle=$(sed -n "$(((rounds + 1) / 2))p" <<<"$runs")
  lowest=$(head -n1 <<<"$runs" | cut -d' ' -f1)
  highest=$(tail -n1 <<<"$runs" | cut -d' ' -f1)
  printf '%-16s %10s %16s %12s\n' "$pace" "${middle% *}" "($lowest-$highest)" "${middle#* }"
done
