#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sweep/plan.h"
#include "sweep/summary.h"
#include "sweep/sweep_folder.h"

// The whole of vantrell-sweep but its drawing, which comes in from outside so that everything
// here runs without any toolkit.
namespace sweep {

// Draws the plots of a collected sweep into folder.plots(): null when drawn, else one line.
using PlotDrawer = std::function<std::optional<std::string>(
    const SweepFolder& folder, const Plan& plan, const std::vector<RunSummary>& runs)>;

// The exit status: 0 when every run is done and collected, 1 when a run failed or is missing,
// 2 for a command line, plan or folder refused before anything ran.
int runSweepProgram(const std::vector<std::string>& arguments, const PlotDrawer& drawPlots);

}  // namespace sweep
