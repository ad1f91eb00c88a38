/*
 * Runs the movement rules one agent at a time through applyRule, and whole steps through
 * simulationStep where order or drawing matters. Steering rules leave a vector in world.steerX and
 * world.steerY, which is blended with the agent's velocity to give a new heading at the old speed.
 * Others write velocity, colour or even another agent's position directly. The tests share the
 * global world, so each fixture arranges agents, cursor and bodies before a rule is applied. The
 * last group drives positions and pulls to extremes and checks that the stored values stay finite.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "sim/random.h"
#include "sim/rules.h"
#include "sim/steering.h"
#include "sim/step.h"
#include "sim/world.h"
#include "support/agent_setup.h"
#include "support/fake_host.h"

namespace swarm {
namespace {

using testing::CanvasOp;
using testing::place;
using testing::WorldFixture;

constexpr int InfiniteSpace = 2;

// Applies the rule in force to agent i as the step would.
void applyTo(int i) {
  world.currentAgent = i;
  applyRule(i);
}

// --- Rules that set a steering vector and steer -----------------------------------------------

// Agent 0 at (400, 450) moving (1, 0.5); agent 1 ten pixels to its right at the same speed;
// agent 2 far off at (700, 800); the cursor at (500, 500); a vector (7, -3) left by an earlier
// agent.
struct SteeringRuleCase {
  std::string name;
  int rule;
  // Runs after the standard layout is in place and before the rule is applied, so it can override
  // single values. Null keeps the layout as it is.
  std::function<void()> arrange;
  // The raw vector the rule is expected to leave in the world, before it is blended with the
  // velocity.
  double steerX;
  double steerY;

  friend void PrintTo(const SteeringRuleCase& c, std::ostream* os) { *os << c.name; }
};

class SteeringRuleTest : public WorldFixture,
                         public ::testing::WithParamInterface<SteeringRuleCase> {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    world.population = 3;
    place(0, {.x = 400, .y = 450, .dx = 1, .dy = 0.5});
    place(1, {.x = 410, .y = 450, .dx = 1, .dy = 0.5});
    place(2, {.x = 700, .y = 800, .dx = 0, .dy = 0.3});
    world.cursorX = 500;
    world.cursorY = 500;
    world.independence = 2;
    // A recognisable leftover: cases that expect (7, -3) show that the rule wrote no vector and
    // steered by the old one.
    world.steerX = 7;
    world.steerY = -3;
  }
};

// The new heading is that of independence times the old velocity plus the vector. For FleeNearest
// this is 2 * (1, 0.5) + (-10, 0) = (-8, 1). Only the direction of that sum is used, as the speed
// must come out as it was before.
TEST_P(SteeringRuleTest, SetsTheVectorThenTurnsTowardsTheBlendAtTheSameSpeed) {
  const SteeringRuleCase& c = GetParam();
  world.rule = c.rule;
  if (c.arrange) c.arrange();
  // A copy, because applying the rule overwrites the velocity that the expected heading and speed
  // are worked out from.
  const Agent before = world.agents[0];

  applyTo(0);

  EXPECT_NEAR(world.steerX, c.steerX, 1e-9);
  EXPECT_NEAR(world.steerY, c.steerY, 1e-9);
  // The count is 1 in every case, even with a radius of 9 and the nearest agent 10 away, so under
  // these rules it is not the number of agents in sight.
  EXPECT_EQ(world.neighborCount, 1);
  const Agent& after = world.agents[0];
  const int weight = world.independence;
  const double expectedHeading = std::atan2(static_cast<double>(weight * before.dy) + c.steerY,
                                            static_cast<double>(weight * before.dx) + c.steerX);
  EXPECT_NEAR(static_cast<double>(heading(after)), expectedHeading, 1e-9);
  EXPECT_NEAR(static_cast<double>(speed(after)), static_cast<double>(speed(before)), 1e-15);
}

void moveAgent0To(Extended x, Extended y) {
  world.agents[0].x = x;
  world.agents[0].y = y;
}

// Rule 11 aims at the centre of the agent's own quadrant. The dividers are x = 840 and y = 525 and
// the centres lie at 420 or 1260 across and 262.5 or 787.5 down, so an agent at (400, 600) gets
// (20, 187.5). Rule 10 subtracts the agent's y from the cursor's x and its x from the cursor's y.
// Rule 15 flees at 199.7 and seeks at 200.3, so the distance is not rounded to a whole number
// before it is compared. Rule 17 needs a strict difference: at exactly the radius it sets nothing.
INSTANTIATE_TEST_SUITE_P(
    Rules, SteeringRuleTest,
    ::testing::Values(
        SteeringRuleCase{"SeekCursor", 3, nullptr, 100, 50},
        SteeringRuleCase{"FleeCursor", 4, nullptr, -100, -50},
        SteeringRuleCase{"SeekAssignedAgent", 6, [] { world.agents[0].target = 2; }, 300, 350},
        SteeringRuleCase{"AssignedToItselfKeepsDirection", 6, nullptr, 0, 0},
        SteeringRuleCase{"Agent0SeeksTheCursorWhenAsked", 6,
                         [] {
                           // An assigned target is given as well, to show that the cursor takes
                           // precedence: without the flag the vector would be (300, 350).
                           world.agents[0].target = 2;
                           world.agent0SeeksCursor = true;
                         },
                         100, 50},
        SteeringRuleCase{"SeekNextInRing", 7, nullptr, 10, 0},
        SteeringRuleCase{"SeekNearest", 8, nullptr, 10, 0},
        SteeringRuleCase{"FleeNearest", 9, nullptr, -10, 0},
        SteeringRuleCase{"CursorWithAxesCrossed", 10, nullptr, 500 - 450, 500 - 400},
        SteeringRuleCase{"UpperLeftQuadrant", 11, nullptr, 420 - 400, 262.5 - 450},
        SteeringRuleCase{"LowerLeftQuadrant", 11, [] { moveAgent0To(400, 600); }, 20, 187.5},
        SteeringRuleCase{"UpperRightQuadrant", 11, [] { moveAgent0To(1000, 300); }, 260, -37.5},
        SteeringRuleCase{"LowerRightQuadrant", 11, [] { moveAgent0To(1000, 600); }, 260, 187.5},
        SteeringRuleCase{"OnTheVerticalDividerKeepsVector", 11, [] { moveAgent0To(840, 300); },
                         7, -3},
        SteeringRuleCase{"OnTheHorizontalDividerKeepsVector", 11,
                         [] { moveAgent0To(300, 525); }, 7, -3},
        SteeringRuleCase{"EqualSpeedsSeek", 14, nullptr, 10, 0},
        SteeringRuleCase{"SlowerNeighbourIsSought", 14, [] { world.agents[1].dx = 0.5; }, 10, 0},
        SteeringRuleCase{"FasterNeighbourIsFled", 14, [] { world.agents[1].dx = 3; }, -10, 0},
        SteeringRuleCase{"InsideRadiusFleesCursor", 15, [] { moveAgent0To(500 - 199.7L, 500); },
                         -199.7, 0},
        SteeringRuleCase{"OutsideRadiusSeeksCursor", 15,
                         [] { moveAgent0To(500 - 200.3L, 500); }, 200.3, 0},
        SteeringRuleCase{"AtRadiusSeeksCursor", 15, [] { world.sightRadius = 111; }, 100, 50},
        // Length R * 10000 / d^2 = 2e6 / 12500 = 160 along (100, 50) / sqrt(12500).
        SteeringRuleCase{"PullFallsWithSquaredDistance", 16, nullptr,
                         160 * 100 / std::sqrt(12500.0), 160 * 50 / std::sqrt(12500.0)},
        SteeringRuleCase{"TooCloseFleesNearest", 17, nullptr, -10, 0},
        SteeringRuleCase{"TooFarSeeksNearest", 17, [] { world.sightRadius = 9; }, 10, 0},
        SteeringRuleCase{"AtRadiusKeepsVector", 17, [] { world.sightRadius = 10; }, 7, -3}),
    [](const auto& info) { return "Rule" + std::to_string(info.param.rule) + info.param.name; });

// --- Rules that act on the velocity directly, or not at all --------------------------------

class RuleTest : public WorldFixture {
 protected:
  // Spreads the three live agents out, so that only those a test places again lie close to each
  // other.
  void SetUp() override {
    WorldFixture::SetUp();
    world.population = 3;
    testing::scatterFarApart(3);
  }
};

TEST_F(RuleTest, Rule0ChangesNothing) {
  world.rule = 0;
  place(0, {.x = 5, .y = 6, .dx = 0.7L, .dy = -0.2L});
  // Count and vector start at values other than 0, so that a rule which merely cleared them would
  // be noticed.
  world.neighborCount = 4;
  world.steerX = 2;
  applyTo(0);
  EXPECT_EQ(world.agents[0].dx, 0.7L);
  EXPECT_EQ(world.agents[0].dy, -0.2L);
  EXPECT_EQ(world.neighborCount, 4);
  EXPECT_EQ(world.steerX, 2);
}

TEST_F(RuleTest, Rule1CopiesTheNearestVelocityExactly) {
  world.rule = 1;
  place(0, {.x = 0, .y = 0, .dx = 2, .dy = 2});
  // The exact comparison below would catch a velocity narrowed to double while it is copied.
  place(2, {.x = 3, .y = 4, .dx = 0.1L, .dy = -1.0L / 3});  // neither is a double
  world.neighborCount = 9;
  applyTo(0);
  EXPECT_EQ(world.agents[0].dx, 0.1L);
  EXPECT_EQ(world.agents[0].dy, -1.0L / 3);
  EXPECT_EQ(world.neighborCount, 9) << "a direct rule leaves the count alone";
}

// Agent 1 is about 54 away and in sight. With independence 1 the agent's own (1, 0) and the
// neighbour's (0, 2) add up to (1, 2), which has the heading of their mean (0.5, 1). The speed
// stays 1.
TEST_F(RuleTest, Rule2AlignsWithTheMeanVelocityInSight) {
  world.rule = 2;
  world.independence = 1;
  place(0, {.x = 100, .y = 100, .dx = 1, .dy = 0});
  place(1, {.x = 150, .y = 120, .dx = 0, .dy = 2});
  applyTo(0);
  EXPECT_EQ(world.neighborCount, 1);
  EXPECT_NEAR(static_cast<double>(heading(world.agents[0])), std::atan2(1.0, 0.5), 1e-15);
  EXPECT_NEAR(static_cast<double>(speed(world.agents[0])), 1.0, 1e-15);
}

// Agents stand 3 apart across and 2 down, so each one sees its successor at (3, 2). Agent 299
// stands at (898, 599) and closes the ring to agent 0 at (1, 1).
TEST_F(RuleTest, Rule7And13FormARingClosedByTheLastAgent) {
  world.population = 300;
  for (int j = 0; j < 300; ++j) place(j, {.x = 3.0L * j + 1, .y = 2.0L * j + 1, .dx = 1});
  world.rule = 7;
  for (int i : {0, 150, 298}) {
    applyTo(i);
    EXPECT_EQ(world.steerX, 3) << "agent " << i << " seeks agent " << i + 1;
    EXPECT_EQ(world.steerY, 2);
  }
  applyTo(299);
  EXPECT_EQ(world.steerX, 1 - 898) << "the last agent seeks agent 0";
  EXPECT_EQ(world.steerY, 1 - 599);

  world.rule = 13;
  // Rule 13 first puts the successor on a curve and then seeks it there. The copy of agent 7 shows
  // that the rule for agent 5 moves agent 6 and leaves the one after it alone.
  const Agent untouched = world.agents[7];
  applyTo(5);
  // The angle is 20 times the index of the agent the rule is applied to, in radians: 20 * 5 = 100
  // here and 20 * 299 = 5980 for the last agent.
  EXPECT_NEAR(static_cast<double>(world.agents[6].x), 840 + 230.4 * std::tan(100.0), 1e-9);
  EXPECT_NEAR(static_cast<double>(world.agents[6].y), 525 + 153.6 * std::sin(100.0), 1e-9);
  EXPECT_NEAR(world.steerX, static_cast<double>(world.agents[6].x - world.agents[5].x), 1e-9);
  EXPECT_EQ(world.agents[7].x, untouched.x);
  applyTo(299);
  EXPECT_NEAR(static_cast<double>(world.agents[0].x), 840 + 230.4 * std::tan(5980.0), 1e-9);
  EXPECT_NEAR(static_cast<double>(world.agents[0].y), 525 + 153.6 * std::sin(5980.0), 1e-9);
}

// The copy goes one way: agent 0 takes the colour and agent 1 keeps its own.
TEST_F(RuleTest, Rule5TakesTheNearestColour) {
  world.rule = 5;
  place(0, {.x = 0, .y = 0});
  place(1, {.x = 8, .y = 0});
  world.agents[0].color = 0x0000FF;
  world.agents[1].color = 0x00FF00;
  applyTo(0);
  EXPECT_EQ(world.agents[0].color, 0x00FF00u);
  EXPECT_EQ(world.agents[1].color, 0x00FF00u);
}

// --- Gravitation ----------------------------------------------------------------------------

class GravitationTest : public RuleTest {
 protected:
  void SetUp() override {
    RuleTest::SetUp();
    world.body1.x = 100;
    world.body1.y = 100;
    world.body2.x = 300;
    world.body2.y = 100;
  }
};

// Exact equality on values that double cannot hold shows that the velocity is kept bit for bit,
// not recomputed to something close.
TEST_F(GravitationTest, WithoutAConstantVelocitiesStayExactlyAsTheyAre) {
  for (int rule : {12, 18}) {
    world.rule = rule;
    place(0, {.x = 133.3L, .y = 71.9L, .dx = 0.3L, .dy = -1.7L});
    applyTo(0);
    EXPECT_EQ(world.agents[0].dx, 0.3L) << "rule " << rule;
    EXPECT_EQ(world.agents[0].dy, -1.7L) << "rule " << rule;
  }
}

TEST_F(GravitationTest, OneBodyPullsByTheInverseSquare) {
  world.rule = 12;
  world.gravityConstant = 1000;
  place(0, {.x = 110, .y = 100, .dx = 0.5, .dy = 0.25});
  applyTo(0);
  EXPECT_EQ(world.agents[0].dx, 0.5L - 10);  // 1000 / 10^2 towards the body
  EXPECT_EQ(world.agents[0].dy, 0.25L);
}

TEST_F(GravitationTest, TwoBodiesPullFromTheSamePosition) {
  world.rule = 18;
  world.gravityConstant = 1000;
  place(0, {.x = 200, .y = 200, .dx = 0.5, .dy = 0});
  applyTo(0);
  // Each body is 100 across and 100 up from the agent, so the squared distance is 20000. One
  // component of a pull is the constant times 100 over the cubed distance, about 0.035. The two
  // sideways parts cancel and the two upward ones add. Both pulls must be taken from the same
  // position for the cancelling to hold.
  const double each = 1000 / std::pow(std::sqrt(20000.0), 3) * 100;
  EXPECT_NEAR(static_cast<double>(world.agents[0].dx), 0.5, 1e-15) << "sideways pulls cancel";
  EXPECT_NEAR(static_cast<double>(world.agents[0].dy), -2 * each, 1e-15);
}

// An agent on a body, or on the cursor under rule 16, has no direction to be pulled in: it keeps
// its velocity for that step instead of taking an infinite or undefined one.
struct SingularCase {
  std::string name;
  int rule;
  Extended x;
  Extended y;

  friend void PrintTo(const SingularCase& c, std::ostream* os) { *os << c.name; }
};

class SingularPointTest : public GravitationTest,
                          public ::testing::WithParamInterface<SingularCase> {};

TEST_P(SingularPointTest, LeavesTheVelocityUnchanged) {
  const SingularCase& c = GetParam();
  world.rule = c.rule;
  world.gravityConstant = 1000;
  world.body1.x = 0;  // at the origin, where positions can come vanishingly close
  world.body1.y = 0;
  // Cursor and first body share the origin, so the same coordinates serve rules 12, 16 and 18. The
  // second body stays at (300, 100) from the base fixture, which its own case relies on.
  world.cursorX = 0;
  world.cursorY = 0;
  // A vector left by an earlier agent. It must survive too, because an infinite one stored here
  // would be blended into later headings.
  world.steerX = 7;
  world.steerY = -3;
  place(0, {.x = c.x, .y = c.y, .dx = 0.75, .dy = -0.5});
  applyTo(0);
  EXPECT_EQ(world.agents[0].dx, 0.75L);
  EXPECT_EQ(world.agents[0].dy, -0.5L);
  EXPECT_EQ(world.steerX, 7);
  EXPECT_EQ(world.steerY, -3);
}

// The cube of 1e-150 is 1e-450, far below the smallest positive double of about 5e-324. A test for
// zero on the distance alone would let these points through to a division by 0.
INSTANTIATE_TEST_SUITE_P(
    Rules, SingularPointTest,
    ::testing::Values(SingularCase{"OnTheOneBody", 12, 0, 0},
                      SingularCase{"OnTheFirstOfTwoBodies", 18, 0, 0},
                      SingularCase{"OnTheSecondOfTwoBodies", 18, 300, 100},
                      SingularCase{"OnTheCursor", 16, 0, 0},
                      // The cube of the distance underflows to 0 though the distance does not.
                      SingularCase{"VanishinglyCloseToABody", 12, 1e-150L, 0},
                      SingularCase{"VanishinglyCloseToTheCursor", 16, 0, 1e-160L}),
    [](const auto& info) { return info.param.name; });

TEST_F(GravitationTest, MarkerCirclesFollowEveryAgent) {
  world.population = 4;
  panel.space = InfiniteSpace;
  // Collects the boxes of the ellipses in drawing order and passes over everything else the step
  // draws.
  const auto markers = [&] {
    std::vector<std::vector<TPoint>> boxes;
    for (const CanvasOp& op : canvas.ops) {
      if (op.kind == CanvasOp::Ellipse) boxes.push_back(op.points);
    }
    return boxes;
  };
  // A marker reaches 10 pixels to each side of its body: (100, 100) gives the box from (90, 90) to
  // (110, 110).
  const std::vector<TPoint> body1Box{{90, 90}, {110, 110}};
  const std::vector<TPoint> body2Box{{290, 90}, {310, 110}};

  world.rule = 12;
  simulationStep();
  EXPECT_EQ(markers(), std::vector<std::vector<TPoint>>(4, body1Box));

  // The log keeps growing from step to step, so it is emptied before each rule to see that step's
  // circles alone.
  canvas.ops.clear();
  world.rule = 18;
  simulationStep();
  std::vector<std::vector<TPoint>> expected;
  // The markers are drawn again for each agent, so the two boxes alternate instead of coming in
  // two blocks of four.
  for (int i = 0; i < 4; ++i) {
    expected.push_back(body1Box);
    expected.push_back(body2Box);
  }
  EXPECT_EQ(markers(), expected);

  canvas.ops.clear();
  world.rule = 2;
  simulationStep();
  EXPECT_TRUE(markers().empty());
}

// --- Effects that outlast a step ------------------------------------------------------------

TEST_F(RuleTest, Rule5ColoursSpreadInIndexOrderAndStayAfterTheRuleChanges) {
  panel.space = InfiniteSpace;
  place(0, {.x = 0, .y = 0});
  place(1, {.x = 10, .y = 0});
  place(2, {.x = 25, .y = 0});
  world.agents[0].color = 0x0000FF;
  world.agents[1].color = 0x00FF00;
  world.agents[2].color = 0xFF0000;

  // Agents are handled in index order and see colours already changed in the same step. Agent 0
  // takes green from agent 1, then agent 1 takes green back from agent 0, its nearest at 10
  // against 15. If all colours were read before any was written, agent 1 would have ended with
  // 0x0000FF.
  world.rule = 5;
  simulationStep();
  world.rule = 0;
  simulationStep();

  for (int i = 0; i < 3; ++i) EXPECT_EQ(world.agents[i].color, 0x00FF00u) << "agent " << i;
}

// --- Stored values stay finite --------------------------------------------------------------

bool allLiveAgentsFinite() {
  // Looks at live agents only, and then at the vector and the blend, which persist in the world
  // and could carry a bad value on to the next agent.
  for (int i = 0; i < world.population; ++i) {
    const Agent& a = world.agents[i];
    for (Extended v : {a.x, a.y, a.dx, a.dy}) {
      if (!std::isfinite(v)) return false;
    }
  }
  return std::isfinite(world.steerX) && std::isfinite(world.steerY) &&
         std::isfinite(world.blendX) && std::isfinite(world.blendY);
}

TEST_F(RuleTest, Rule13KeepsEveryPositionFiniteOverManySteps) {
  world.worldWidth = 1920;
  world.worldHeight = 1080;
  world.population = 700;
  world.rule = 13;
  world.variance = 200;
  panel.space = InfiniteSpace;
  // A fixed seed before the randomising makes each run start from the same layout.
  seedRandom(13);
  randomizeAll();
  // Tracks how far the agents get. Without it the finiteness check could pass on a layout that
  // never left the screen.
  Extended farthest = 0;
  for (int step = 0; step < 5; ++step) {
    simulationStep();
    ASSERT_TRUE(allLiveAgentsFinite()) << "after step " << step;
    for (int i = 0; i < 700; ++i) farthest = std::max(farthest, std::fabs(world.agents[i].x));
  }
  EXPECT_GT(farthest, 1e4L) << "the figure does reach far outside the screen";
}

TEST_F(GravitationTest, AgentsFlungByTheBodiesStayFiniteUnderEveryRule) {
  world.population = 6;
  world.gravityConstant = 2000;
  panel.space = InfiniteSpace;
  world.body1.x = 0;
  world.body1.y = 0;
  // Ever closer to body1: huge but finite pulls, then pulls that overflow.
  place(0, {.x = 1e-100L, .y = 0, .dx = 1});
  place(1, {.x = 0, .y = 1e-155L, .dx = 1});
  place(2, {.x = 1e-200L, .y = 1e-200L, .dx = 1});
  // Only a long double with a wider exponent range than double can hold this value. Converted to
  // double it becomes 0, as if the agent stood on the body.
  place(3, {.x = 1e-4000L, .y = 0, .dx = 1});
  place(4, {.x = 50, .y = 50, .dx = 1});
  place(5, {.x = 1e4000L, .y = -1e4000L, .dx = 1});  // beyond the double range altogether
  world.rule = 18;
  simulationStep();
  ASSERT_TRUE(allLiveAgentsFinite());
  // Agent 0 is pulled by about 2000 / (1e-100)^2 = 2e203, which a double still holds. For agent 1
  // the same sum gives about 2e313, which it does not.
  EXPECT_LT(world.agents[0].dx, -1e200L) << "a pull that fits is applied";

  // The agents are not placed again between rules, so each rule starts from the extreme positions
  // and velocities the ones before it left behind.
  for (int rule = 0; rule < RuleCount; ++rule) {
    world.rule = rule;
    simulationStep();
    ASSERT_TRUE(allLiveAgentsFinite()) << "rule " << rule;
  }
}

}  // namespace
}  // namespace swarm
