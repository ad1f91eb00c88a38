#!/usr/bin/env bash
# Films rendered by the real program with no display at all: mistakes refused before anything
# is rendered, a short film of each format decoded back, the same options giving the same film
# twice, a full disk and an unwritable folder leaving no file, and SIGTERM mid-render leaving a
# playable film of what was rendered.
# Usage: render.sh <vantrell binary> <work folder>
set -euo pipefail
binary=$(realpath "$1")
out=${2:-$(mktemp -d)}
rm -rf "$out"
mkdir -p "$out"
cd "$out"

fail() { echo "FAIL: $*"; exit 1; }

render() { env -u DISPLAY -u WAYLAND_DISPLAY "$binary" "$@"; }

# What ffprobe says of one field of a stream, e.g. probe film.mp4 v:0 codec_name.
probe() {
  ffprobe -v error -select_streams "$2" -show_entries "stream=$3" -of default=nw=1:nk=1 "$1"
}
# Digests of every decoded video frame and audio packet, without the header's version line.
decoded_digests() { ffmpeg -v error -i "$1" -f framemd5 - | grep -v '^#'; }
frame_count() { ffprobe -v error -count_frames -select_streams v:0 -show_entries \
  stream=nb_read_frames -of default=nw=1:nk=1 "$1"; }
no_film_left() {
  local leftovers
  leftovers=$(find "$1" -maxdepth 1 -name "*$2*")
  [ -z "$leftovers" ] || fail "$3: left $leftovers"
}

# --- Mistakes: status 2, one line, no file ---
mkdir mistakes
mistake() {
  local what=$1 status=0
  shift
  render "$@" >mistakes/out 2>mistakes/err || status=$?
  [ "$status" -eq 2 ] || fail "$what: status $status, not 2"
  [ "$(wc -l <mistakes/err)" -eq 1 ] || fail "$what: not one line: $(cat mistakes/err)"
  grep -q '^vantrell: ' mistakes/err || fail "$what: $(cat mistakes/err)"
  no_film_left mistakes film "$what"
  echo "ok: $what ends with status 2 and one line, before anything is rendered"
}
mistake "an unknown extension" --render mistakes/film.avi --duration 1
mistake "a folder that does not exist" --render mistakes/none/film.mp4 --duration 1
mistake "no --duration" --render mistakes/film.mp4
mistake "a duration of 0" --render mistakes/film.mp4 --duration 0
mistake "a duration over a day" --render mistakes/film.mp4 --duration 86401
mistake "--fps 0" --render mistakes/film.mp4 --duration 1 --fps 0
mistake "--fps 241" --render mistakes/film.mp4 --duration 1 --fps 241
mistake "an odd --size" --render mistakes/film.mp4 --duration 1 --size 641x480
mistake "a --size too large" --render mistakes/film.mp4 --duration 1 --size 7682x4320
mistake "--steps-per-second 0" --render mistakes/film.mp4 --duration 1 --steps-per-second 0
printf '[format]\nversion=99\n' >mistakes/junk.ini
mistake "a refused settings file" --render mistakes/film.mp4 --duration 1 --settings mistakes/junk.ini

# --- A short film of each format, decoded back ---
small=(--duration 1 --fps 30 --size 320x240 --seed 42)
for format in "mp4 h264 aac" "mkv h264 aac" "webm vp9 opus"; do
  read -r extension video audio <<<"$format"
  render --render "film.$extension" "${small[@]}" 2>"render-$extension.err" ||
    fail "$extension: $(cat "render-$extension.err")"
  [ "$(probe "film.$extension" v:0 codec_name)" = "$video" ] || fail "$extension: video codec"
  [ "$(probe "film.$extension" a:0 codec_name)" = "$audio" ] || fail "$extension: audio codec"
  [ "$(probe "film.$extension" a:0 sample_rate)" = 48000 ] || fail "$extension: sample rate"
  [ "$(probe "film.$extension" a:0 channels)" = 2 ] || fail "$extension: channels"
  [ "$(probe "film.$extension" v:0 width,height | tr '\n' x)" = "320x240x" ] || fail "$extension: size"
  [ "$(probe "film.$extension" v:0 pix_fmt)" = yuv420p ] || fail "$extension: pixel format"
  [ "$(frame_count "film.$extension")" = 30 ] || fail "$extension: $(frame_count "film.$extension") frames"
  duration=$(ffprobe -v error -show_entries format=duration -of default=nw=1:nk=1 "film.$extension")
  awk -v d="$duration" 'BEGIN { exit !(d >= 0.99 && d <= 1.1) }' || fail "$extension: lasts $duration s"
  # The last frame holds the swarm: some pixel is far from black.
  ffmpeg -v error -sseof -0.1 -i "film.$extension" -frames:v 1 -y "last-$extension.png"
  brightest=$(convert "last-$extension.png" -colorspace Gray -format '%[fx:maxima]' info:)
  awk -v b="$brightest" 'BEGIN { exit !(b > 0.3) }' || fail "$extension: the last frame is black"
  echo "ok: a .$extension film holds $video and $audio, 30 frames of 320x240 over 1 s, not black"
