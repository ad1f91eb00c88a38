#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop finds there: the
# program, a desktop entry that validates and names the program and an installed icon, the
# icon in every size, and AppStream metadata that validates and launches that entry.
# Usage: install_test.sh <build folder> <cmake>
set -euo pipefail
build=$(realpath "$1")
cmake=${2:-cmake}
prefix=$(mktemp -d)

# The install writes its manifest into the build folder; a real install's manifest (which
# the README's uninstall reads) is put back afterwards.
manifest=$build/install_manifest.txt
saved=$(mktemp)
had_manifest=false
if [ -f "$manifest" ]; then cp "$manifest" "$saved"; had_manifest=true; fi
restore() {
  if $had_manifest; then cp "$saved" "$manifest"; else rm -f "$manifest"; fi
  rm -rf "$prefix" "$saved"
}
trap restore EXIT

fail() { echo "FAIL: $*"; exit 1; }
ok() { echo "ok: $*"; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

[ -x "$prefix/bin/vantrell" ] || fail "the program is not installed in bin"
[ -x "$prefix/bin/vantrell-measure" ] || fail "vantrell-measure is not installed in bin"
[ -x "$prefix/bin/vantrell-sweep" ] || fail "vantrell-sweep is not installed beside it"
ok "the program, vantrell-measure and vantrell-sweep are in bin"

shopt -s nullglob
entries=("$prefix"/share/applications/*.desktop)
[ ${#entries[@]} -eq 1 ] || fail "expected one desktop entry, found ${#entries[@]}"
entry=${entries[0]}
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $(basename "$entry")"
ok "desktop-file-validate passes"

key() { sed -n "s/^$1=//p" "$entry"; }
for k in Name GenericName Comment Icon Keywords; do
  [ -n "$(key "$k")" ] || fail "the entry has no $k"
done
[ "$(key Categories)" = "Education;Science;Graphics;" ] || fail "Categories is '$(key Categories)'"
exec_name=$(key Exec)
[ -x "$prefix/bin/${exec_name%% *}" ] || fail "Exec names '$exec_name', which is not installed"
ok "the entry has its keys and starts the installed program"

icon=$(key Icon)
icons=$prefix/share/icons/hicolor
[ -f "$icons/scalable/apps/$icon.svg" ] || fail "no scalable icon named $icon"
for size in 48 128 256; do
  png=$icons/${size}x${size}/apps/$icon.png
  [ -f "$png" ] || fail "no ${size}x${size} icon named $icon"
  [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] ||
    fail "$png is not ${size}x${size}"
  [ "$(identify -format '%k' "$png")" -gt 8 ] || fail "$png is almost a single colour"
done
ok "the icon $icon is installed as SVG and as PNG at 48, 128 and 256"

infos=("$prefix"/share/metainfo/*.metainfo.xml)
[ ${#infos[@]} -eq 1 ] || fail "expected one metainfo file, found ${#infos[@]}"
info=${infos[0]}
appstreamcli validate --no-net "$info" || fail "appstreamcli rejects $(basename "$info")"
grep -q "<launchable type=\"desktop-id\">$(basename "$entry")</launchable>" "$info" ||
  fail "the metadata does not launch $(basename "$entry")"
ok "the AppStream metadata validates and launches the entry"
