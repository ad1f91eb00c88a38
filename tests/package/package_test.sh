#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks what apt would be given: the
# control fields, the files and where they go, and lintian's verdict where lintian is installed.
# Usage: package_test.sh <build folder> <cpack> <source folder>
# No pipeline here ends its reader before its writer (head, grep -q): under pipefail the writer's
# SIGPIPE would fail the test whenever the reader happened to win the race.
set -euo pipefail
build=$(realpath "$1")
cpack=${2:-cpack}
source=$(realpath "$3")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

fail() { echo "FAIL: $*"; exit 1; }
ok() { echo "ok: $*"; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; fail "cpack could not build the package"; }
shopt -s nullglob
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one package, found ${#debs[@]}"
deb=${debs[0]}
field() { dpkg-deb -f "$deb" "$1"; }
first_line() { printf '%s' "${1%%$'\n'*}"; }

version=$(field Version)
[ "$(basename "$deb")" = "vantrell_${version}_amd64.deb" ] || fail "the package is named $(basename "$deb")"
ok "the package is $(basename "$deb"), $(stat -c %s "$deb") bytes"

# The version is the newest release that the AppStream metadata announces, with a Debian revision.
metainfo=$source/data/org.vantrell.Vantrell.metainfo.xml
release=$(sed -n '/<release version="/{s/.*<release version="\([^"]*\)".*/\1/p;q}' "$metainfo")
[ -n "$release" ] || fail "the metadata names no release"

# Field, then the extended regular expression its value must match.
expected_fields=(
  "Package" "^vantrell$"
  "Version" "^${release//./\\.}-[0-9]+$"
  "Architecture" "^amd64$"
  "Maintainer" "^Vantrell developers <developers@vantrell\.org>$"
  "Section" "^science$"
  "Priority" "^optional$"
  "Depends" "(^|, )libqt6widgets6 \(>= [0-9.]+\)(,|$)"
  "Depends" "(^|, )libfluidsynth3 \(>= [0-9.]+\)(,|$)"
  "Depends" "(^|, )libasound2 \(>= [0-9.]+\)(,|$)"
  "Depends" "(^|, )libavcodec59 \(>= [0-9.:]+\)(,|$)"
  "Depends" "(^|, )libavformat59 \(>= [0-9.:]+\)(,|$)"
  "Depends" "(^|, )libswscale6 \(>= [0-9.:]+\)(,|$)"
  "Depends" "(^|, )libc6 \(>= [0-9.]+\)(,|$)"
  "Depends" "(^|, )qt6-qpa-plugins(,|$)"
  "Depends" "(^|, )timgm6mb-soundfont \| sf2-soundfont-gm(,|$)"
  "Recommends" "^qt6-wayland, parallel$"
  "Description" "^[a-z].{10,79}$"
)
for ((i = 0; i < ${#expected_fields[@]}; i += 2)); do
  name=${expected_fields[i]} pattern=${expected_fields[i + 1]}
  value=$(first_line "$(field "$name")")
  [[ $value =~ $pattern ]] || fail "$name is '$value', which does not match $pattern"
done
[ "$(field Description | wc -l)" -ge 5 ] || fail "the description has no long part"
ok "the control fields; Depends: $(field Depends)"

dpkg-deb -c "$deb" >"$out/contents"
outside=$(awk '$6 !~ /^\.\/usr\// { print $6 }' "$out/contents")
[ -z "$outside" ] || fail "files outside /usr: $outside"
owners=$(awk '{ print $2 }' "$out/contents" | sort -u)
[ "$owners" = "root/root" ] || fail "files not owned by root: $owners"
expected_files=(
  /usr/bin/vantrell
  /usr/bin/vantrell-measure
  /usr/bin/vantrell-sweep
  /usr/share/applications/org.vantrell.Vantrell.desktop
  /usr/share/icons/hicolor/scalable/apps/org.vantrell.Vantrell.svg
  /usr/share/icons/hicolor/48x48/apps/org.vantrell.Vantrell.png
  /usr/share/icons/hicolor/128x128/apps/org.vantrell.Vantrell.png
  /usr/share/icons/hicolor/256x256/apps/org.vantrell.Vantrell.png
  /usr/share/metainfo/org.vantrell.Vantrell.metainfo.xml
  /usr/share/man/man1/vantrell.1.gz
  /usr/share/man/man1/vantrell-measure.1.gz
  /usr/share/man/man1/vantrell-sweep.1.gz
  /usr/share/doc/vantrell/copyright
  /usr/share/doc/vantrell/changelog.Debian.gz
  /usr/share/xscreensaver/config/vantrell.xml
)
for f in "${expected_files[@]}"; do
  grep -q " \.$f\$" "$out/contents" || fail "the package has no $f"
done
ok "the programs, desktop entry, icons, metadata, manual pages and documents are under /usr"

dpkg-deb -x "$deb" "$out/root"
for program in vantrell vantrell-measure vantrell-sweep; do
  [[ $(file "$out/root/usr/bin/$program") == *", stripped"* ]] || fail "$program is not stripped"
done
changelog=$(zcat "$out/root/usr/share/doc/vantrell/changelog.Debian.gz")
[ "$(first_line "$changelog")" = "vantrell ($version) stable; urgency=medium" ] ||
  fail "the changelog's newest entry is not $version"
copyright=$out/root/usr/share/doc/vantrell/copyright
[ "$(first_line "$(<"$copyright")")" = \
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "the copyright file is not machine-readable"
licence=$(sed -n 's:.*<project_license>\(.*\)</project_license>.*:\1:p' "$metainfo")
grep -q "^License: $licence$" "$copyright" || fail "the copyright file does not state $licence"
ok "the program is stripped; changelog and copyright are Debian's, licence $licence"

# The screen saver finds the program by the name its description gives, in its own folder; a
# sweep goes to a cluster through Slurm's commands.
[ "$(field Suggests)" = "xscreensaver, slurm-client" ] || fail "the package suggests '$(field Suggests)'"
grep -q " \./usr/libexec/xscreensaver/vantrell -> \.\./\.\./bin/vantrell\$" "$out/contents" ||
  fail "no relative link /usr/libexec/xscreensaver/vantrell to the program"
screen_saver_xml=$out/root/usr/share/xscreensaver/config/vantrell.xml
xmllint --noout "$screen_saver_xml" || fail "the screen saver's description is not well-formed XML"
[ "$(xmllint --xpath 'string(/screensaver/@name)' "$screen_saver_xml")" = vantrell ] ||
  fail "the screen saver's description does not name the program"
[ "$(xmllint --xpath 'string(/screensaver/command/@arg)' "$screen_saver_xml")" = --root ] ||
  fail "the screen saver's description does not run the program with --root"
ok "the screen saver's description names vantrell with --root; the link leads to the program"

if ! command -v lintian >/dev/null; then
  echo "lintian is not installed: its check is left out"
  exit 0
fi
lintian --tag-display-limit 0 "$deb" >"$out/lintian" 2>/dev/null || true
cat "$out/lintian"
! grep -q "^E: " "$out/lintian" || fail "lintian reports errors"
ok "lintian reports no error ($(grep -c "^W: " "$out/lintian" || true) warnings)"