done
[ "$(probe film.mp4 v:0 color_primaries)" = bt709 ] || fail "mp4: colour primaries"
# An index at the front lets a film play while it downloads.
moov=$(grep -oba moov film.mp4 | cut -d: -f1 | sort -n | sed -n 1p)
mdat=$(grep -oba mdat film.mp4 | cut -d: -f1 | sort -n | sed -n 1p)
[ -n "$moov" ] && [ -n "$mdat" ] && [ "$moov" -lt "$mdat" ] || fail "mp4: the index comes after the media"
echo "ok: an .mp4 film is tagged BT.709 and carries its index at the front"

# --- The same options give the same film; another seed another ---
render --render again.mp4 "${small[@]}" 2>/dev/null
decoded_digests film.mp4 >film.md5
decoded_digests again.mp4 >again.md5
cmp -s film.md5 again.md5 || fail "two renders with seed 42 differ: $(diff film.md5 again.md5 | sed -n 1,4p)"
grep -q '^1,' film.md5 || fail "the digests hold audio"
render --render other.mp4 --duration 1 --fps 30 --size 320x240 --seed 43 2>/dev/null
decoded_digests other.mp4 >other.md5
cmp -s film.md5 other.md5 && fail "seeds 42 and 43 gave the same film"
echo "ok: the same options give identical decoded frames and samples; another seed differs"

# --- No sound, no audio stream ---
render --render silent.mkv "${small[@]}" --no-sound 2>/dev/null
[ -z "$(probe silent.mkv a 'codec_name')" ] || fail "--no-sound: the film has an audio stream"
echo "ok: with --no-sound the film has no audio stream"

# --- A render that cannot be written: status 1, the reason, no file under the name ---
mkdir full
status=0
# An ignored SIGXFSZ turns the size limit into failing writes, as on a disk that is full.
(trap '' XFSZ; ulimit -f 64; render --render full/film.mp4 --duration 5 --size 640x480 --seed 1) \
  2>full/err || status=$?
[ "$status" -eq 1 ] || fail "a full disk: status $status, not 1 ($(cat full/err))"
grep -q '^vantrell: ' full/err || fail "a full disk: says why ($(cat full/err))"
no_film_left full film "a full disk"
echo "ok: a full disk ends the render with status 1 and its reason, and leaves no file"
if [ "$(id -u)" -ne 0 ]; then
  mkdir locked && chmod a-w locked
  target=locked/film.mp4
else
  target=/proc/film.mp4  # a folder that even root cannot write into
fi
status=0
render --render "$target" --duration 1 --size 320x240 2>locked.err || status=$?
[ "$status" -eq 1 ] || fail "an unwritable folder: status $status, not 1 ($(cat locked.err))"
grep -q '^vantrell: ' locked.err || fail "an unwritable folder: says why"
[ ! -e "$target" ] || fail "an unwritable folder: a file was made"
echo "ok: an unwritable folder ends the render with status 1 and its reason"

# --- SIGTERM mid-render: a playable film of what was rendered ---
# The program itself in the background, not a shell around it, so that the signal reaches it.
env -u DISPLAY -u WAYLAND_DISPLAY "$binary" --render stopped.mp4 --duration 600 --size 320x240 \
  --seed 5 2>stopped.err &
renderer=$!
# The first plain progress line comes at a tenth of the film: far later than this. Wait for the
# temporary file to grow instead, without timing the render.
for _ in $(seq 600); do
  [ -n "$(find . -maxdepth 1 -name '.stopped.mp4*' -size +8k)" ] && break
  sleep 0.1
done
kill -TERM "$renderer"
status=0
wait "$renderer" || status=$?
[ "$status" -eq 0 ] || fail "SIGTERM: status $status ($(cat stopped.err))"
grep -q "holds what was rendered" stopped.err || fail "SIGTERM: says so ($(cat stopped.err))"
frames=$(frame_count stopped.mp4)
[ "$frames" -gt 0 ] && [ "$frames" -lt 36000 ] || fail "SIGTERM: $frames frames"
ffmpeg -v error -i stopped.mp4 -f null - || fail "SIGTERM: the film does not decode"
echo "ok: SIGTERM mid-render leaves a playable film of $frames frames and says so"
