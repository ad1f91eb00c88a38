#!/usr/bin/env bash
# Stands in for vantrell-measure in the sweep's tests, with its command line and its files, and
# writes numbers that tell which arguments it was given, so that a test can see each run got
# its own: polarisation is the seed, milling the sum of the --set values, nearest_neighbour the
# step, cohesion --steps, clusters --every, largest_cluster the number of --set options,
# mean_speed step × seed / 1000, centre_x 1 with --settings (0 without), centre_y the first
# --set value.
#
# From the environment:
#   FAKE_MEASURE_FAIL_SEED=S    the run with seed S fails, saying so on stderr, with status
#   FAKE_MEASURE_STATUS (3)
#   FAKE_MEASURE_LOG=FILE       each run adds its results' name (the run id) to FILE
#   FAKE_MEASURE_WORK=N         each run first counts to N, to stand for the simulation's work
set -euo pipefail

steps="" out="" every=1 seed=0 settings=0 sets=0 sum=0 first=0
while [ $# -gt 0 ]; do
  case $1 in
    --steps) steps=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --every) every=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --settings) [ -f "$2" ] || { echo "no settings file $2" >&2; exit 2; }; settings=1; shift 2 ;;
    --set)
      value=${2#*=}
      [[ $value =~ ^-?[0-9]+$ ]] || { echo "bad --set $2" >&2; exit 2; }
      [ "$sets" -eq 0 ] && first=$value
      sets=$((sets + 1)) sum=$((sum + value)); shift 2 ;;
    --size) shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
[ -n "$steps" ] && [ -n "$out" ] || { echo "--steps and --out are needed" >&2; exit 2; }

[ -n "${FAKE_MEASURE_LOG:-}" ] && echo "$(basename "$out" .csv)" >>"$FAKE_MEASURE_LOG"
if [ "${FAKE_MEASURE_FAIL_SEED:-}" = "$seed" ]; then
  echo "starting seed $seed" >&2
  echo "fake failure for seed $seed" >&2
  exit "${FAKE_MEASURE_STATUS:-3}"
fi
if [ -n "${FAKE_MEASURE_WORK:-}" ]; then
  awk -v n="$FAKE_MEASURE_WORK" 'BEGIN { for (i = 0; i < n; i++) s += i; }'
fi

awk -v steps="$steps" -v every="$every" -v seed="$seed" -v sum="$sum" -v sets="$sets" \
    -v settings="$settings" -v first="$first" 'BEGIN {
  print "step,polarisation,milling,nearest_neighbour,cohesion,clusters,largest_cluster,mean_speed,centre_x,centre_y"
  for (step = every; step <= steps; step += every)
    printf "%d,%d,%d,%d,%d,%d,%d,%.6f,%d,%d\n", step, seed, sum, step, steps, every, sets,
           step * seed / 1000, settings, first
}' >"$out.writing"
printf '{"version": "fake", "seed": %s, "steps": %s}\n' "$seed" "$steps" >"${out%.csv}.json"
mv "$out.writing" "$out"
