#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "sweep/sweep_folder.h"

// One run of a sweep, the same whoever starts it (GNU parallel, a Slurm array task): its line
// of runs.tsv, checked against the sweep's plan, given to the measure program. A run whose
// results are there already is left alone; one that fails or cannot start is added to
// failed.tsv.
namespace sweep {

enum class RunOutcome { Done, AlreadyDone, Failed, Refused };

struct RunOneResult {
  RunOutcome outcome;
  std::string problem;  // for Refused: one line
};

RunOneResult runOne(const SweepFolder& folder, std::size_t id,
                    const std::filesystem::path& measureProgram);

// The run that line `index` (from 0) of pending.txt names.
std::optional<std::size_t> pendingRun(const SweepFolder& folder, std::size_t index);

}  // namespace sweep
