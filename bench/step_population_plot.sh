#!/usr/bin/env bash
# The README's plot of the step against the population: runs the cells' and the scan's cases of
# bench_step_population three times and draws their medians as OUT_STEM.png and OUT_STEM.svg.
# Usage: bench/step_population_plot.sh BUILD_DIR OUT_STEM [benchmark options]
#   (after building the bench_step_population and plot_step_population targets). Options after
#   OUT_STEM go to the benchmark after ours and win over them, e.g. a narrower filter:
#   --benchmark_filter='BM_Step(Cells|Scan)/agents:(700|2000)/'
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 BUILD_DIR OUT_STEM [benchmark options]" >&2
  exit 2
fi
build=$1
stem=$2
shift 2
results=$(mktemp --suffix=.json)
trap 'rm -f "$results"' EXIT

"$build/bench/bench_step_population" --benchmark_filter='BM_Step(Cells|Scan)/' \
  --benchmark_repetitions=3 --benchmark_out="$results" --benchmark_out_format=json "$@"
"$build/bench/plot_step_population" "$results" "$stem"
echo "wrote $stem.png and $stem.svg"
