#include "headless/step_run.h"

#include "sim/step.h"

namespace headless {

std::int64_t runSteps(std::int64_t steps, const AfterStep& afterStep) {
  std::int64_t done = 0;
  // Called before each step, so the step just done is looked at before the next begins.
  swarm::runLoopWith([&] {
    if (done > 0 && !afterStep(done)) return false;
    if (done == steps) return false;
    ++done;
    return true;
  });
  return done;
}

}  // namespace headless
