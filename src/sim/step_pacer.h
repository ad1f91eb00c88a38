#pragma once

#include <chrono>

namespace swarm {

// The time a pacer waits on. The program's runs on the steady clock and handles events while
// it waits; tests give their own, so that no test waits for real time.
class PacingClock {
 public:
  using Moment = std::chrono::nanoseconds;
  virtual ~PacingClock() = default;
  virtual Moment now() = 0;
  // Returns at `moment` or later, or earlier when the swarm has been stopped meanwhile.
  virtual void waitUntil(Moment moment) = 0;
};

// Holds the live run loop to a number of steps a second, so that a swarm left alone does not
// keep a core busy. The first step goes at once; each later one waits for its moment. A loop
// that has fallen behind by more than a step (a slow step, a busy machine) starts counting
// afresh rather than rushing through the steps it missed.
class StepPacer {
 public:
  StepPacer(int stepsPerSecond, PacingClock& clock);

  // Waits until the next step is due.
  void beforeStep();

  // The wait at the top of each turn of the live run loop: this one from now on, or none.
  static void paceLiveRuns(StepPacer* pacer);

 private:
  PacingClock::Moment period_;
  PacingClock& clock_;
  PacingClock::Moment due_{};
  bool started_ = false;
};

// What the live run loop calls before each step: the pacer's wait, or nothing.
void waitForNextLiveStep();

}  // namespace swarm
