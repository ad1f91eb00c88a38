// Cost of measuring the swarm's order at 700 agents on a full-HD world under rule 2: all the
// measures at once, beside the nearest neighbours and groups found by looking at every pair;
// and a headless step with and without the measures taken every tenth step.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "measure/pairwise_reference.h"
#include "measure/swarm_measures.h"
#include "measure/world_sample.h"
#include "null_host.h"
#include "sim/random.h"
#include "sim/step.h"
#include "sim/world.h"

namespace {

using swarm::world;

bench::NullCanvas nullCanvas;
bench::NullPanel nullPanel;

constexpr int Population = 700;
constexpr const char* spaceNames[] = {"Bounce", "Wrap", "Infinite"};

// 700 agents from a fixed seed, moved on a few steps under rule 2 so that they have begun to
// align with those in sight.
void buildWorld(int sightRadius) {
  world = swarm::World{};
  swarm::host.canvas = &nullCanvas;
  swarm::host.panel = &nullPanel;
  world.worldWidth = 1920;
  world.worldHeight = 1080;
  world.sightRadius = sightRadius;
  swarm::seedRandom(20240611);
  swarm::createPopulation();
  world.population = Population;
  swarm::randomizeAll();
  world.rule = 2;
  for (int k = 0; k < 20; ++k) swarm::simulationStep();
}

// Arguments: the sight radius, the Space item.
void BM_AllMeasures(benchmark::State& state) {
  buildWorld(static_cast<int>(state.range(0)));
  const int space = static_cast<int>(state.range(1));
  measure::SwarmMeasurer measurer;
  for (auto _ : state) benchmark::DoNotOptimize(measurer.measure(world, space));
  const measure::SwarmMeasures m = measurer.measure(world, space);
  state.SetLabel(std::string(spaceNames[space]) + ", " + std::to_string(m.clusters) + " groups");
}

// Only the nearest neighbours and the groups, by every pair.
void BM_NeighboursAndGroupsByEveryPair(benchmark::State& state) {
  buildWorld(static_cast<int>(state.range(0)));
  const int space = static_cast<int>(state.range(1));
  std::vector<measure::AgentSample> agents;
  const measure::SwarmSample sample = measure::sampleOf(world, space, agents);
  for (auto _ : state) benchmark::DoNotOptimize(measure::reference::pairwise(sample));
  state.SetLabel(spaceNames[space]);
}

// Steps from the same world throughout, put back every ten steps outside the timing, as the
// step benchmarks do; the measures, when asked for, after every tenth step.
void BM_StepUnderRule2(benchmark::State& state) {
  const bool measuring = state.range(0) != 0;
  buildWorld(200);
  const auto start = std::make_unique<swarm::World>(world);
  measure::SwarmMeasurer measurer;
  constexpr int StepsFromOneStart = 10;
  int steps = 0;
  for (auto _ : state) {
    if (steps++ == StepsFromOneStart) {
      state.PauseTiming();
      world = *start;
      steps = 1;
      state.ResumeTiming();
    }
    swarm::simulationStep();
    if (measuring && steps == StepsFromOneStart)
      benchmark::DoNotOptimize(measurer.measure(world, nullPanel.spaceMode()));
  }
  state.SetLabel(measuring ? "measures every 10 steps" : "no measures");
}

BENCHMARK(BM_AllMeasures)
    ->ArgsProduct({{200, 50}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NeighboursAndGroupsByEveryPair)
    ->ArgsProduct({{200, 50}, {1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepUnderRule2)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
