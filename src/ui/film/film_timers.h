#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <vector>

// Runs the timers it is given (the window's beat and drift timers) on a film's clock instead of the wall clock: they never fire by themselves while this lives, and
// advanceTo fires each one that is due, in the order of their times, through the timer's own
// event, so that what runs is the connection the window made. A timer that is started, or
// restarted with another interval, counts its interval from the film's moment at which that is
// seen: the moment of the timer or step that started it.
class FilmTimers : public QObject {
 public:
  // Of two timers due at the same moment, the one earlier in `timers` fires first.
  explicit FilmTimers(const std::vector<QTimer*>& timers);
  ~FilmTimers() override;

  // Fires every timer due up to and including `moment`; now() is each one's own time while
  // it runs, and `moment` afterwards. Moments are in ticks of `ticksPerMillisecond`.
  void advanceTo(std::int64_t moment);
  std::int64_t now() const { return now_; }

  void setTicksPerMillisecond(std::int64_t ticks) { ticksPerMillisecond_ = ticks; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Watched {
    QPointer<QTimer> timer;
    int id = -1;  // the timer's id when its due moment was set; -1 while it is off
    int interval = 0;
    std::int64_t due = 0;
  };
  void notice();
  Watched* nextDue(std::int64_t moment);

  std::vector<Watched> timers_;
  std::int64_t now_ = 0;
  std::int64_t ticksPerMillisecond_ = 1;
  const QEvent* firing_ = nullptr;  // the one timer event let through
};
