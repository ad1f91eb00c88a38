#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "sim/step_pacer.h"

namespace {

using namespace std::chrono_literals;
using Moment = swarm::PacingClock::Moment;

// Time that moves only when the pacer waits or the test says a step took so long.
class HeldClock final : public swarm::PacingClock {
 public:
  Moment now() override { return now_; }
  void waitUntil(Moment moment) override {
    waits.push_back(moment - now_);
    now_ = moment;
  }
  void pass(Moment time) { now_ += time; }

  std::vector<Moment> waits;

 private:
  Moment now_ = 5s;
};

TEST(StepPacer, TheFirstStepGoesAtOnceAndEachLaterOneAtItsMoment) {
  HeldClock clock;
  swarm::StepPacer pacer(100, clock);
  pacer.beforeStep();
  EXPECT_TRUE(clock.waits.empty());
  for (int step = 0; step < 3; ++step) {
    clock.pass(4ms);  // the step's own work
    pacer.beforeStep();
  }
  EXPECT_EQ(clock.waits, (std::vector<Moment>{6ms, 6ms, 6ms}));
}

TEST(StepPacer, ASlowStepWithinThePeriodIsMadeUpByTheNextWait) {
  HeldClock clock;
  swarm::StepPacer pacer(50, clock);  // 20 ms a step
  pacer.beforeStep();
  clock.pass(30ms);  // 10 ms late
  pacer.beforeStep();
  EXPECT_TRUE(clock.waits.empty());
  clock.pass(1ms);
  pacer.beforeStep();  // due at 40 ms, now 31 ms: the average holds
  EXPECT_EQ(clock.waits, (std::vector<Moment>{9ms}));
}

TEST(StepPacer, FallenFarBehindItCountsAfreshInsteadOfRushing) {
  HeldClock clock;
  swarm::StepPacer pacer(100, clock);
  pacer.beforeStep();
  clock.pass(1s);  // a hundred steps missed
  pacer.beforeStep();
  clock.pass(2ms);
  pacer.beforeStep();
  EXPECT_EQ(clock.waits, (std::vector<Moment>{8ms}));
}

TEST(StepPacer, TheLiveRunWaitsOnlyWhileAPacerIsSet) {
  HeldClock clock;
  swarm::StepPacer pacer(1, clock);
  swarm::waitForNextLiveStep();  // none set: nothing happens
  swarm::StepPacer::paceLiveRuns(&pacer);
  swarm::waitForNextLiveStep();
  swarm::waitForNextLiveStep();
  swarm::StepPacer::paceLiveRuns(nullptr);
  swarm::waitForNextLiveStep();
  EXPECT_EQ(clock.waits, (std::vector<Moment>{1s}));
}

}  // namespace
