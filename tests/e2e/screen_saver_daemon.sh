#!/usr/bin/env bash
# The real screen saver daemon running the program as its display: an ordinary user made for
# the test runs xscreensaver on a virtual X display with the program as its only display
# program; activated, the daemon starts it in its window, which then shows the swarm;
# deactivated, it ends it. Skipped (status 77) with its reason where the daemon is missing or
# cannot run as another user here.
# Usage: screen_saver_daemon.sh <vantrell binary> <folder for screenshots>
set -euo pipefail
binary=$(realpath "$1")
out=${2:-$(mktemp -d)}
mkdir -p "$out"
chmod 0755 "$out"
here=$(dirname "$(realpath "$0")")

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

command -v xscreensaver >/dev/null || skip "xscreensaver is not installed"
command -v xscreensaver-command >/dev/null || skip "xscreensaver-command is not installed"
[ "$(id -u)" -eq 0 ] || skip "making a user for the daemon needs root (the daemon refuses to run programs as root)"
command -v useradd >/dev/null || skip "useradd is not available"

if [ -z "${DISPLAY_FOR_DAEMON:-}" ]; then
  export DISPLAY_FOR_DAEMON=1
  exec xvfb-run -a -n 180 -s "-screen 0 1280x800x24 -noreset" bash "$0" "$@"
fi
source "$here/x_helpers.sh"

user=vantrell-saver-$$
home=$(mktemp -d)
chmod 0755 "$home"
daemon_pid=""
cleanup() {
  # The daemon ends its display program as it ends.
  if [ -n "$daemon_pid" ]; then
    as_user xscreensaver-command -exit >/dev/null 2>&1 || kill "$daemon_pid" 2>/dev/null || true
    wait "$daemon_pid" 2>/dev/null || true
  fi
  userdel "$user" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
useradd --no-create-home --home-dir "$home" --shell /bin/sh "$user" || skip "useradd failed"
chown "$user" "$home"
# The program must be reachable by that user: every folder above it readable and searchable.
runuser -u "$user" -- test -x "$binary" || skip "the build folder is not reachable by another user"
# The display's authority, for that user too.
cp "${XAUTHORITY:?}" "$home/.Xauthority"
chown "$user" "$home/.Xauthority"

# Only our program, at once, with no fading, no lock and no splash.
cat >"$home/.xscreensaver" <<CONFIG
mode:		one
selected:	0
timeout:	0:30:00
lock:		False
fade:		False
unfade:		False
splash:		False
dpmsEnabled:	False
programs:	$binary --root --steps-per-second 60 --seed 9 \n
CONFIG
chown "$user" "$home/.xscreensaver"

as_user() { runuser -u "$user" -- env HOME="$home" DISPLAY="$DISPLAY" XAUTHORITY="$home/.Xauthority" XDG_RUNTIME_DIR="$home" "$@"; }
as_user xscreensaver -no-splash >"$out/daemon.log" 2>&1 &
daemon_pid=$!
# The daemon answers commands once it is up.
eventually 60 as_user xscreensaver-command -time >/dev/null || skip "the daemon did not start: $(tail -3 "$out/daemon.log")"
shot "$out/before.png"
as_user xscreensaver-command -activate >/dev/null

program_running() { pgrep -u "$user" -f "^$binary --root" >/dev/null || { echo "not running yet"; return 1; }; echo "ok: the daemon started the program"; }
eventually 60 program_running
program=$(pgrep -u "$user" -f "^$binary --root")

# The swarm on the screen, drawn into the daemon's window that covers it.
swarm_on_screen() {
  shot "$out/active.png"
  local count
  count=$(convert "$out/active.png" -fill white +opaque black -format "%[fx:int(mean*w*h)]" info:)
  [ "$count" -gt 2000 ] || { echo "FAIL: the swarm shows ($count pixels)"; return 1; }
  echo "ok: the swarm shows on the screen ($count pixels)"
}
eventually 60 swarm_on_screen

as_user xscreensaver-command -deactivate >/dev/null
for _ in $(seq 1 100); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
! kill -0 "$program" 2>/dev/null || fail "the program ends when the daemon is deactivated"
echo "ok: deactivated, the daemon ended the program"
! grep -qiE "vantrell.*(error|crash|signal)" "$out/daemon.log" ||
  fail "the daemon reports a problem with the program: $(grep -iE 'vantrell' "$out/daemon.log")"
echo "PASS"
