// Cost of one simulation step under the query-heavy rules, with drawing and message pumping
// reduced to nothing, beside plain scans that follow the query definitions word for word.

#include <benchmark/benchmark.h>

#include "render/canvas.h"
#include "sim/panel_view.h"
#include "sim/random.h"
#include "sim/steering.h"
#include "sim/step.h"
#include "sim/world.h"
#include "support/reference_queries.h"

namespace swarm {
namespace {

class NullCanvas : public Canvas {
 public:
  void setPenColor(TColor) override {}
  TColor penColor() const override { return 0; }
  void setPenWidth(int) override {}
  int penWidth() const override { return 1; }
  void setBrushColor(TColor) override {}
  TColor brushColor() const override { return 0; }
  void setBrushStyle(BrushStyle) override {}
  BrushStyle brushStyle() const override { return BrushStyle::Solid; }
  void polygon(const TPoint*, int) override {}
  void moveTo(int, int) override {}
  void lineTo(int, int) override {}
  void ellipse(int, int, int, int) override {}
  void refresh() override {}
};

class NullPanel : public PanelView {
 public:
  int trailMode() const override { return 0; }
  int colorMode() const override { return 0; }
  int spaceMode() const override { return 1; }  // Wrap, as at start-up
  int depthPosition() const override { return 150; }
  ObstacleRect obstacle(int) const override { return {}; }
  void bringObstaclesToFront() override {}
  void setSimDelaySliderToMaximum() override {}
  void processMessages() override {}
  void sleepMilliseconds(int) override {}
};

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

void BM_Step(benchmark::State& state) {
  buildWorld(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    simulationStep();
    benchmark::DoNotOptimize(world.agents[0].dx);
  }
  state.SetLabel("simulationStep, no drawing");
}

// The queries alone, once per agent, as the program runs them.
void BM_SightQueries(benchmark::State& state) {
  buildWorld(2);
  for (auto _ : state) {
    for (int i = 0; i < Population; ++i) agentsInSight(i);
    benchmark::DoNotOptimize(world.steerX);
  }
}

void BM_NearestQueries(benchmark::State& state) {
  buildWorld(8);
  for (auto _ : state) {
    for (int i = 0; i < Population; ++i) nearestNeighbor(i);
    benchmark::DoNotOptimize(world.nearestIndex);
  }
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

// Rule 0 makes no query: what the rest of the step costs.
BENCHMARK(BM_Step)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Step)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SightQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceSightScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Step)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NearestQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceNearestScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Step)->Arg(14)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceNearestAndSpeedScan)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace swarm

BENCHMARK_MAIN();
