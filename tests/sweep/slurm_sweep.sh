#!/usr/bin/env bash
# A sweep of 8 runs as a Slurm job array on a one-node cluster that this test starts in a
# temporary folder (munged, slurmctld and slurmd, on free ports, with a configuration of its
# own), against the same sweep through GNU parallel: both must give the same summary.csv. Then
# two runs' results are removed and the sweep is run again: only those two are in the array.
# Skipped (77) without root or the packages. The daemons are stopped however the test ends.
# Usage: slurm_sweep.sh <vantrell-sweep> <stand-in measure program>
set -euo pipefail
sweep=$(realpath "$1")
measure=$(realpath "$2")

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
ok() { echo "ok: $*"; }

[ "$(id -u)" -eq 0 ] || skip "the daemons need root"
for tool in munged slurmctld slurmd sbatch parallel setpriv perl; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (slurm-wlm, munge, parallel)"
done
id munge >/dev/null 2>&1 || skip "there is no munge user"

work=$(mktemp -d)
chmod 0755 "$work"  # munged checks every folder on the way to its socket
pids=()
stop() {
  local status=$?
  for pid_file in "$work/slurmd.pid" "$work/slurmctld.pid" "$work/munge/munged.pid"; do
    [ -s "$pid_file" ] && pids+=("$(<"$pid_file")")
  done
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do tail --pid="$pid" -f /dev/null 2>/dev/null || true; done
  if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
    for log in "$work"/slurmctld.log "$work"/slurmd.log; do
      [ -f "$log" ] && { echo "--- $log"; tail -30 "$log"; }
    done
  fi
  rm -rf "$work"
}
trap stop EXIT

# munge, as its own user, with a key of its own; its parent returns once it is serving.
mkdir -m 0755 "$work/munge"
head -c 1024 /dev/urandom >"$work/munge/munge.key"
chown -R munge:munge "$work/munge"
chmod 0400 "$work/munge/munge.key"
setpriv --reuid=munge --regid=munge --clear-groups munged \
  --key-file="$work/munge/munge.key" --socket="$work/munge/munge.socket" \
  --pid-file="$work/munge/munged.pid" --log-file="$work/munge/munged.log" \
  --seed-file="$work/munge/munged.seed" || fail "munged did not start"

# Two ports the kernel has just found free, so that two runs of this test never meet.
read -r controller_port node_port < <(perl -MIO::Socket::INET -e '
  my @s = map { IO::Socket::INET->new(Listen => 1, LocalAddr => "127.0.0.1", LocalPort => 0) } 1..2;
  print join(" ", map { $_->sockport } @s), "\n";')
host=$(hostname -s)
mkdir "$work/state" "$work/spool"
export SLURM_CONF=$work/slurm.conf
cat >"$SLURM_CONF" <<CONF
ClusterName=sweeptest
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$controller_port
SlurmdPort=$node_port
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$work/munge/munge.socket
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
ReturnToService=2
MpiDefault=none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
# The commands keep trying the controller this long while it starts.
MessageTimeout=60
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/slurmctld.log
SlurmdLogFile=$work/slurmd.log
NodeName=$host NodeAddr=127.0.0.1 CPUs=$(nproc) State=UNKNOWN
PartitionName=sweep Nodes=$host Default=YES MaxTime=INFINITE State=UP
CONF
# In the foreground as this script's children, so that their ids are known from the start.
# The node registers with the controller as it starts, so the controller must be answering by
# then: sinfo keeps trying it for MessageTimeout.
slurmctld -D -f "$SLURM_CONF" >/dev/null 2>&1 &
pids+=($!)
sinfo >/dev/null || fail "the controller does not answer"
slurmd -D -f "$SLURM_CONF" >/dev/null 2>&1 &
pids+=($!)

cd "$work"
printf '[sliders]\n' >base.ini
cat >plan.toml <<'PLAN'
steps = 40
every = 10
seeds = 2
settings = "base.ini"
[vary]
rule = [2, 8]
sight_radius = [10, 20]
PLAN

# The tasks wait in the queue until the node has registered.
"$sweep" plan.toml --out "$work/on-slurm" --slurm --wait --max-running 4 \
  --measure-program "$measure" || fail "the sweep on Slurm ended with status $?"
"$sweep" plan.toml --out "$work/on-parallel" --measure-program "$measure" ||
  fail "the sweep through GNU parallel ended with status $?"

[ "$(wc -l <on-slurm/runs.tsv)" -eq 9 ] || fail "runs.tsv does not list 8 runs"
grep -q '^#SBATCH --array=0-7%4$' on-slurm/sweep.sbatch || fail "the array is not 0-7%4"
shopt -s nullglob
outputs=(on-slurm/slurm/*.out)
[ ${#outputs[@]} -eq 8 ] || fail "${#outputs[@]} task outputs, not 8"
ok "8 runs ran as 8 tasks of one array"
cmp on-slurm/summary.csv on-parallel/summary.csv || fail "the summaries differ"
ok "the summary on Slurm is the one through GNU parallel"

rm on-slurm/runs/2.csv on-slurm/runs/5.csv
"$sweep" plan.toml --out "$work/on-slurm" --slurm --wait --measure-program "$measure" ||
  fail "the sweep on Slurm, again, ended with status $?"
[ "$(cat on-slurm/pending.txt)" = $'2\n5' ] || fail "pending.txt is not runs 2 and 5"
grep -q '^#SBATCH --array=0-1$' on-slurm/sweep.sbatch || fail "the second array is not 0-1"
cmp on-slurm/summary.csv on-parallel/summary.csv || fail "the summaries differ after the re-run"
ok "run again, only the two runs without results were submitted"
