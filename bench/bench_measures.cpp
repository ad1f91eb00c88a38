// Cost of measuring the swarm's order at 700 agents on a full-HD world under rule 2: all the
// measures at once, beside the nearest neighbours and groups found by looking at every pair, on
// flat arrays and as plainly as the tests do; and a headless step with and without the
// measures taken every tenth step, timed as the other step benchmarks time it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "measure/disjoint_sets.h"
#include "measure/pairwise_reference.h"
#include "measure/plane.h"
#include "measure/swarm_measures.h"
#include "measure/world_sample.h"
#include "null_host.h"
#include "step_timing.h"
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

// The nearest neighbours and the groups by every pair, as flat loops over arrays that the
// compiler vectorises: the distances from one agent to all, their least, and the links among
// them joined into groups.
class EveryPairOnFlatArrays {
 public:
  explicit EveryPairOnFlatArrays(const measure::SwarmSample& s)
      : wrap_(s.space == measure::Space::Wrap), width_(s.width), height_(s.height),
        radiusSquared_(s.sightRadius * s.sightRadius) {
    for (const measure::AgentSample& a : s.agents) {
      xs_.push_back(wrap_ ? measure::Plane::intoRange(a.x, width_) : a.x);
      ys_.push_back(wrap_ ? measure::Plane::intoRange(a.y, height_) : a.y);
    }
    squared_.resize(xs_.size());
  }

  double run() {
    const int n = static_cast<int>(xs_.size());
    sets_.reset(n);
    double nearest = 0;
    for (int i = 0; i < n; ++i) {
      distancesFrom(i);
      squared_[i] = std::numeric_limits<double>::infinity();
      double best = squared_[0];
      for (int j = 1; j < n; ++j) best = squared_[j] < best ? squared_[j] : best;
      nearest += std::sqrt(best);
      for (int j = i + 1; j < n; ++j)
        if (squared_[j] <= radiusSquared_) sets_.join(i, j);
    }
    return nearest / n;
  }

 private:
  void distancesFrom(int i) {
    const double x = xs_[i], y = ys_[i];
    const double halfW = width_ / 2, halfH = height_ / 2;
    for (std::size_t j = 0; j < xs_.size(); ++j) {
      double dx = xs_[j] - x, dy = ys_[j] - y;
      if (wrap_) {
        dx += (dx < -halfW ? width_ : 0.0) - (dx > halfW ? width_ : 0.0);
        dy += (dy < -halfH ? height_ : 0.0) - (dy > halfH ? height_ : 0.0);
      }
      squared_[j] = dx * dx + dy * dy;
    }
  }

  bool wrap_;
  double width_, height_, radiusSquared_;
  std::vector<double> xs_, ys_, squared_;
  measure::DisjointSets sets_;
};

void BM_NeighboursAndGroupsByEveryPairFlat(benchmark::State& state) {
  buildWorld(static_cast<int>(state.range(0)));
  const int space = static_cast<int>(state.range(1));
  std::vector<measure::AgentSample> agents;
  EveryPairOnFlatArrays pairs(measure::sampleOf(world, space, agents));
  for (auto _ : state) benchmark::DoNotOptimize(pairs.run());
  state.SetLabel(spaceNames[space]);
}

// The same, as plainly as the tests' reference finds them.
void BM_NeighboursAndGroupsByEveryPair(benchmark::State& state) {
  buildWorld(static_cast<int>(state.range(0)));
  const int space = static_cast<int>(state.range(1));
  std::vector<measure::AgentSample> agents;
  const measure::SwarmSample sample = measure::sampleOf(world, space, agents);
  for (auto _ : state) benchmark::DoNotOptimize(measure::reference::pairwise(sample));
  state.SetLabel(spaceNames[space]);
}

// The measures, when asked for, after every tenth step.
void BM_StepUnderRule2(benchmark::State& state) {
  const bool measuring = state.range(0) != 0;
  buildWorld(200);
  measure::SwarmMeasurer measurer;
  bench::timeSteps(state, [&](int stepsFromStart) {
    if (measuring && stepsFromStart == bench::StepsFromOneStart)
      benchmark::DoNotOptimize(measurer.measure(world, nullPanel.spaceMode()));
  });
  state.SetLabel(measuring ? "measures every 10 steps" : "no measures");
}

BENCHMARK(BM_AllMeasures)
    ->ArgsProduct({{200, 50}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NeighboursAndGroupsByEveryPairFlat)
    ->ArgsProduct({{200, 50}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NeighboursAndGroupsByEveryPair)
    ->ArgsProduct({{200, 50}, {1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepUnderRule2)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
