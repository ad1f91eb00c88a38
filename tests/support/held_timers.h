#pragma once

#include <QCoreApplication>
#include <QTimer>
#include <QTimerEvent>

namespace ui_testing {

// Holds the window's own timers (the ones named "Timer...") while it is installed: they stay
// enabled, with their intervals, but never fire by themselves, so what a test sees does not
// depend on how fast the machine builds the window or runs a step. A test fires one on
// purpose through the timer's own event, so its connection is still what runs.
class HeldTimers : public QObject {
 public:
  HeldTimers() { QCoreApplication::instance()->installEventFilter(this); }
  ~HeldTimers() override { QCoreApplication::instance()->removeEventFilter(this); }

  // One timeout of an enabled timer, as if its interval had just run out; a disabled timer
  // does nothing, like a stopped one.
  static void fire(QTimer* timer) {
    if (!timer->isActive()) return;
    firing_ = true;
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
    firing_ = false;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    return event->type() == QEvent::Timer && !firing_ && isWindowTimer(watched);
  }

 private:
  static bool isWindowTimer(QObject* object) {
    const auto* timer = qobject_cast<QTimer*>(object);
    return timer && timer->objectName().startsWith(QLatin1String("Timer"));
  }

  static inline bool firing_ = false;
};

}  // namespace ui_testing
