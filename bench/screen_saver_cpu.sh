#!/usr/bin/env bash
# CPU the program takes as a screen saver's display over 20 s, drawing 700 agents under rule 2
# into a 1920x1080 window on a virtual X display: at 60 and 120 steps a second and unpaced.
# The X server's own share (it puts the frames on its screen) is shown apart.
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

printf '%-22s %12s %14s\n' "steps a second" "program %" "X server %"
for pace in 60 120 unpaced; do
  args=(--window-id "$host_id" --population 700 --rule 2 --no-drift --seed 1)
  # This mode is paced by default; its highest pace is as good as none.
  [ "$pace" = unpaced ] && args+=(--steps-per-second 10000) || args+=(--steps-per-second "$pace")
  "$build/src/vantrell" "${args[@]}" 2>/dev/null &
  pid=$!
  sleep "$settle"
  start=$(cpu_ticks "$pid")
  server_start=$(server_ticks)
  sleep "$measured"
  used=$(($(cpu_ticks "$pid") - start))
  server_used=$(($(server_ticks) - server_start))
  kill -TERM "$pid"
  wait "$pid" || true
  awk -v p="$pace" -v u="$used" -v s="$server_used" -v t="$ticks" -v m="$measured" \
    'BEGIN { printf "%-22s %12.1f %14.1f\n", p, 100 * u / t / m, 100 * s / t / m }'
done
