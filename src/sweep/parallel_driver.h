#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sweep/sweep_folder.h"

// The runs on this machine (or on the hosts of an ssh login file) through GNU parallel: one job
// a run, each calling back into this program's --run-one, so that a run is made and its failure
// recorded as under Slurm.
namespace sweep {

struct LocalOptions {
  std::optional<std::filesystem::path> hosts;  // passed to parallel as --sshloginfile
  std::optional<int> jobs;                     // at once; one a core when not given
  bool showBar = false;
};

// What to run for each run: this program and the arguments it is called back with.
struct CallBack {
  std::filesystem::path self;
  std::optional<std::filesystem::path> measureProgram;  // passed on when the user named one
};

// The command line given to parallel.
std::vector<std::string> parallelArguments(const SweepFolder& folder, const LocalOptions& options,
                                           const CallBack& callBack);

// Runs every run that has no results yet. Null when parallel ran to its end (failed runs are in
// failed.tsv); else one line.
std::optional<std::string> runWithParallel(const SweepFolder& folder, std::size_t runCount,
                                           const LocalOptions& options, const CallBack& callBack);

}  // namespace sweep
