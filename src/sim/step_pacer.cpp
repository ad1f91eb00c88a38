/*
 * Spaces the run loop's steps evenly by keeping one due moment, which each call waits for and then
 * moves on.
 */
#include "sim/step_pacer.h"

#include <algorithm>

namespace swarm {
namespace {

StepPacer* livePacer = nullptr;

}  // namespace

StepPacer::StepPacer(int stepsPerSecond, PacingClock& clock)
    : period_(std::chrono::nanoseconds(std::chrono::seconds(1)) / std::max(1, stepsPerSecond)),
      clock_(clock) {}

void StepPacer::beforeStep() {
  PacingClock::Moment now = clock_.now();
  if (!started_) {
    started_ = true;
    due_ = now + period_;
    return;
  }
  if (due_ > now) {
    clock_.waitUntil(due_);
    now = std::max(clock_.now(), due_);
  }
  // With a period of 20 and a step due at 100, one that goes at 105 makes the next due at 120, and
  // one at 130 makes it 150.
  due_ = now - due_ > period_ ? now + period_ : due_ + period_;
}

void StepPacer::paceLiveRuns(StepPacer* pacer) { livePacer = pacer; }

void waitForNextLiveStep() {
  if (livePacer) livePacer->beforeStep();
}

}  // namespace swarm
