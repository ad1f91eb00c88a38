// The two scripted sequences: the order of their steps and pauses, and a further click
// while one plays, which starts it over instead of nesting a second one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "sim/scripted_sequences.h"
#include "sim/steering.h"
#include "support/agent_setup.h"
#include "support/fake_host.h"

namespace swarm {
namespace {

using testing::place;
using testing::WorldFixture;

constexpr int InfiniteSpace = 2;

const std::vector<double> sweep = {-0.4, -0.8, -1.2, -1.6, -2.0, -2.4, -2.8,
                                   -2.4, -2.0, -1.6, -1.2, -0.8, -0.4};
const std::vector<double> speeds = {0.8, 2.0, 4.0, 8.0};

// A step with the value agent 0 moved with, or a pause.
struct Event {
  enum Kind { Step, Pause } kind;
  double value;  // heading or speed of a step; milliseconds of a pause

  friend bool operator==(const Event& a, const Event& b) {
    return a.kind == b.kind && std::abs(a.value - b.value) < 1e-12;
  }
  friend void PrintTo(const Event& e, std::ostream* os) {
    *os << (e.kind == Step ? "step " : "pause ") << e.value;
  }
};

// The steps of `values`, with a pause after each but (unless `pauseAfterLast`) the last.
std::vector<Event> played(const std::vector<double>& values, bool pauseAfterLast) {
  std::vector<Event> events;
  for (std::size_t i = 0; i < values.size(); ++i) {
    events.push_back({Event::Step, values[i]});
    if (i + 1 < values.size() || pauseAfterLast) events.push_back({Event::Pause, 500});
  }
  return events;
}

std::vector<Event> operator+(std::vector<Event> a, const std::vector<Event>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class ScriptedSequenceTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    world.rule = 0;  // agents keep the velocity the sequence gave them
    world.population = 5;
    panel.space = InfiniteSpace;
    for (int i = 0; i < agentCapacity(); ++i) place(i, {.x = 500, .y = 500, .dx = 1});
    panel.onSleep = [this](int ms) {
      if (ms > 0) events.push_back({Event::Pause, double(ms)});
    };
  }

  // Records each step as agent 0 is drawn in it, by its heading or its speed; then runs the
  // test's own handler, as another event arriving between two agents would.
  void recordSteps(Extended (*measure)(const Agent&)) {
    panel.onProcessMessages = [this, measure] {
      ++depth;
      maxDepth = std::max(maxDepth, depth);
      if (world.currentAgent == 0) events.push_back({Event::Step, double(measure(world.agents[0]))});
      if (duringStep) duringStep();
      --depth;
    };
  }

  std::vector<Event> events;
  std::function<void()> duringStep;
  int depth = 0;
  int maxDepth = 0;
};

TEST_F(ScriptedSequenceTest, DirectionSweepStepsThirteenHeadingsWithPausesBetween) {
  recordSteps(heading);
  playSequence(Sequence::DirectionSweep);
  EXPECT_EQ(events, played(sweep, false));
  EXPECT_NEAR(heading(world.agents[agentCapacity() - 1]), -0.4, 1e-15) << "dormant records too";
  EXPECT_NEAR(speed(world.agents[0]), 1, 1e-15) << "speeds kept";
}

TEST_F(ScriptedSequenceTest, SpeedStepsPauseAfterEachAndEndAtPointEight) {
  recordSteps(speed);
  const int iterationBefore = world.iteration;
  playSequence(Sequence::SpeedSteps);
  EXPECT_EQ(events, played(speeds, true));
  EXPECT_EQ(world.iteration, iterationBefore + 4) << "the last speed takes no step";
  for (int i : {0, agentCapacity() - 1}) {
    EXPECT_NEAR(speed(world.agents[i]), 0.8, 1e-15) << i;
    EXPECT_NEAR(heading(world.agents[i]), 0, 1e-15) << i;
  }
}

struct RestartCase {
  std::string name;
  Sequence first;
  int clickDuringStep;  // 1-based
  Sequence clicked;
  std::vector<Event> expected;
  double finalSpeed;

  friend void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.name; }
};

class SequenceRestartTest : public ScriptedSequenceTest,
                            public ::testing::WithParamInterface<RestartCase> {};

TEST_P(SequenceRestartTest, ClickDuringASequenceStartsOverInsteadOfNesting) {
  const RestartCase& c = GetParam();
  recordSteps(c.first == Sequence::DirectionSweep ? heading : speed);
  bool clicked = false;
  duringStep = [&] {
    if (clicked || world.iteration != c.clickDuringStep || world.currentAgent != 2) return;
    clicked = true;
    const int iteration = world.iteration;
    playSequence(c.clicked);
    EXPECT_EQ(world.iteration, iteration) << "the click returned without stepping";
    recordSteps(c.clicked == Sequence::DirectionSweep ? heading : speed);
  };

  playSequence(c.first);

  EXPECT_TRUE(clicked);
  EXPECT_EQ(maxDepth, 1) << "no step ran inside another";
  EXPECT_EQ(events, c.expected);
  EXPECT_NEAR(speed(world.agents[0]), c.finalSpeed, 1e-15);
}

const std::vector<double> sweepStart(sweep.begin(), sweep.begin() + 3);

INSTANTIATE_TEST_SUITE_P(
    Restarts, SequenceRestartTest,
    ::testing::Values(
        RestartCase{"SameSequenceFromItsFirstValue", Sequence::DirectionSweep, 3,
                    Sequence::DirectionSweep, played(sweepStart, true) + played(sweep, false), 1},
        RestartCase{"TheOtherSequenceTakesOver", Sequence::DirectionSweep, 3,
                    Sequence::SpeedSteps, played(sweepStart, true) + played(speeds, true), 0.8},
        RestartCase{"DuringTheLastStep", Sequence::SpeedSteps, 4, Sequence::SpeedSteps,
                    played(speeds, true) + played(speeds, true), 0.8}),
    [](const auto& info) { return info.param.name; });

TEST_F(ScriptedSequenceTest, ClicksOnEveryAgentNeverDeepenTheLoops) {
  recordSteps(heading);
  // Five steps each clicked at every agent: each click only asks for a fresh start.
  duringStep = [] {
    if (world.iteration <= 5) playSequence(Sequence::DirectionSweep);
  };
  playSequence(Sequence::DirectionSweep);
  EXPECT_EQ(maxDepth, 1);
  EXPECT_EQ(world.iteration, 5 + 13);
  std::vector<Event> expected;
  for (int i = 0; i < 5; ++i) expected = expected + played({sweep[0]}, true);
  EXPECT_EQ(events, expected + played(sweep, false));
}

TEST_F(ScriptedSequenceTest, AClickAfterTheSequenceEndedPlaysAFreshOne) {
  recordSteps(speed);
  playSequence(Sequence::SpeedSteps);
  events.clear();
  playSequence(Sequence::SpeedSteps);
  EXPECT_EQ(events, played(speeds, true));
}

}  // namespace
}  // namespace swarm
