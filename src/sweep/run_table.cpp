/*
 * Works out the runs of a plan, writes them as a tab-separated table and looks one up again. A run
 * follows from its id alone, so table and lookup share one calculation, and the lookup compares
 * the stored line with a freshly made one.
 */
#include "sweep/run_table.h"

#include <sstream>

namespace sweep {
namespace {

std::string headerOf(const Plan& plan) {
  std::string header = "run";
  for (const VariedSetting& setting : plan.vary) header += "\t" + setting.key;
  return header + "\tseed";
}

std::string lineOf(const Run& run) {
  std::string line = std::to_string(run.id);
  for (int value : run.values) line += "\t" + std::to_string(value);
  return line + "\t" + std::to_string(run.seed);
}

// The run with number `id`: its index into each list, read off as the digits of a number
// whose last digit counts seeds.
Run runAt(const Plan& plan, std::size_t id) {
  Run run{id, std::vector<int>(plan.vary.size()), 0};
  std::size_t rest = id;
  // With settings of 2 and 3 values and 2 seeds, id 7 takes seed 7 % 2 = 1, leaving 3; the last
  // setting takes value 3 % 3 = 0, leaving 1; the first takes value 1. No list may be empty, as
  // its size is the divisor.
  run.seed = plan.seeds[rest % plan.seeds.size()];
  rest /= plan.seeds.size();
  for (std::size_t i = plan.vary.size(); i-- > 0;) {
    const std::vector<int>& values = plan.vary[i].values;
    run.values[i] = values[rest % values.size()];
    rest /= values.size();
  }
  return run;
}

}  // namespace

std::vector<Run> runsOf(const Plan& plan) {
  std::vector<Run> runs;
  const std::size_t count = plan.runCount();
  runs.reserve(count);
  for (std::size_t id = 0; id < count; ++id) runs.push_back(runAt(plan, id));
  return runs;
}

std::string runTableText(const Plan& plan) {
  std::string text = headerOf(plan) + "\n";
  for (const Run& run : runsOf(plan)) text += lineOf(run) + "\n";
  return text;
}

std::optional<Run> findRunInTable(const std::string& tableText, const Plan& plan, std::size_t id) {
  // Without this bound, runAt would wrap a larger id round to an earlier combination.
  if (id >= plan.runCount()) return std::nullopt;
  std::istringstream lines(tableText);
  std::string line;
  if (!std::getline(lines, line) || line != headerOf(plan)) return std::nullopt;
  const Run run = runAt(plan, id);
  for (std::size_t row = 0; std::getline(lines, line); ++row)
    if (row == id) return line == lineOf(run) ? std::optional(run) : std::nullopt;
  return std::nullopt;
}

}  // namespace sweep
