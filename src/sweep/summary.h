#pragma once

#include <string>
#include <variant>
#include <vector>

#include "sweep/measure_table.h"
#include "sweep/run_table.h"
#include "sweep/sweep_folder.h"

// Each run's measures summed up over the last half of its rows, when the swarm has settled:
// their mean and their sample standard deviation.
namespace sweep {

struct RunSummary {
  Run run;
  Measures mean{};
  Measures sd{};  // not a number for a single row
};

struct Collected {
  std::vector<RunSummary> runs;  // those with results, in order
  std::size_t missing = 0;       // runs with none
};

RunSummary summariseRun(const Run& run, const MeasureTable& table);

// Every run's results in the folder. One run's results that cannot be read refuse the whole
// collection, naming the file.
std::variant<Collected, std::string> collectRuns(const SweepFolder& folder, const Plan& plan);

// summary.csv: run, each varied setting by its key, seed, then <measure>_mean and <measure>_sd.
std::string summaryText(const Plan& plan, const std::vector<RunSummary>& runs);

// Nine significant digits, the same on every machine; "nan" for not a number.
std::string formatNumber(double value);

}  // namespace sweep
