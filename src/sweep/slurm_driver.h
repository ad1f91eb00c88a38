#pragma once

#include <optional>
#include <string>

#include "sweep/parallel_driver.h"
#include "sweep/sweep_folder.h"

// The runs as one Slurm job array: a task for each run that has no results yet, the task's
// index leading to its run through pending.txt, each task calling back into --run-one.
namespace sweep {

struct SlurmOptions {
  std::optional<std::string> partition;
  std::optional<int> maxRunning;  // array tasks at once
  bool wait = false;
};

// The batch script for `pendingCount` tasks, for names that checkSlurmNames lets through.
std::string batchScript(const SweepFolder& folder, std::size_t pendingCount,
                        const SlurmOptions& options, const CallBack& callBack);

// Refuses a folder, partition or program name that Slurm's #SBATCH lines or the script could
// misread: null when all can be written.
std::optional<std::string> checkSlurmNames(const SweepFolder& folder, const SlurmOptions& options,
                                           const CallBack& callBack);

// Writes pending.txt and sweep.sbatch and submits them with sbatch (from PATH); with `wait`,
// returns when every task has ended. Null when submitted (and, waiting, ended); else one line.
std::optional<std::string> submitToSlurm(const SweepFolder& folder, std::size_t runCount,
                                         const SlurmOptions& options, const CallBack& callBack);

}  // namespace sweep
