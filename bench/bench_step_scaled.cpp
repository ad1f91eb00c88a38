// The full step on a monitor at 200 % beside the same monitor size at 100 %: 700 agents under
// rule 2, coloured by speed, no trail, pointing triangles, messages pumped after every agent and
// the frames copied into the window's image at the display's own pixels. Both worlds are
// 1920x1080 logical pixels; the scaled one is drawn on 3840x2160 device pixels.
//
//   build/bench/bench_step_scaled
//
// It needs no display: Qt's offscreen platform is given the two monitors, one of each scale.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryFile>
#include <cstdio>
#include <memory>

#include "render/draw.h"
#include "render/raster_canvas.h"
#include "sim/random.h"
#include "sim/step.h"
#include "sim/world.h"
#include "sound/silent_midi_out.h"
#include "step_timing.h"
#include "ui/canvas_widget.h"
#include "ui/main_window.h"

namespace {

using swarm::world;

// The two monitors, side by side, in device pixels. The first is at 200 % as X11 desktops set
// it, by its logical DPI: Qt scales its windows by 192 / 96.
constexpr char Monitors[] = R"({"synchronousWindowSystemEvents": false, "screens": [
  {"name": "uhd-200", "x": 0, "y": 0, "width": 3840, "height": 2160,
   "logicalDpi": 192, "logicalBaseDpi": 96, "dpr": 1},
  {"name": "fhd-100", "x": 3840, "y": 0, "width": 1920, "height": 1080,
   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

QScreen* screenNamed(const char* name) {
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->name() == QLatin1String(name)) return screen;
  return nullptr;
}

// The program's own window on that monitor, shown, with the swarm as the user starts it.
std::unique_ptr<TForm1> windowOn(QScreen* screen) {
  auto window = std::make_unique<TForm1>(std::make_unique<swarm::SilentMidiOut>(), screen);
  window->show();
  QCoreApplication::processEvents();
  window->RadioGroupTrail->setItemIndex(0);
  window->RadioGroupColor->setItemIndex(1);
  window->RadioGroupSpace->setItemIndex(1);
  bench::prepareStepWorld();
  return window;
}

// Left to run on, a step's cost drifts as the swarm gathers and spreads; both sides step from
// the same world, put back and drawn afresh every few steps outside the timing.
void timeSteps(benchmark::State& state, const char* monitor) {
  QScreen* screen = screenNamed(monitor);
  if (!screen) {
    state.SkipWithError("the offscreen platform did not take the monitors");
    return;
  }
  const std::unique_ptr<TForm1> window = windowOn(screen);
  const swarm::RasterCanvas& canvas = window->PaintBox1->canvas();
  bench::timeSteps(state);
  state.counters["steps/s"] = benchmark::Counter(double(state.iterations()),
                                                 benchmark::Counter::kIsRate);
  state.SetLabel(std::to_string(canvas.width()) + "x" + std::to_string(canvas.height()) +
                 " device pixels, scale " + std::to_string(canvas.scale()).substr(0, 4));
  window->close();
}

void stepAtScale2(benchmark::State& state) { timeSteps(state, "uhd-200"); }
void stepAtScale1(benchmark::State& state) { timeSteps(state, "fhd-100"); }

BENCHMARK(stepAtScale2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(stepAtScale1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QTemporaryFile monitors;
  if (!monitors.open() || monitors.write(Monitors) < 0 || !monitors.flush()) {
    std::fprintf(stderr, "bench_step_scaled: cannot write the monitors' description\n");
    return 1;
  }
  const QByteArray platform = "offscreen:configfile=" + monitors.fileName().toLocal8Bit();
  qputenv("QT_QPA_PLATFORM", platform);
  qunsetenv("QT_SCALE_FACTOR");
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
