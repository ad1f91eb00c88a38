#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
#
#   scripts/test.sh                  the optimised build, in build/
#   scripts/test.sh --sanitize       with AddressSanitizer and UndefinedBehaviorSanitizer, in
#                                    build-sanitize/; any report fails the run
#   scripts/test.sh --repeat N       every test N times over, stopping at its first failure
#   scripts/test.sh --load           with a busy loop on every core beside the tests, as on a
#                                    shared machine; the loops end with the run
# The options combine, e.g. `--repeat 5 --load`. Further arguments go to ctest, e.g. `-R Storm`
# for only the tests whose names match.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
options=(-DCMAKE_BUILD_TYPE=Release -DVANTRELL_SANITIZE=OFF)
repeat=()
load=false
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize)
      build=build-sanitize
      options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTRELL_SANITIZE=ON)
      export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1"
      export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
      ;;
    --repeat)
      [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || { echo "--repeat takes a number of runs" >&2; exit 2; }
      repeat=(--repeat "until-fail:$2")
      shift
      ;;
    --load) load=true ;;
    *) break ;;
  esac
  shift
done
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

bash scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja "${options[@]}" "${launcher[@]}" >/dev/null
cmake --build "$build"

# The load starts only once the build is done, so that it weighs on the tests alone.
busy=()
stop_load() { [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true; }
trap stop_load EXIT
if $load; then
  for _ in $(seq 1 "$(nproc)"); do
    (while :; do :; done) &
    busy+=($!)
  done
  echo "a busy loop on each of $(nproc) cores: ${busy[*]}"
fi

started=$SECONDS
status=0
ctest --test-dir "$build" --output-on-failure --timeout 600 -j2 "${repeat[@]}" "$@" || status=$?
echo "the tests took $((SECONDS - started)) s"
exit "$status"
