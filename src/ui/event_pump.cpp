#include "ui/event_pump.h"

#include <QCoreApplication>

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

bool EventPump::eventFilter(QObject*, QEvent*) {
  ++delivered_;
  return false;
}
