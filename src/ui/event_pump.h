#pragma once

#include <QObject>
#include <chrono>
#include <cstdint>
#include <vector>

// Lets the window handle its events between two agents at a cost that a step can afford seven
// hundred times over. Asking the window system whether input or a timer is due takes a system
// call and wakes other threads; done after every agent, that was most of what a step cost.
// So events posted inside the program (repaints, queued calls, what handlers post) are still
// delivered at the very next agent, while the window system is asked at most once per half a
// millisecond of work, which no user can tell.
class EventPump : public QObject {
 public:
  using Clock = std::chrono::steady_clock;
  using Now = Clock::time_point (*)();

  // `now` reads the time; tests pass a clock of their own.
  explicit EventPump(QObject* parent = nullptr, Now now = &Clock::now);
  ~EventPump() override;

  static constexpr std::chrono::microseconds SystemInterval{500};

  // Delivers what is pending as above; returns whether an event was delivered that may have
  // changed the world. Painting cannot, nor can the timeouts of the timers named here.
  bool pump();

  // The timer's timeouts only put what was drawn on the screen.
  void addQuietTimer(const QObject* timer) { quietTimers_.push_back(timer); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Now now_;
  bool leavesTheWorldAlone(const QObject* watched, const QEvent* event) const;

  std::uint64_t delivered_ = 0;  // every event delivered anywhere that may change the world
  std::vector<const QObject*> quietTimers_;
  Clock::time_point nextSystemPump_{};
};
