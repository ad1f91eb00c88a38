#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace testing_support {

// Handles events until `done` holds or a generous limit has passed; returns whether it holds.
// For results that come from outside the process (a bus, a child process), never for timing.
template <class Condition>
bool waitUntil(Condition done, int limitMs = 30000) {
  const QDeadlineTimer limit(limitMs);
  while (!done()) {
    if (limit.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Inside a handler of a posted event, the window system's dispatcher may leave newly posted
    // events (answers from the bus among them) for later; deliver them here.
    QCoreApplication::sendPostedEvents();
    QThread::msleep(1);
  }
  return true;
}

}  // namespace testing_support
