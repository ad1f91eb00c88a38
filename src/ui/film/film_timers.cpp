#include "ui/film/film_timers.h"

#include <QCoreApplication>
#include <QTimerEvent>
#include <algorithm>

FilmTimers::FilmTimers(const std::vector<QTimer*>& timers) {
  for (QTimer* timer : timers) timers_.push_back({timer});
  QCoreApplication::instance()->installEventFilter(this);
}

FilmTimers::~FilmTimers() { QCoreApplication::instance()->removeEventFilter(this); }

bool FilmTimers::eventFilter(QObject* watched, QEvent* event) {
  // Only the event sent here passes, also to a timer that a handler of another pumps events.
  if (event->type() != QEvent::Timer || event == firing_) return false;
  for (const Watched& w : timers_) {
    if (w.timer == watched) return true;
  }
  return false;
}

// A timer's id changes whenever it is started again; its interval, when the beat changes.
void FilmTimers::notice() {
  for (Watched& w : timers_) {
    if (!w.timer || !w.timer->isActive()) {
      w.id = -1;
      continue;
    }
    if (w.id == w.timer->timerId() && w.interval == w.timer->interval()) continue;
    w.id = w.timer->timerId();
    w.interval = w.timer->interval();
    w.due = now_ + ticksPerMillisecond_ * std::max(w.interval, 1);
  }
}

// The earliest timer due by `moment`; of two at the same moment, the one given first.
FilmTimers::Watched* FilmTimers::nextDue(std::int64_t moment) {
  Watched* next = nullptr;
  for (Watched& w : timers_) {
    if (w.id >= 0 && w.due <= moment && (!next || w.due < next->due)) next = &w;
  }
  return next;
}

void FilmTimers::advanceTo(std::int64_t moment) {
  notice();
  while (Watched* due = nextDue(moment)) {
    now_ = due->due;
    due->due += ticksPerMillisecond_ * std::max(due->interval, 1);
    QTimerEvent event(due->id);
    firing_ = &event;
    QCoreApplication::sendEvent(due->timer, &event);
    firing_ = nullptr;
    notice();
  }
  now_ = std::max(now_, moment);
}
