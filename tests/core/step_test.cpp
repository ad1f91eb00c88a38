/*
 * Drives the run loop, single steps and single-agent moves against a fake panel and canvas, then
 * checks counters, positions and drawings. A step goes through the live agents in order; drawing a
 * moved agent hands control to panel.onProcessMessages before the step goes on. The tests use that
 * hook to give Stop, Step or Run in the middle of a step, steering by world.currentAgent and
 * world.iteration. A test with two phases resets whatever the first would leave to disturb the
 * second.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "sim/step.h"
#include "support/fake_host.h"
#include "support/case_name.h"

namespace swarm {
namespace {

using testing::CanvasOp;
using testing::WorldFixture;

class StepTest : public WorldFixture {
 protected:
  // Agent i starts at x = 100 + i and moves 1 a step, so the number of moves can be read from x:
  // agent 20 at 122 has moved twice. Records beyond the five live ones are filled too, since
  // several tests raise the population.
  void SetUp() override {
    WorldFixture::SetUp();
    world.rule = 0;
    world.population = 5;
    for (int i = 0; i < agentCapacity(); ++i) {
      world.agents[i].who = i;
      world.agents[i].x = 100 + i;
      world.agents[i].y = 100;
      world.agents[i].dx = 1;
    }
  }
};

TEST_F(StepTest, RunningStepsCountTwiceAndSingleStepsOnce) {
  panel.onProcessMessages = [&] {
    if (world.iteration == 6) world.stopped = true;  // during the third running step
  };
  runLoop();
  EXPECT_EQ(world.iteration, 6) << "three running steps";

  panel.onProcessMessages = nullptr;
  world.iteration = 0;
  simulationStep();
  simulationStep();
  EXPECT_EQ(world.iteration, 2);
}

TEST_F(StepTest, StopInMidStepCompletesTheStep) {
  world.population = 300;
  panel.onProcessMessages = [&] {
    // A loop that looked at stopped between agents would end here and leave agent 299 at 399
    // instead of 400.
    if (world.currentAgent == 10) world.stopped = true;
  };
  runLoop();
  EXPECT_EQ(world.iteration, 2) << "one step, completed";
  EXPECT_EQ(world.agents[299].x, 100 + 299 + 1) << "the last agent was still moved";
  EXPECT_EQ(world.currentAgent, 300);
}

TEST_F(StepTest, PopulationIsReadAgainAtEveryAgent) {
  world.population = 10;
  panel.onProcessMessages = [&] {
    // Agents 0 to 3 still move, agent 3 from 103 to 104; agent 4 keeps the 104 it started with.
    if (world.currentAgent == 2) world.population = 4;
  };
  simulationStep();
  EXPECT_EQ(world.agents[3].x, 104);
  EXPECT_EQ(world.agents[4].x, 104) << "not reached after the population dropped";

  world.population = 3;
  panel.onProcessMessages = [&] {
    if (world.currentAgent == 1) world.population = 6;
  };
  simulationStep();
  EXPECT_EQ(world.agents[5].x, 106) << "reached after the population grew";
}

TEST_F(StepTest, StepDuringARunEndsTheRunAfterOneCompleteStep) {
  world.population = 50;
  bool stepped = false;
  panel.onProcessMessages = [&] {
    // The hook runs after agent 20's own move, so the restarted pass moves agents 0 to 20 a second
    // time and the rest once. The flag keeps the Step from being given again when that pass comes
    // to agent 20.
    if (!stepped && world.iteration == 2 && world.currentAgent == 20) {
      stepped = true;
      stepCommand();
      EXPECT_EQ(world.activeSteps, 1) << "no second step stacked on the first";
    }
  };
  runLoop();
  EXPECT_TRUE(stepped);
  EXPECT_EQ(world.iteration, 3) << "one turn of the loop and the Step's own count";
  EXPECT_EQ(world.currentAgent, 50);
  EXPECT_EQ(world.agents[20].x, 100 + 20 + 2) << "moved before the Step and by it";
  EXPECT_EQ(world.agents[21].x, 100 + 21 + 1) << "moved once, by the Step's complete pass";
  EXPECT_EQ(world.agents[49].x, 100 + 49 + 1);
}

// Clicks faster than steps finish: every Step lands in the step under way, which starts
// over each time; the stack stays one step deep and the run ends after one complete pass.
TEST_F(StepTest, StepsFasterThanStepsFinishNeverDeepenTheStack) {
  // Agents 0 to 30 move in 501 passes, agents 31 to 49 only in the last. Agent 30 ends at 130 +
  // 501 = 631, short of the edge at 900, so no bounce disturbs the sums.
  world.population = 50;
  int steps = 0, deepest = 0;
  panel.onProcessMessages = [&] {
    deepest = std::max({deepest, world.activeSteps, world.activeRunLoops});
    if (steps < 500 && world.currentAgent == 30) {
      ++steps;
      stepCommand();
    }
  };
  runLoop();
  EXPECT_EQ(steps, 500);
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(world.iteration, 2 + 500);
  for (int i = 31; i < 50; ++i) EXPECT_EQ(world.agents[i].x, 100 + i + 1) << i;
  EXPECT_EQ(world.agents[0].x, 100 + 500 + 1) << "restarted 500 times, then once in full";
}

TEST_F(StepTest, RunDuringARunKeepsTheOneLoopGoing) {
  int runs = 0, deepest = 0, iterationAtStop = -1;
  panel.onProcessMessages = [&] {
    deepest = std::max(deepest, world.activeRunLoops);
    if (runs < 1000) {
      ++runs;
      world.stopped = true;  // a Stop, then a Run before the loop looks again
      // With a loop already going, the inner call only takes back the stop; a nested loop would
      // raise deepest to 2.
      runLoop();             // returns at once
      EXPECT_FALSE(world.stopped);
    } else if (iterationAtStop < 0) {
      world.stopped = true;
      iterationAtStop = world.iteration;
    }
  };
  runLoop();
  EXPECT_EQ(runs, 1000);
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(world.activeRunLoops, 0);
  EXPECT_TRUE(world.stopped);
  EXPECT_LE(world.iteration, iterationAtStop + 2) << "Stop ends the loop after the step under way";
}

TEST_F(StepTest, StepFoldsThePreviousCountBeforeEachAgentsRule) {
  world.population = 3;
  // The two values tell two faults apart: a result of 99 means no reset at the start, one below 7
  // means the carried count was lost.
  world.neighborCount = 7;  // left by the last agent of the previous step
  world.maxNeighbors = 99;
  simulationStep();
  EXPECT_EQ(world.maxNeighbors, 7) << "reset at the start, then the carried-over count";
}

TEST_F(StepTest, EndsWithObstaclesToFrontAndTheDelay) {
  world.simDelay = 17;
  simulationStep();
  EXPECT_EQ(panel.frontCalls, 1);
  EXPECT_EQ(panel.sleeps, std::vector<int>{17});
}

TEST_F(StepTest, NoTrailErasesEveryAgentBeforeItsMove) {
  panel.trail = 0;
  simulationStep();
  int erases = 0;
  for (const auto& op : canvas.ops)
    if (op.kind == CanvasOp::Polygon && op.pen == 0 && op.brush == 0) ++erases;
  EXPECT_EQ(erases, 5);

  // The first step's black polygons are still recorded and would fail the check below, which looks
  // at every op.
  canvas.ops.clear();
  panel.trail = 1;
  panel.color = 0;
  world.soundOn = false;  // no white highlight of the voiced agents
  for (int i = 0; i < 5; ++i) world.agents[i].color = 0x00FF00;
  simulationStep();
  for (const auto& op : canvas.ops) EXPECT_EQ(op.brush, 0x00FF00u) << "nothing erased";
}

TEST_F(StepTest, BodyMarkersFollowEachAgentUnderTheGravitationRules) {
  world.body1.x = 10;
  world.body1.y = 10;
  world.body2.x = 50;
  world.body2.y = 10;
  for (int rule : {12, 18}) {
    world.rule = rule;
    canvas.ops.clear();
    simulationStep();
    int ellipses = 0;
    for (const auto& op : canvas.ops) ellipses += op.kind == CanvasOp::Ellipse;
    EXPECT_EQ(ellipses, rule == 12 ? 5 : 10) << "rule " << rule;
  }
}

// One move, before and after; space is 0 for bounce, 1 for wrap, 2 for infinite. Bounce leaves the
// agent outside and reverses it: 899.25 + 1.25 = 900.5, with dx now -1.25. Wrap puts it on the
// opposite edge itself and drops the overshoot, so 900.7 becomes 0, not 0.7. Both act only past an
// edge; landing exactly on 900 or 0 changes nothing.
struct MoveCase {
  const char* name;
  int space;
  bool anaglyph;
  Extended x, dx, z, dz;
  Extended expectX, expectDx, expectZ, expectDz;
};

// World is 900 x 900.
const MoveCase moveCases[] = {
    {"bounce beyond the right edge", 0, false, 899.25, 1.25, 10, 1, 900.5, -1.25, 10, 1},
    {"bounce exactly on the edge stays", 0, false, 899, 1, 10, 1, 900, 1, 10, 1},
    {"bounce far outside reverses each step", 0, false, 1000, 1, 10, 1, 1001, -1, 10, 1},
    {"wrap past the right edge lands on 0", 1, false, 900, 0.7, 10, 1, 0, 0.7, 10, 1},
    {"wrap below 0 lands on the width", 1, false, 0.2, -0.5, 10, 1, 900, -0.5, 10, 1},
    {"wrap exactly at 0 stays", 1, false, 0.5, -0.5, 10, 1, 0, -0.5, 10, 1},
    {"infinite flies on", 2, false, 899.5, 5, 10, 1, 904.5, 5, 10, 1},
    {"2D never moves depth", 0, false, 100, 1, 950, 5, 101, 1, 950, 5},
    {"3D bounces depth by the height", 0, true, 100, 1, 899.5, 1, 101, 1, 900.5, -1},
    {"3D wraps depth", 1, true, 100, 1, 899.5, 1, 101, 1, 0, 1},
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MoveAgent : public WorldFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveAgent, AppliesTheSpaceTopology) {
  const MoveCase& c = GetParam();
  panel.space = c.space;
  world.anaglyph = c.anaglyph;
  Agent a;
  a.x = c.x;
  a.dx = c.dx;
  a.y = 300;
  a.z = c.z;
  a.dz = c.dz;
  moveAgent(a);
  EXPECT_EQ(a.x, c.expectX);
  EXPECT_EQ(a.dx, c.expectDx);
  EXPECT_EQ(a.z, c.expectZ);
  EXPECT_EQ(a.dz, c.expectDz);
  EXPECT_EQ(a.prevX, a.x) << "previous position recorded after the draw";
  EXPECT_EQ(panel.processMessagesCalls, 1) << "drawn once";
}

INSTANTIATE_TEST_SUITE_P(Step, MoveAgent, ::testing::ValuesIn(moveCases),
                         testing_support::PrintedName());

// Events run between the agent's draw and the record of its previous position.
TEST_F(StepTest, AMovedAgentYieldsOnceDrawnBeforeItsPreviousPositionIsRecorded) {
  Agent& a = world.agents[0];
  a.x = 100;
  a.dx = 2;
  bool drawn = false;
  // Starts at a value no position takes here, so the 0 expected below also proves that the hook
  // ran.
  Extended prevXSeen = -1;
  panel.onProcessMessages = [&] {
    drawn = !canvas.ops.empty();
    prevXSeen = a.prevX;
  };
  moveAgent(a);
  EXPECT_EQ(panel.processMessagesCalls, 1);
  EXPECT_TRUE(drawn);
  EXPECT_EQ(prevXSeen, 0) << "not yet recorded while the events ran";
  EXPECT_EQ(a.prevX, 102);
}

TEST_F(StepTest, BouncedAgentComesBackOnItsNextMove) {
  panel.space = 0;
  Agent& a = world.agents[0];
  a.x = 899.3L;
  a.dx = 1.2L;
  moveAgent(a);
  EXPECT_EQ(a.x, 899.3L + 1.2L);
  moveAgent(a);
  // Summed in the order of the two moves so that the rounding matches; a plain 899.3L could differ
  // in the last bit.
  EXPECT_EQ(a.x, 899.3L + 1.2L - 1.2L);
  EXPECT_LT(a.x, 900);
}

}  // namespace
}  // namespace swarm
