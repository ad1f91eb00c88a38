// Steps per second of the whole program's hot path: 700 agents under rule 0, "No Trail",
// pointing triangles, drawn on the real window's canvas with messages pumped after every
// agent, under Qt's offscreen platform. Also counts the allocations made per step.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "null_host.h"
#include "render/raster_canvas.h"
#include "sim/panel_view.h"
#include "sim/step.h"
#include "sim/world.h"
#include "support/allocation_counter.h"
#include "support/silent_midi_out.h"
#include "ui/main_window.h"

namespace {

void prepareWindow(int shape) {
  swarm::world.population = 700;
  swarm::world.rule = 0;
  swarm::world.agentShape = shape;
  Form1->RadioGroupTrail->setItemIndex(0);
  Form1->RadioGroupColor->setItemIndex(1);
  Form1->show();
  QCoreApplication::processEvents();
}

void simulationStepOnTheWindow(benchmark::State& state) {
  prepareWindow(static_cast<int>(state.range(0)));
  for (int i = 0; i < 20; ++i) swarm::simulationStep();  // warm up
  const std::size_t allocationsBefore = allocation_counter::count();
  std::int64_t steps = 0;
  for (auto _ : state) {
    swarm::simulationStep();
    ++steps;
  }
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
  state.counters["allocs/step"] =
      static_cast<double>(allocation_counter::count() - allocationsBefore) / static_cast<double>(steps);
}
BENCHMARK(simulationStepOnTheWindow)->Arg(0)->ArgName("shape")->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The drawing alone, without the message pumping that a step does after every agent.
void drawingWithoutPumping(benchmark::State& state) {
  prepareWindow(0);
  swarm::Canvas& canvas = *swarm::host.canvas;
  swarm::PanelView* window = swarm::host.panel;
  bench::PanelWithoutEvents noPump(*window);
  swarm::host = {&canvas, &noPump};
  const std::size_t allocationsBefore = allocation_counter::count();
  std::int64_t steps = 0;
  for (auto _ : state) {
    swarm::simulationStep();
    ++steps;
  }
  state.counters["allocs/step"] =
      static_cast<double>(allocation_counter::count() - allocationsBefore) / static_cast<double>(steps);
  swarm::host = {&canvas, window};
}
BENCHMARK(drawingWithoutPumping)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  TForm1 window(std::make_unique<swarm::testing::SilentMidiOut>());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
