// Cost of one simulation step as the swarm grows, with nothing drawn and no messages pumped:
// the neighbourhood queries answered from the cells beside the same step scanning every live
// agent, for several sight radii, and at 700 agents beside a plain vectorised scan of the
// same sight queries. Steps per second are printed as a rate.

#include <benchmark/benchmark.h>

#include <memory>

#include "null_host.h"
#include "sim/agent_capacity.h"
#include "sim/cell_grid.h"
#include "sim/panel_view.h"
#include "sim/position_lanes.h"
#include "sim/random.h"
#include "sim/steering.h"
#include "sim/step.h"
#include "sim/world.h"
#include "step_timing.h"
#include "support/vectorised_reference.h"

namespace swarm {
namespace {

bench::NullCanvas nullCanvas;
bench::NullPanel nullPanel;

// A full-HD screen, agents from a fixed seed. Records for the largest swarm are made once.
void buildWorld(int population, int radius, int rule) {
  if (agentCapacity() < LargestMaximumPopulation) setMaximumPopulation(LargestMaximumPopulation);
  world = World{};
  host = {&nullCanvas, &nullPanel};
  world.worldWidth = 1920;
  world.worldHeight = 1080;
  world.population = population;
  world.sightRadius = radius;
  world.rule = rule;
  seedRandom(20240611);
  randomizeAll();
}

void timeSteps(benchmark::State& state, NeighbourSearch search, int rule) {
  const auto population = static_cast<int>(state.range(0));
  const auto radius = static_cast<int>(state.range(1));
  buildWorld(population, radius, rule);
  useNeighbourSearch(search);
  bench::timeSteps(state, [](int) { benchmark::DoNotOptimize(world.agents[0].dx); });
  useNeighbourSearch(NeighbourSearch::Auto);
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}

void BM_StepCells(benchmark::State& state) { timeSteps(state, NeighbourSearch::Cells, 2); }
void BM_StepScan(benchmark::State& state) { timeSteps(state, NeighbourSearch::Scan, 2); }
void BM_StepAuto(benchmark::State& state) { timeSteps(state, NeighbourSearch::Auto, 2); }

// Rule 0: no query at all, what the rest of a step costs.
void BM_StepWithoutQueries(benchmark::State& state) { timeSteps(state, NeighbourSearch::Auto, 0); }

// Rule 8: one nearest-neighbour query an agent.
void BM_NearestStepCells(benchmark::State& state) { timeSteps(state, NeighbourSearch::Cells, 8); }
void BM_NearestStepScan(benchmark::State& state) { timeSteps(state, NeighbourSearch::Scan, 8); }

// The sight queries of one step as the program answers them, agent by agent over the world as
// it stands: what the step's queries cost, without steering, moving or drawing.
void sightQueries(benchmark::State& state, NeighbourSearch search) {
  buildWorld(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 2);
  useNeighbourSearch(search);
  world.activeSteps = 1;  // the queries read lanes and cells only inside a step
  for (auto _ : state) {
    lanesAtStepStart();
    for (int i = 0; i < world.population; ++i) agentsInSight(i);
    benchmark::DoNotOptimize(world.steerX);
  }
  world.activeSteps = 0;
  useNeighbourSearch(NeighbourSearch::Auto);
}
void BM_SightQueriesCells(benchmark::State& state) { sightQueries(state, NeighbourSearch::Cells); }
void BM_SightQueriesScan(benchmark::State& state) { sightQueries(state, NeighbourSearch::Scan); }

// The sight queries of one step as a vectorised scan of every agent: the brute force at its best.
void BM_VectorisedSightScan(benchmark::State& state) {
  buildWorld(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 2);
  reference::VectorisedScan scan;
  for (auto _ : state) {
    scan.load();
    for (int i = 0; i < world.population; ++i) scan.agentsInSight(i);
    benchmark::DoNotOptimize(world.steerX);
  }
  state.SetLabel(scan.usesAvx2() ? "AVX2" : "SSE2");
}

void populationsAndRadii(benchmark::internal::Benchmark* b, int largestScanned) {
  for (int population : {700, 2000, 10000, 30000, 100000}) {
    if (population > largestScanned) continue;
    for (int radius : {20, 50, 200}) {
      if (radius == 200 && population > 10000) continue;
      b->Args({population, radius});
    }
  }
  b->ArgNames({"agents", "radius"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_StepCells)->Apply([](auto* b) { populationsAndRadii(b, 100000); });
BENCHMARK(BM_StepScan)->Apply([](auto* b) { populationsAndRadii(b, 30000); });
BENCHMARK(BM_StepAuto)->Args({700, 200})->Args({2000, 50})->ArgNames({"agents", "radius"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepWithoutQueries)->Args({700, 200})->Args({10000, 200})->Args({100000, 200})
    ->ArgNames({"agents", "radius"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NearestStepCells)->Apply([](auto* b) { populationsAndRadii(b, 100000); });
BENCHMARK(BM_NearestStepScan)->Apply([](auto* b) { populationsAndRadii(b, 10000); });
BENCHMARK(BM_SightQueriesCells)->Apply([](auto* b) { populationsAndRadii(b, 100000); });
BENCHMARK(BM_SightQueriesScan)->Args({700, 200})->Args({700, 50})
    ->ArgNames({"agents", "radius"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorisedSightScan)->Args({700, 200})->Args({700, 50})
    ->ArgNames({"agents", "radius"})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace swarm

BENCHMARK_MAIN();
