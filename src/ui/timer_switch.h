#pragma once

#include <QTimer>

// Switches a timer on or off the way its Enabled setting does: switching on a timer that
// already runs leaves its interval under way, and switching one on starts a full interval.
inline void setTimerEnabled(QTimer* timer, bool enabled) {
  if (!enabled) {
    timer->stop();
  } else if (!timer->isActive()) {
    timer->start();
  }
}
