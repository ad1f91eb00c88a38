#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "sweep/plan.h"
#include "sweep/run_table.h"

namespace sweep {

// The measure program's command line for one run, its results written to `results`.
std::vector<std::string> measureArguments(const std::filesystem::path& program, const Plan& plan,
                                          const Run& run, const std::filesystem::path& results);

// Where the measure program is unless the command line names it: beside this program.
std::filesystem::path defaultMeasureProgram();

}  // namespace sweep
