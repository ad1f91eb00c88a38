#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "render/draw.h"
#include "sim/random.h"
#include "sim/step.h"
#include "sim/world.h"

namespace bench {

// The world every step benchmark starts from: 700 agents from a fixed seed under rule 2,
// drawn afresh and warmed up by a few steps, frames included.
inline void prepareStepWorld() {
  using swarm::world;
  world.population = 700;
  world.rule = 2;
  world.agentShape = 0;
  world.simDelay = 0;
  world.stopped = true;
  swarm::seedRandom(20240611);
  swarm::randomizeAll();
  for (int k = 0; k < 20; ++k) swarm::simulationStep();
}

// Left to run on, the swarm gathers and spreads by turns and a step's cost drifts with it
// (under rule 2 the agents in sight of each vary by half over a few thousand steps), and the
// faster side of a comparison would run further. So every measurement steps from the same
// world, put back and drawn afresh every few steps outside the timing. `afterStep`, when given,
// is timed with each step and told how many steps from the start that step was.
constexpr int StepsFromOneStart = 10;

inline void timeSteps(benchmark::State& state,
                      const std::function<void(int stepsFromStart)>& afterStep = {}) {
  using swarm::world;
  const auto start = std::make_unique<swarm::World>(world);
  int steps = 0;
  for (auto _ : state) {
    if (steps++ == StepsFromOneStart) {
      state.PauseTiming();
      world = *start;
      swarm::redrawAllAgents();
      steps = 1;
      state.ResumeTiming();
    }
    swarm::simulationStep();
    if (afterStep) afterStep(steps);
  }
}

}  // namespace bench
