#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
#
#   scripts/test.sh                  the optimised build, in build/
#   scripts/test.sh --sanitize       with AddressSanitizer and UndefinedBehaviorSanitizer, in
#                                    build-sanitize/; any report fails the run
# Further arguments go to ctest, e.g. `-R Storm` for only the tests whose names match.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
options=(-DCMAKE_BUILD_TYPE=Release -DVANTRELL_SANITIZE=OFF)
if [ "${1:-}" = "--sanitize" ]; then
  shift
  build=build-sanitize
  options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTRELL_SANITIZE=ON)
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

bash scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja "${options[@]}" "${launcher[@]}" >/dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure --timeout 600 -j2 "$@"
