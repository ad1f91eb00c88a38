/*
 * Checks how agents are turned back by the rectangles on the panel, first through obstacleRebound
 * alone and then inside simulationStep. The parameterised cases copy their shapes into
 * panel.obstacles, put agent 0 at a point and compare the signs of dx and dy afterwards. A band is
 * the strip of ten pixels just inside a side of a visible shape, with the side itself left out.
 * The step tests share a fixture with two agents in the left band and look at the enabling switch,
 * the order of turning and moving, and the moment at which shapes are read.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "sim/obstacles.h"
#include "sim/step.h"
#include "sim/world.h"
#include "support/agent_setup.h"
#include "support/fake_host.h"

namespace swarm {
namespace {

using testing::place;
using testing::WorldFixture;

constexpr int InfiniteSpace = 2;

// Shape1's size from the window layout, placed with its left edge at 100 and its top at 200:
// the rectangle spans 100..288 across and 200..370 down.
constexpr ObstacleRect shape1{.left = 100, .top = 200, .width = 188, .height = 170, .visible = true};

// Takes the shape by value, so the constant shape1 stays visible and only the returned copy is
// hidden.
ObstacleRect hidden(ObstacleRect shape) {
  shape.visible = false;
  return shape;
}

struct ReboundCase {
  std::string name;
  std::vector<ObstacleRect> shapes;  // Shape1, Shape2, Shape3 in order; missing ones hidden
  Extended x;
  Extended y;
  bool reverseX;
  bool reverseY;

  // GoogleTest finds this by argument-dependent lookup and prints the case name in failures
  // instead of the bytes of the struct.
  friend void PrintTo(const ReboundCase& c, std::ostream* os) { *os << c.name; }
};

class ObstacleReboundTest : public WorldFixture,
                            public ::testing::WithParamInterface<ReboundCase> {};

TEST_P(ObstacleReboundTest, ReversesTheComponentsOfTheBandsItIsIn) {
  const ReboundCase& c = GetParam();
  for (std::size_t k = 0; k < c.shapes.size(); ++k) panel.obstacles[k] = c.shapes[k];
  world.currentAgent = 0;
  place(0, {.x = c.x, .y = c.y, .dx = 1.5, .dy = -0.75});

  obstacleRebound(0);

  EXPECT_EQ(world.agents[0].dx, c.reverseX ? -1.5 : 1.5);
  EXPECT_EQ(world.agents[0].dy, c.reverseY ? 0.75 : -0.75);
  EXPECT_EQ(world.agents[0].x, c.x) << "the rebound never moves the agent";
}

// For shape1 the bands lie at 100 to 110 and 278 to 288 across, 200 to 210 and 360 to 370 down. A
// side band ends with the shape, so (105, 375) is not turned. Each shape that holds the agent
// flips it in turn: two equal shapes take dx from 1.5 to -1.5 and back, three leave it at -1.5.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, ObstacleReboundTest,
    ::testing::Values(
        ReboundCase{"LeftBand", {shape1}, 105, 250, true, false},
        ReboundCase{"RightBand", {shape1}, 280, 250, true, false},
        ReboundCase{"TopBand", {shape1}, 150, 205, false, true},
        ReboundCase{"BottomBand", {shape1}, 150, 365, false, true},
        ReboundCase{"TopLeftCorner", {shape1}, 105, 205, true, true},
        ReboundCase{"BottomRightCorner", {shape1}, 287.5L, 369.5L, true, true},
        ReboundCase{"OnTheLeftEdge", {shape1}, 100, 250, false, false},
        ReboundCase{"OnTheBottomEdge", {shape1}, 150, 370, false, false},
        ReboundCase{"OnTheTopEdgeInsideTheSideBand", {shape1}, 105, 200, false, false},
        ReboundCase{"TenPixelsInIsPastTheBand", {shape1}, 110, 250, false, false},
        ReboundCase{"JustInsideTheBand", {shape1}, 109.99L, 250, true, false},
        ReboundCase{"Interior", {shape1}, 150, 250, false, false},
        ReboundCase{"OutsideBesideTheBand", {shape1}, 95, 250, false, false},
        ReboundCase{"OutsideBelowTheSideBand", {shape1}, 105, 375, false, false},
        ReboundCase{"HiddenShape", {hidden(shape1)}, 105, 250, false, false},
        ReboundCase{"ThirdShapeCountsToo", {hidden(shape1), hidden(shape1), shape1}, 105, 250,
                    true, false},
        ReboundCase{"OverlappingBandsCancel", {shape1, shape1}, 105, 205, false, false},
        ReboundCase{"ThreeOverlapsReverseOnce", {shape1, shape1, shape1}, 105, 250, true, false}),
    [](const auto& info) { return info.param.name; });

class ObstacleStepTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    panel.space = InfiniteSpace;
    // Rule 0 changes no velocity, so a turned dx in these tests comes from the rebound and not
    // from steering.
    world.rule = 0;
    world.population = 2;
    panel.obstacles[0] = shape1;
    place(0, {.x = 105, .y = 250, .dx = 1.5, .dy = 0});
    place(1, {.x = 105, .y = 300, .dx = 1.5, .dy = 0});
  }
};

TEST_F(ObstacleStepTest, TheStepReboundsOnlyWhileObstaclesAreEnabled) {
  world.obstaclesEnabled = false;
  simulationStep();
  EXPECT_EQ(world.agents[0].dx, 1.5);
  EXPECT_EQ(world.agents[0].x, 106.5);

  // The first step moved agent 0 to 106.5, which is still inside the band, so the switch alone
  // decides that it is turned now. Turning first and moving second gives 106.5 - 1.5 = 105.
  world.obstaclesEnabled = true;
  simulationStep();
  EXPECT_EQ(world.agents[0].dx, -1.5);
  EXPECT_EQ(world.agents[0].x, 105) << "the move follows the rebound";
}

// Agent 1 at (105, 300) lies in the same left band as agent 0, so its unchanged dx shows that
// visibility is looked up anew for each agent, not once per step.
TEST_F(ObstacleStepTest, ShapesAreReadAtTheMomentOfEachTest) {
  world.obstaclesEnabled = true;
  // A handler between the two agents hides the shape: agent 0 was turned, agent 1 is not.
  panel.onProcessMessages = [&] { panel.obstacles[0].visible = false; };
  simulationStep();
  EXPECT_EQ(world.agents[0].dx, -1.5);
  EXPECT_EQ(world.agents[1].dx, 1.5);
}

}  // namespace
}  // namespace swarm
