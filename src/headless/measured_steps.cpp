/*
 * Writes the CSV headers, then hangs the row writing, the progress and the stop check on the
 * callback that runSteps makes after each step.
 */
#include "headless/measured_steps.h"

#include "headless/csv_rows.h"
#include "headless/progress_bar.h"
#include "headless/step_run.h"
#include "measure/swarm_measures.h"
#include "sim/panel_view.h"
#include "sim/world.h"

namespace headless {

std::int64_t runWritingRows(std::int64_t steps, std::int64_t every, const RowStreams& streams,
                            ProgressBar& progress, const volatile std::sig_atomic_t& stopRequested) {
  writeMeasuresHeader(streams.measures);
  if (streams.trajectories) writeTrajectoriesHeader(streams.trajectories);
  measure::SwarmMeasurer measurer;
  const std::int64_t done = runSteps(steps, [&](std::int64_t step) {
    // With `every` 10 and 25 steps, rows follow steps 10 and 20 only; `every` must not be 0.
    if (step % every == 0) {
      const int space = swarm::host.panel->spaceMode();
      writeMeasuresRow(streams.measures, step, measurer.measure(swarm::world, space));
      if (streams.trajectories) writeTrajectoryRows(streams.trajectories, step, swarm::world);
    }
    progress.stepsDone(step);
    // Checked last, so a row due at this step is already written.
    return stopRequested == 0;
  });
  progress.finish();
  return done;
}

}  // namespace headless
