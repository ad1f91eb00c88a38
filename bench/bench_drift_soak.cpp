// Drift mode left running on the real window under Qt's offscreen platform, with every timer
// of the window (the beat included) running TimeScale times faster than in the program, so
// that each minute here stands for TimeScale minutes of unattended drift. Prints the resident
// memory, the probe memo's lines, the window's object count and the CPU time at the start, in
// the middle and at the end, then the number of events of each timer.
//
//   bench_drift_soak [seconds]     (default 180 s, standing for 72 minutes of drift)

#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "sim/world.h"
#include "support/silent_midi_out.h"
#include "ui/main_window.h"

namespace {

constexpr int TimeScale = 24;

long residentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// One timer of the window with the program's own interval and the events it gave here.
struct CountedTimer {
  QTimer* timer;
  int interval;
  long events = 0;
};

// The window's timers, found by their names, in the order the window made them.
std::vector<CountedTimer> windowTimers(TForm1& window) {
  std::vector<CountedTimer> timers;
  for (QTimer* timer : window.findChildren<QTimer*>()) {
    if (timer->objectName().startsWith("Timer")) timers.push_back({timer, timer->interval()});
  }
  return timers;
}

void speedUp(QTimer* timer) { timer->setInterval(std::max(1, timer->interval() / TimeScale)); }

class Report {
 public:
  explicit Report(TForm1& window) : window_(window) {
    std::printf("%-7s %8s %8s %11s %11s %9s %6s\n", "sample", "wall s", "drift min", "RSS KiB",
                "memo lines", "objects", "CPU %");
  }

  void sample(const char* name) {
    const double wall = clock_.isValid() ? clock_.elapsed() / 1000.0 : 0.0;
    if (!clock_.isValid()) clock_.start();
    const double cpu = cpuSeconds();
    const double busy = wall > lastWall_ ? 100.0 * (cpu - lastCpu_) / (wall - lastWall_) : 0.0;
    std::printf("%-7s %8.1f %8.1f %11ld %11d %9lld %6.0f\n", name, wall, wall * TimeScale / 60.0,
                residentKiB(), window_.MemoProbe->document()->blockCount(),
                static_cast<long long>(window_.findChildren<QObject*>().size()), busy);
    std::fflush(stdout);
    lastWall_ = wall;
    lastCpu_ = cpu;
  }

  double elapsedSeconds() const { return clock_.elapsed() / 1000.0; }

 private:
  TForm1& window_;
  QElapsedTimer clock_;
  double lastWall_ = 0.0;
  double lastCpu_ = 0.0;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const int seconds = argc > 1 ? std::max(2, std::atoi(argv[1])) : 180;
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  TForm1 window(std::make_unique<swarm::testing::SilentMidiOut>());
  window.show();
  QCoreApplication::processEvents();

  std::vector<CountedTimer> timers = windowTimers(window);
  for (CountedTimer& counted : timers) {
    speedUp(counted.timer);
    QObject::connect(counted.timer, &QTimer::timeout, [&counted] { ++counted.events; });
  }
  // The tempo drift sets the beat's interval through the Beats per Second group: speed it up
  // after the group's own handler.
  auto beatsClick = window.RadioGroupBeatsPerSecond->onClick;
  window.RadioGroupBeatsPerSecond->onClick = [&window, beatsClick] {
    beatsClick();
    speedUp(window.TimerSound);
  };

  std::printf("drift soak: %d s at %dx, standing for %d minutes of drift\n", seconds, TimeScale,
              seconds * TimeScale / 60);
  Report report(window);
  QMetaObject::invokeMethod(
      &window, [&] { report.sample("start"); }, Qt::QueuedConnection);
  QTimer::singleShot(seconds * 500, &window, [&] { report.sample("middle"); });
  QTimer::singleShot(seconds * 1000, &window, [&] {
    report.sample("end");
    swarm::world.stopped = true;
  });

  window.RadioGroupTimers->setItemIndex(1);  // "On A": runs until stopped

  const double drifted = report.elapsedSeconds() * TimeScale;
  std::printf("\n%-20s %8s %9s %10s\n", "timer", "interval", "events", "full rate");
  for (const CountedTimer& counted : timers) {
    std::printf("%-20s %8d %9ld %10.0f\n", qPrintable(counted.timer->objectName()),
                counted.interval, counted.events, drifted * 1000.0 / counted.interval);
  }
  std::printf(
      "(interval: the program's, in ms; full rate: events one timer would give in the"
      " %.0f drift minutes if every interval were met; TimerSound's interval changes"
      " with the tempo drift)\n",
      drifted / 60.0);
  return 0;
}
