#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer, under AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-fuzz/, and runs each in turn for as long as asked.
#
#   scripts/fuzz.sh [seconds per target, 60] [target ...]
#
# The targets are settings_file, command_line, osc_packet, midi_controls, midi_event, sweep_plan,
# measure_options and step_timings (all when none is named). Each starts from its seed corpus in tests/fuzz/corpus/<target>/ and keeps
# what it learns in build-fuzz/corpus/<target>/, so a later run goes on from there. An input that crashes, hangs (10 s) or takes more than
# 2 GB is written to build-fuzz/findings/<target>/ and ends the run with its report; replay it
# with `build-fuzz/tests/fuzz/<target>_fuzz <file>` (or the normal build's
# `build/tests/fuzz/<target>_fuzz <file>`).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [seconds per target] [target ...]" >&2; exit 2; }
shift $(($# > 0 ? 1 : 0))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(settings_file command_line osc_packet midi_controls midi_event sweep_plan measure_options step_timings)

build=build-fuzz
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
bash scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVANTRELL_FUZZ=ON "${launcher[@]}" >/dev/null
cmake --build "$build" --target "${targets[@]/%/_fuzz}"

# Leaks are looked for after each input, but for the caches that system libraries keep for the
# life of the process.
export ASAN_OPTIONS="abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/fuzz/leaks.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target findings=$build/findings/$target log=$build/fuzz-$target.log
  mkdir -p "$corpus" "$findings"
  dictionary=()
  [ -f "tests/fuzz/$target.dict" ] && dictionary=(-dict="tests/fuzz/$target.dict")
  echo "fuzzing $target for $seconds s (log in $log)"
  status=0
  "$build/tests/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" "${dictionary[@]}" \
    "$corpus" "tests/fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  grep -E "^(stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb)" "$log" || true
  if [ "$status" -ne 0 ]; then
    tail -40 "$log"
    echo "FAIL: $target found a fault; the input is in $findings/"
    exit 1
  fi
  echo "ok: $target found nothing"
done
