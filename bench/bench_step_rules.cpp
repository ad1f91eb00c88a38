// Cost of one simulation step under the query-heavy rules, with drawing and message pumping
// reduced to nothing, beside plain scans that follow the query definitions word for word and
// beside vectorised two-pass scans of the same data (doubles first, extended precision only
// near an edge), which is about as fast as exact queries go. A table at the end sets each
// rule's step beside its vectorised scan.

#include <benchmark/benchmark.h>

#include <memory>

#include "null_host.h"
#include "side_by_side.h"
#include "sim/lane_scan.h"
#include "sim/position_lanes.h"
#include "sim/random.h"
#include "sim/steering.h"
#include "sim/step.h"
#include "sim/world.h"
#include "step_timing.h"
#include "support/reference_queries.h"
#include "support/vectorised_reference.h"

namespace swarm {
namespace {

using bench::NullCanvas;
using bench::NullPanel;

NullCanvas nullCanvas;
NullPanel nullPanel;

constexpr int Population = 700;

// The same world for every benchmark: a full-HD screen, 700 agents from a fixed seed.
void buildWorld(int rule) {
  world = World{};
  host.canvas = &nullCanvas;
  host.panel = &nullPanel;
  world.worldWidth = 1920;
  world.worldHeight = 1080;
  seedRandom(20240611);
  createPopulation();
  world.population = Population;
  randomizeAll();
  world.rule = rule;
}

// Steps from the world that the scans below read. Left to run on, the swarm would gather
// and spread by turns (under rule 2 the agents in sight of each vary by half over a few
// thousand steps), and the step would no longer be timed on the same data as the scans; so
// every few steps the world is put back, outside the timing.
void stepsFromTheStartingWorld(benchmark::State& state, int rule) {
  buildWorld(rule);
  bench::timeSteps(state, [](int) { benchmark::DoNotOptimize(world.agents[0].dx); });
}

void BM_Step(benchmark::State& state) {
  stepsFromTheStartingWorld(state, static_cast<int>(state.range(0)));
  state.SetLabel(avx2Supported() ? "simulationStep, no drawing, AVX2 lanes"
                                 : "simulationStep, no drawing, SSE2 lanes");
}

// The same step with the queries reading every record, as they did before the lanes.
void BM_StepOnRecords(benchmark::State& state) {
  const ScanPath programPath = scanPath();
  useScanPath(ScanPath::Records);
  stepsFromTheStartingWorld(state, static_cast<int>(state.range(0)));
  useScanPath(programPath);
  state.SetLabel("simulationStep, no drawing, records");
}

// The queries alone, once per agent, along each path, as a step runs them: the lanes are
// made once and nothing moves meanwhile.
constexpr ScanPath paths[] = {ScanPath::Records, ScanPath::Sse2Lanes, ScanPath::Avx2Lanes};
constexpr const char* pathLabels[] = {"records", "SSE2 lanes", "AVX2 lanes"};

template <class Query>
void queriesAlongPath(benchmark::State& state, int rule, Query query) {
  const auto path = static_cast<std::size_t>(state.range(0));
  if (paths[path] == ScanPath::Avx2Lanes && !avx2Supported()) return state.SkipWithError("no AVX2");
  buildWorld(rule);
  const ScanPath programPath = scanPath();
  useScanPath(paths[path]);
  world.activeSteps = 1;
  for (auto _ : state) {
    lanesAtStepStart();
    for (int i = 0; i < Population; ++i) query(i);
  }
  world.activeSteps = 0;
  useScanPath(programPath);
  state.SetLabel(pathLabels[path]);
}

void BM_SightQueries(benchmark::State& state) {
  queriesAlongPath(state, 2, [](int i) {
    agentsInSight(i);
    benchmark::DoNotOptimize(world.steerX);
  });
}

void BM_NearestQueries(benchmark::State& state) {
  queriesAlongPath(state, 8, [](int i) { benchmark::DoNotOptimize(nearestNeighbor(i)); });
}

// The same queries as a plain extended-precision scan with every distance truncated.
void BM_ReferenceSightScan(benchmark::State& state) {
  buildWorld(2);
  for (auto _ : state) {
    for (int i = 0; i < Population; ++i) reference::agentsInSight(i);
    benchmark::DoNotOptimize(world.steerX);
  }
}

void BM_ReferenceNearestScan(benchmark::State& state) {
  buildWorld(8);
  for (auto _ : state) {
    for (int i = 0; i < Population; ++i) reference::nearestNeighbor(i);
    benchmark::DoNotOptimize(world.nearestIndex);
  }
}

// Rule 14 adds two speeds to each nearest-neighbour query.
void BM_ReferenceNearestAndSpeedScan(benchmark::State& state) {
  buildWorld(14);
  for (auto _ : state) {
    int faster = 0;
    for (int i = 0; i < Population; ++i) {
      const int nearest = reference::nearestNeighbor(i);
      faster += speed(world.agents[nearest]) > speed(world.agents[i]);
    }
    benchmark::DoNotOptimize(faster);
  }
}

// The vectorised scans, with the positions loaded into lanes once per sweep of queries.
void BM_VectorisedSightScan(benchmark::State& state) {
  buildWorld(2);
  reference::VectorisedScan scan;
  for (auto _ : state) {
    scan.load();
    for (int i = 0; i < Population; ++i) scan.agentsInSight(i);
    benchmark::DoNotOptimize(world.steerX);
  }
  state.SetLabel(scan.usesAvx2() ? "AVX2" : "SSE2");
}

void BM_VectorisedNearestScan(benchmark::State& state) {
  buildWorld(8);
  reference::VectorisedScan scan;
  for (auto _ : state) {
    scan.load();
    for (int i = 0; i < Population; ++i) scan.nearestNeighbor(i);
    benchmark::DoNotOptimize(world.nearestIndex);
  }
  state.SetLabel(scan.usesAvx2() ? "AVX2" : "SSE2");
}

void BM_VectorisedNearestAndSpeedScan(benchmark::State& state) {
  buildWorld(14);
  reference::VectorisedScan scan;
  for (auto _ : state) {
    scan.load();
    int faster = 0;
    for (int i = 0; i < Population; ++i) {
      const int nearest = scan.nearestNeighbor(i);
      faster += speed(world.agents[nearest]) > speed(world.agents[i]);
    }
    benchmark::DoNotOptimize(faster);
  }
  state.SetLabel(scan.usesAvx2() ? "AVX2" : "SSE2");
}

// Rule 0 makes no query: what the rest of the step costs.
BENCHMARK(BM_Step)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Step)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepOnRecords)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SightQueries)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceSightScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorisedSightScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Step)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NearestQueries)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceNearestScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorisedNearestScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Step)->Arg(14)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceNearestAndSpeedScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorisedNearestAndSpeedScan)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace swarm

// CPU time rather than wall time: the machine may be shared, and a step waits for nothing.
int main(int argc, char** argv) {
  bench::SideBySideReporter reporter(
      bench::TimeKind::Cpu, "Step beside the vectorised exact scan of the same queries",
      {{"rule 2", "BM_Step/2", "BM_VectorisedSightScan"},
       {"(records)", "BM_StepOnRecords/2", "BM_VectorisedSightScan"},
       {"rule 8", "BM_Step/8", "BM_VectorisedNearestScan"},
       {"rule 14", "BM_Step/14", "BM_VectorisedNearestAndSpeedScan"}});
  return bench::runSideBySide(argc, argv, 9, reporter);
}
