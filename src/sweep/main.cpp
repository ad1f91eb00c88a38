// vantrell-sweep: runs the measure program over every combination of a plan's settings and
// seeds, on this machine through GNU parallel or on a cluster through Slurm, and sums the
// results up in a table and plots.

#include <QApplication>
#include <cstdlib>
#include <string>
#include <vector>

#include "sweep/plots/sweep_plots.h"
#include "sweep/sweep_program.h"

namespace {

// The plots are drawn by the toolkit, offscreen where there is no display (a cluster's node,
// a terminal over ssh); the application object lives only while they are drawn, so that the
// runs themselves never start one.
std::optional<std::string> drawPlots(const sweep::SweepFolder& folder, const sweep::Plan& plan,
                                     const std::vector<sweep::RunSummary>& runs) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
  int argc = 1;
  char name[] = "vantrell-sweep";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  return sweep::drawSweepPlots(folder.plots(), plan, runs);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return sweep::runSweepProgram(arguments, drawPlots);
}
