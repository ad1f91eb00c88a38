#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sweep/plan.h"

// The runs a plan makes, numbered from 0: every combination of the varied values, the first
// varied setting changing slowest and the seed fastest, so that the seeds of one combination
// are neighbours and a sweep cut short has whole combinations first.
namespace sweep {

struct Run {
  std::size_t id = 0;
  std::vector<int> values;  // one per varied setting, in the plan's order
  std::uint32_t seed = 0;
  bool operator==(const Run&) const = default;
};

std::vector<Run> runsOf(const Plan& plan);

// runs.tsv: a header (run, each varied setting's key, seed), then a line per run.
std::string runTableText(const Plan& plan);

// The line for run `id` of runs.tsv, checked against the plan: the same columns, the id where
// it belongs, the same values the plan gives that run. Null when it is not there or differs.
std::optional<Run> findRunInTable(const std::string& tableText, const Plan& plan, std::size_t id);

}  // namespace sweep
