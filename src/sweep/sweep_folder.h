#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sweep/plan.h"

// What a sweep keeps in its folder: the plan as it was read, the table of runs, each run's
// results under runs/, the runs that failed, and what the drivers and the collector write.
namespace sweep {

class SweepFolder {
 public:
  explicit SweepFolder(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path plan() const { return root_ / "plan.toml"; }
  std::filesystem::path runTable() const { return root_ / "runs.tsv"; }
  std::filesystem::path runsFolder() const { return root_ / "runs"; }
  std::filesystem::path resultsOf(std::size_t id) const {
    return runsFolder() / (std::to_string(id) + ".csv");
  }
  std::filesystem::path failed() const { return root_ / "failed.tsv"; }
  std::filesystem::path runIds() const { return root_ / "run-ids.txt"; }
  std::filesystem::path jobLog() const { return root_ / "joblog"; }
  std::filesystem::path pending() const { return root_ / "pending.txt"; }
  std::filesystem::path batchScript() const { return root_ / "sweep.sbatch"; }
  std::filesystem::path slurmOutput() const { return root_ / "slurm"; }
  std::filesystem::path summary() const { return root_ / "summary.csv"; }
  std::filesystem::path plots() const { return root_ / "plots"; }

 private:
  std::filesystem::path root_;
};

inline constexpr char FailedHeader[] = "run\tstatus\tlast_line";

// Makes the folder ready for the plan's runs: writes plan.toml and runs.tsv, or finds them
// there from an earlier start of the same plan, and starts failed.tsv afresh. A folder that
// holds another plan's runs is refused and left as it is.
std::optional<std::string> prepareFolder(const SweepFolder& folder, const Plan& plan);

// The plan of the sweep in the folder, when the folder holds the given plan's runs.
std::optional<std::string> checkFolderHolds(const SweepFolder& folder, const Plan& plan);

// The runs with no results yet, in order.
std::vector<std::size_t> missingRuns(const SweepFolder& folder, std::size_t runCount);

// How many runs failed.tsv lists.
std::size_t failedRunCount(const SweepFolder& folder);

}  // namespace sweep
