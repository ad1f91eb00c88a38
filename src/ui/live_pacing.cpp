#include "ui/live_pacing.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>

#include "sim/world.h"

EventLoopClock::Moment EventLoopClock::now() {
  return std::chrono::steady_clock::now().time_since_epoch();
}

// The timer only wakes the event loop; a Stop, an Exit or SIGTERM ends the wait at once.
void EventLoopClock::waitUntil(Moment moment) {
  QTimer wake;
  wake.setTimerType(Qt::PreciseTimer);
  wake.setSingleShot(true);
  for (Moment left = moment - now(); left > Moment::zero() && !swarm::world.stopped;
       left = moment - now()) {
    if (!wake.isActive())
      wake.start(std::chrono::ceil<std::chrono::milliseconds>(left));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

LivePacing::LivePacing(int stepsPerSecond) : pacer_(stepsPerSecond, clock_) {
  swarm::StepPacer::paceLiveRuns(&pacer_);
}

LivePacing::~LivePacing() { swarm::StepPacer::paceLiveRuns(nullptr); }
