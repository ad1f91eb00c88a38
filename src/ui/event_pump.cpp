#include "ui/event_pump.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>

EventPump::EventPump(QObject* parent, Now now) : QObject(parent), now_(now) {
  QCoreApplication::instance()->installEventFilter(this);
}

EventPump::~EventPump() { QCoreApplication::instance()->removeEventFilter(this); }

bool EventPump::pump() {
  const std::uint64_t before = delivered_;
  if (now_() >= nextSystemPump_) {
    QCoreApplication::processEvents();
    // Counted from the end: a long handler is work of its own, not of the step.
    nextSystemPump_ = now_() + SystemInterval;
  } else {
    QCoreApplication::sendPostedEvents();
  }
  return delivered_ != before;
}

// Frames are shown while the swarm runs: counted, they would have the step rebuild its
// lanes and cells several times over.
bool EventPump::leavesTheWorldAlone(const QObject* watched, const QEvent* event) const {
  switch (event->type()) {
    case QEvent::Paint:
    case QEvent::UpdateRequest: return true;
    case QEvent::Timer: return std::ranges::find(quietTimers_, watched) != quietTimers_.end();
    default: return false;
  }
}

bool EventPump::eventFilter(QObject* watched, QEvent* event) {
  if (!leavesTheWorldAlone(watched, event)) ++delivered_;
  return false;
}
