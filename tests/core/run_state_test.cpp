/*
 * Collects each value passed to the running observer in `told` and compares the whole list after a
 * run, single steps, a scripted sequence or a throw. Handlers on the fake panel sample
 * swarmRunning() while work is under way, which the list by itself would not show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "sim/run_state.h"
#include "sim/scripted_sequences.h"
#include "sim/step.h"
#include "support/fake_host.h"

namespace swarm {
namespace {

// What the observer was told, in order, and whether the swarm counted as running meanwhile.
class RunStateTest : public testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    world.population = 5;
    setRunningObserver([this](bool running) { told.push_back(running); });
  }
  void TearDown() override {
    // The observer captures this fixture, so it is removed before the fixture dies; a later
    // notification would write into a destroyed vector.
    setRunningObserver(nullptr);
    WorldFixture::TearDown();
  }

  std::vector<bool> told;
};

TEST_F(RunStateTest, ARunIsOneStartAndOneStopHoweverManyStepsItTakes) {
  std::vector<bool> runningDuring;
  panel.onProcessMessages = [&] {
    runningDuring.push_back(swarmRunning());
    if (world.iteration >= 20) world.stopped = true;
  };
  runLoop();
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
  // all_of holds for an empty vector, so this has to show that the handler ran at all.
  EXPECT_FALSE(runningDuring.empty());
  EXPECT_TRUE(std::all_of(runningDuring.begin(), runningDuring.end(), [](bool r) { return r; }));
  EXPECT_FALSE(swarmRunning());
}

TEST_F(RunStateTest, EachStepAloneStartsAndStops) {
  stepCommand();
  stepCommand();
  EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));
}

TEST_F(RunStateTest, ASequenceRunsThroughThePausesBetweenItsSteps) {
  std::vector<bool> runningInPauses;
  panel.onSleep = [&](int) { runningInPauses.push_back(swarmRunning()); };
  playSequence(Sequence::SpeedSteps);
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
  ASSERT_FALSE(runningInPauses.empty());
  EXPECT_TRUE(
      std::all_of(runningInPauses.begin(), runningInPauses.end(), [](bool r) { return r; }));
}

TEST_F(RunStateTest, ARunUnwoundByAnExceptionStillStops) {
  // The exception leaves runLoop from inside the handler, so the closing false has to be sent
  // during unwinding.
  panel.onProcessMessages = [] { throw std::runtime_error("handler failed"); };
  EXPECT_THROW(runLoop(), std::runtime_error);
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
  EXPECT_FALSE(swarmRunning());
}

}  // namespace
}  // namespace swarm
