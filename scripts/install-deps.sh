#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the program need.
# Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libqt6opengl6-dev
  libfluidsynth-dev libasound2-dev timgm6mb-soundfont
  liblo-dev liblo-tools
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils imagemagick xdotool xclip libxcb1-dev libxcb-shm0-dev libxcb-damage0-dev
  fonts-dejavu-core fonts-liberation
  librsvg2-bin desktop-file-utils appstream
  qt6-wayland weston
  dpkg-dev lintian file libxml2-utils
  dbus-daemon xscreensaver
  ffmpeg
  clang libclang-rt-14-dev
  qt6-charts-dev qt6-svg-dev libtomlplusplus-dev
  parallel slurm-wlm munge
)

missing=()
for p in "${packages[@]}"; do
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
