/*
 * Each mouse move over the surface during a run shows the pointer and restarts a single-shot
 * timer, whose timeout blanks it.
 */
#include "ui/idle_pointer.h"

#include <QEvent>
#include <QWidget>

IdlePointer::IdlePointer(QWidget* surface) : QObject(surface), surface_(surface) {
  timer_.setParent(this);
  timer_.setObjectName("TimerIdlePointer");
  timer_.setSingleShot(true);
  timer_.setInterval(IdleMilliseconds);
  connect(&timer_, &QTimer::timeout, this, &IdlePointer::hide);
  surface_->installEventFilter(this);
}

void IdlePointer::setSwarmRunning(bool running) {
  running_ = running;
  if (running) {
    showAndWatch();
  } else {
    timer_.stop();
    surface_->unsetCursor();
  }
}

bool IdlePointer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == surface_ && event->type() == QEvent::MouseMove && running_) showAndWatch();
  return false;
}

void IdlePointer::showAndWatch() {
  surface_->unsetCursor();
  // Starting a running timer begins its interval anew: moves at 0 and 2000 ms hide the pointer at
  // 5000 ms.
  timer_.start();
}

void IdlePointer::hide() {
  if (running_) surface_->setCursor(Qt::BlankCursor);
}
