#pragma once

#include "sim/step_pacer.h"

// The live swarm held to a number of steps a second on real time. While the run loop waits for
// its next step, the event loop goes on: input, repaints, and the drift and beat timers at
// their own times. The thread sleeps in the event loop meanwhile instead of spinning.
class EventLoopClock final : public swarm::PacingClock {
 public:
  Moment now() override;
  void waitUntil(Moment moment) override;
};

// Paces every live run for as long as it exists; one at a time.
class LivePacing {
 public:
  explicit LivePacing(int stepsPerSecond);
  ~LivePacing();
  LivePacing(const LivePacing&) = delete;
  LivePacing& operator=(const LivePacing&) = delete;

 private:
  EventLoopClock clock_;
  swarm::StepPacer pacer_;
};
