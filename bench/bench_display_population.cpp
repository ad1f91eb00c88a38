// Drawn steps a second with a large swarm on the real window: 10,000 agents under rule 2 at
// sight radius 50, no trail, coloured by speed, pointing triangles of agent size 1, 2 and 3,
// set on the panel as a user sets them, on a full-HD X display:
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_display_population
//
// Where a step's time goes, in three columns for each size: on the window, taken as the run
// loop takes it (erased and drawn agent by agent, the window's events handled between agents
// and after the step, the frames shown); drawn on the window's canvas with no event handled
// and so no frame shown; and the simulation alone, nothing drawn. Wall time: the X server's
// share of showing the frames counts.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSlider>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "null_host.h"
#include "render/null_canvas.h"
#include "settings/setting_rows.h"
#include "side_by_side.h"
#include "sim/message_pump.h"
#include "sim/panel_view.h"
#include "sim/random.h"
#include "sim/step.h"
#include "sim/world.h"
#include "sound/silent_midi_out.h"
#include "step_timing.h"
#include "ui/canvas_widget.h"
#include "ui/main_window.h"
#include "ui/panel/radio_group.h"

namespace {

using swarm::world;

constexpr int Population = 10000;
constexpr int SightRadius = 50;
constexpr int AgentSizes[] = {1, 2, 3};

swarm::NullCanvas nullCanvas;

void useWindow() {
  swarm::host = {&Form1->PaintBox1->canvas(), static_cast<swarm::PanelView*>(Form1)};
}

// Waits until the X server has the window on the screen.
void showFullScreen() {
  Form1->show();
  Form1->raise();
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 3000 && !(Form1->windowHandle() && Form1->windowHandle()->isExposed()))
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  QCoreApplication::processEvents();
}

// The panel's controls, as a user sets them; the population last, for it places the swarm.
void chooseOnPanel(int agentSize) {
  useWindow();
  Form1->RadioGroupRules->setItemIndex(2);
  Form1->RadioGroupAgentViz->setItemIndex(0);
  Form1->RadioGroupTrail->setItemIndex(0);
  Form1->RadioGroupColor->setItemIndex(1);
  Form1->TrackBarRadius->setValue(SightRadius);
  Form1->TrackBarSize->setValue(agentSize);
  Form1->TrackBarPopulation->setValue(Population);
}

// The same swarm for every measurement: placed from a fixed seed and warmed up.
void placeSwarm() {
  world.simDelay = 0;
  world.stopped = true;
  swarm::seedRandom(20240611);
  swarm::randomizeAll();
  for (int k = 0; k < 5; ++k) swarm::simulationStep();
}

void countStepsPerSecond(benchmark::State& state) {
  state.counters["steps/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void drawnOnWindow(benchmark::State& state) {
  chooseOnPanel(static_cast<int>(state.range(0)));
  placeSwarm();
  bench::timeSteps(state, [](int) { swarm::pumpMessages(); });
  countStepsPerSecond(state);
}

// Drawn on the window's canvas with no event handled: no frame reaches the screen.
void drawnNotShown(benchmark::State& state) {
  chooseOnPanel(static_cast<int>(state.range(0)));
  bench::PanelWithoutEvents withoutEvents(*Form1);
  swarm::host = {&Form1->PaintBox1->canvas(), &withoutEvents};
  placeSwarm();
  bench::timeSteps(state);
  countStepsPerSecond(state);
  useWindow();
}

// The world the window made, stepped with nothing drawn and no event handled.
void nothingDrawn(benchmark::State& state) {
  chooseOnPanel(static_cast<int>(state.range(0)));
  bench::PanelWithoutEvents withoutEvents(*Form1);
  swarm::host = {&nullCanvas, &withoutEvents};
  placeSwarm();
  bench::timeSteps(state);
  countStepsPerSecond(state);
  useWindow();
}

void agentSizes(benchmark::internal::Benchmark* b) {
  for (int size : AgentSizes) b->Arg(size);
  b->ArgName("size")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
}

BENCHMARK(drawnOnWindow)->Apply(agentSizes);
BENCHMARK(drawnNotShown)->Apply(agentSizes);
BENCHMARK(nothingDrawn)->Apply(agentSizes);

// Each size drawn and shown beside the simulation alone.
std::vector<bench::Comparison> comparisons() {
  std::vector<bench::Comparison> rows;
  for (int size : AgentSizes) {
    const std::string arguments = "/size:" + std::to_string(size) + "/min_time:2.000/real_time";
    const std::string label = "size " + std::to_string(size);
    rows.push_back({label + " drawn", "drawnNotShown" + arguments, "nothingDrawn" + arguments});
    rows.push_back({label + " shown", "drawnOnWindow" + arguments, "nothingDrawn" + arguments});
  }
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "bench_display_population: needs an X display; run it under xvfb-run\n");
    return 1;
  }
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  // The records for the swarm are made before the window builds its world and its panel.
  settings::setMaximumPopulation(Population);
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  TForm1 window(std::make_unique<swarm::SilentMidiOut>());
  showFullScreen();
  bench::SideBySideReporter reporter(bench::TimeKind::Real,
                                     "10,000 agents drawn, then also shown, beside nothing drawn",
                                     comparisons());
  const int status = bench::runSideBySide(argc, argv, 5, reporter);
  swarm::host = {};
  return status;
}
