#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sweep/plan.h"
#include "sweep/summary.h"

namespace sweep {

// Into `folder`, as PNG and SVG: each measure against the first varied setting
// (<measure>.png), and where two settings vary, each measure's grid over both
// (<measure>_grid.png). A plan that varies nothing has nothing to plot. Needs an application
// object; null when all is drawn, else one line.
std::optional<std::string> drawSweepPlots(const std::filesystem::path& folder, const Plan& plan,
                                          const std::vector<RunSummary>& runs);

}  // namespace sweep
