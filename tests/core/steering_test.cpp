/*
 * Tests the stages of steering: finding the nearest agent, summing the velocities in sight,
 * blending that sum with the agent's own velocity, and turning the agent. The stages hand their
 * results on through the global world: agentsInSight sets neighborCount, steerX and steerY,
 * blendSteering makes blendX and blendY from them, and steerAgent turns world.currentAgent towards
 * that blend. They therefore have to run in this order, and a test that starts midway fills in the
 * earlier fields by hand. The queries are also compared with reference versions on random worlds,
 * and the last tests cover values too large or not finite.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "sim/random.h"
#include "sim/steering.h"
#include "sim/world.h"
#include "support/agent_setup.h"
#include "support/fake_host.h"
#include "support/reference_queries.h"

namespace swarm {
namespace {

using testing::place;
using testing::Placement;
using testing::WorldFixture;

// --- Nearest neighbour ----------------------------------------------------------------------

struct NearestCase {
  std::string name;
  bool anaglyph;
  int self;
  std::vector<Placement> agents;  // agent k at agents[k]
  int expectedIndex;
  int expectedDistance;

  friend void PrintTo(const NearestCase& c, std::ostream* os) { *os << c.name; }
};

class NearestNeighborTest : public WorldFixture,
                            public ::testing::WithParamInterface<NearestCase> {};

TEST_P(NearestNeighborTest, FindsTheClosestInWholePixels) {
  const NearestCase& c = GetParam();
  world.anaglyph = c.anaglyph;
  world.population = static_cast<int>(c.agents.size());
  for (int k = 0; k < world.population; ++k) place(k, c.agents[k]);

  EXPECT_EQ(nearestNeighbor(c.self), c.expectedIndex);
  EXPECT_EQ(world.nearestIndex, c.expectedIndex);
  EXPECT_EQ(world.nearestDistance, c.expectedDistance);
}

// Distances are cut to whole pixels before they are compared. In TieAcrossTheQueryingAgent, agent
// 0 is at exactly 5 and agent 2 at 5.9, which also becomes 5, so index 0 wins. In
// DepthCanReorderIn3D, agent 1 is nearer on the plane (3 against 20), but its depth makes it
// trunc(sqrt(9 + 1600)) = 40, so agent 2 wins.
INSTANTIATE_TEST_SUITE_P(
    Queries, NearestNeighborTest,
    ::testing::Values(
        // 5.5 and 5.2 both truncate to 5: the lower index wins.
        NearestCase{"TieGoesToLowerIndex", false, 0,
                    {{.x = 0, .y = 0}, {.x = 5.5}, {.y = 5.2}, {.x = -8}}, 1, 5},
        NearestCase{"TieAcrossTheQueryingAgent", false, 1,
                    {{.x = 3, .y = 4}, {.x = 0}, {.x = -5.9}}, 0, 5},
        NearestCase{"NeverFindsItself", false, 2,
                    {{.x = 100}, {.x = 30}, {.x = 0}}, 1, 30},
        // trunc(sqrt(3^2 + 4^2)) on the truncated planar 3.
        NearestCase{"DepthAddsToTruncatedPlanar", true, 0,
                    {{.x = 0}, {.x = 3.9, .z = 4}, {.x = 50}}, 1, 5},
        // Exact would be trunc(sqrt(3.99^2 + 4.9^2)) = 6; built on trunc(3.99) = 3 it is 5.
        NearestCase{"DepthDoesNotUseExactPlanar", true, 0,
                    {{.x = 0}, {.x = 3.99, .z = 4.9}, {.x = 50}}, 1, 5},
        NearestCase{"DepthIgnoredIn2D", false, 0,
                    {{.x = 0}, {.x = 3.99, .z = 4.9}, {.x = 50}}, 1, 3},
        NearestCase{"DepthCanReorderIn3D", true, 0,
                    {{.x = 0}, {.x = 3, .z = 40}, {.x = 20}}, 2, 20},
        NearestCase{"JustInsideTheSearchLimit", false, 0,
                    {{.x = 0}, {.x = 9999.5}}, 1, 9999}),
    [](const auto& info) { return info.param.name; });

// TEST_F works on this parameterized fixture as long as the body does not call GetParam().
TEST_F(NearestNeighborTest, KeepsThePreviousResultWhenNobodyIsCloserThanTheLimit) {
  world.population = 3;
  place(0, {.x = 0});
  place(1, {.x = 10000});  // exactly at the limit: never chosen
  place(2, {.x = -30000, .y = 5});
  // Plays the result of an earlier query. With nobody below 10000 the search writes nothing, so a
  // caller can get back an index that does not belong to this agent's surroundings.
  world.nearestIndex = 2;
  world.nearestDistance = 42;

  EXPECT_EQ(nearestNeighbor(0), 2);
  EXPECT_EQ(world.nearestIndex, 2);
  EXPECT_EQ(world.nearestDistance, 42);
}

TEST_F(NearestNeighborTest, DistanceToCursorIsPlanarAndTruncatedAlsoIn3D) {
  world.cursorX = 500;
  world.cursorY = 500;
  place(0, {.x = 400, .y = 450, .z = 9000});
  world.anaglyph = true;
  EXPECT_EQ(distanceToCursor(0), 111);  // sqrt(12500) = 111.8
  place(0, {.x = 300.1, .y = 500});
  // 500 - 300.1 is 199.9, which is cut to 199 and not rounded to 200.
  EXPECT_EQ(distanceToCursor(0), 199);
}

// --- Agents in sight --------------------------------------------------------------------------

struct SightCase {
  std::string name;
  int radius;
  Placement offset;  // of the other agent from the querying one
  bool inSight;

  friend void PrintTo(const SightCase& c, std::ostream* os) { *os << c.name; }
};

class AgentsInSightTest : public WorldFixture, public ::testing::WithParamInterface<SightCase> {};

TEST_P(AgentsInSightTest, UsesABoxOnAllThreeAxes) {
  const SightCase& c = GetParam();
  world.sightRadius = c.radius;
  world.population = 2;
  // Quarters and halves are exact in binary, so adding 200 and subtracting the origin again gives
  // exactly 200, and the boundary cases stay on the boundary.
  const Placement origin{.x = 700.25, .y = 300.5, .z = 100.75};
  place(0, origin);
  place(1, {.x = origin.x + c.offset.x, .y = origin.y + c.offset.y, .dx = 1.5, .dy = -0.25,
            .z = origin.z + c.offset.z});
  world.steerX = 99;  // a stale vector is always replaced
  world.steerY = 99;

  agentsInSight(0);

  EXPECT_EQ(world.neighborCount, c.inSight ? 1 : 0);
  EXPECT_EQ(world.steerX, c.inSight ? 1.5 : 0.0);
  EXPECT_EQ(world.steerY, c.inSight ? -0.25 : 0.0);
}

// An agent is in sight when its difference on each axis, cut to a whole number, is below the
// radius: 199.9 becomes 199 and passes at 200, while 200 fails. The far corner is about 346 away
// in a straight line and still counts, because the axes are tested one by one.
INSTANTIATE_TEST_SUITE_P(
    Queries, AgentsInSightTest,
    ::testing::Values(SightCase{"JustInsideOnX", 200, {.x = 199.9}, true},
                      SightCase{"AtRadiusOnX", 200, {.x = 200}, false},
                      SightCase{"JustInsideBelowOnX", 200, {.x = -199.9}, true},
                      SightCase{"AtRadiusOnY", 200, {.y = -200}, false},
                      SightCase{"FarCornerOfTheBox", 200, {.x = 199.9, .y = -199.9, .z = 199.9},
                                true},
                      SightCase{"DepthSeparatesIn2D", 200, {.z = 500}, false},
                      SightCase{"AtRadiusOnDepth", 200, {.z = -200}, false},
                      SightCase{"FractionTruncatesToZero", 1, {.x = 0.9, .y = -0.9}, true},
                      SightCase{"OnePixelAtRadiusOne", 1, {.x = 1}, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(AgentsInSightTest, SumsTheVelocitiesOfEveryoneInSightAndSkipsItself) {
  world.population = 4;
  place(0, {.x = 100, .y = 100, .dx = 7, .dy = 7});
  place(1, {.x = 110, .y = 90, .dx = 0.5, .dy = 1});
  place(2, {.x = 500, .y = 100, .dx = 100, .dy = 100});
  place(3, {.x = 100, .y = 101, .dx = -2, .dy = 0.25});

  agentsInSight(0);

  // Agents 1 and 3 count: 0.5 - 2 = -1.5 and 1 + 0.25 = 1.25. Including agent 0 itself would add 7
  // to both sums, and agent 2 would add 100.
  EXPECT_EQ(world.neighborCount, 2);
  EXPECT_EQ(world.steerX, -1.5);
  EXPECT_EQ(world.steerY, 1.25);
}

// The queries take shortcuts for speed; on crowded worlds full of near-boundary distances they
// must still agree exactly with the plain definitions.
class QueriesMatchDefinitions : public WorldFixture, public ::testing::WithParamInterface<bool> {
 protected:
  // Positions on whole pixels, half pixels and just beside them, so that many differences
  // land on or next to the sight radius and on ties of the truncated distance.
  static Extended awkwardCoordinate(int span) {
    // 1e-300 is lost when added to a nonzero whole number, so it matters only beside 0, where it
    // leaves a tiny positive coordinate. The 1e-12 pair puts differences just above or just below
    // a whole number, where truncation changes its answer.
    static constexpr Extended nudges[] = {0, 0.5L, 1e-12L, -1e-12L, 0.999999999L, 1e-300L};
    return random(span) + nudges[random(6)];
  }
};

TEST_P(QueriesMatchDefinitions, OnCrowdedWorldsWithBoundaryDistances) {
  world.anaglyph = GetParam();
  seedRandom(2024);
  for (int round = 0; round < 4; ++round) {
    world.population = 700;
    // The added 1 rules out radius 0, at which nobody could be in sight, since a truncated
    // distance is never below 0.
    world.sightRadius = 1 + random(60);
    for (int i = 0; i < world.population; ++i) {
      place(i, {.x = awkwardCoordinate(400), .y = awkwardCoordinate(300),
                .dx = (random(1000) - 500) * 0.004L, .dy = (random(1000) - 500) * 0.004L,
                .z = awkwardCoordinate(120)});
    }
    for (int i = 0; i < world.population; ++i) {
      reference::expectQueriesMatch(i, nearestNeighbor, agentsInSight);
      // A fatal failure inside the helper returns only from the helper. Without this check the
      // loops would go on and could report up to 4 * 700 failures.
      if (HasFatalFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Queries, QueriesMatchDefinitions, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "In3D" : "In2D"; });

// --- Blending and steering -------------------------------------------------------------------

class SteeringTest : public WorldFixture {
 protected:
  // Places agent 0 and makes it current, since blendSteering and steerAgent take no index. The
  // reference is to the live record, so a test sees the turn through it.
  Agent& steered(Placement p) {
    world.currentAgent = 0;
    return place(0, p);
  }
};

TEST_F(SteeringTest, BlendWeighsOwnVelocityByIndependence) {
  steered({.dx = 1, .dy = -2});
  world.independence = 3;
  world.neighborCount = 2;
  world.steerX = 4;
  world.steerY = 1;
  blendSteering();
  // The own velocity counts independence times and each neighbour once: (1 * 3 + 4) / (3 + 2) = 7
  // / 5, and (-2 * 3 + 1) / 5 = -1.
  EXPECT_DOUBLE_EQ(world.blendX, 7.0 / 5);
  EXPECT_DOUBLE_EQ(world.blendY, -5.0 / 5);
}

TEST_F(SteeringTest, AZeroBlendIsNudgedOffTheAxisSeparately) {
  steered({.dx = 0, .dy = 2});
  world.independence = 1;
  world.neighborCount = 1;
  world.steerX = 0;
  world.steerY = 0;
  blendSteering();
  // (0 * 1 + 0) / (1 + 1) is 0 and gets replaced, while y is 2 / 2 = 1 and stays as it is.
  EXPECT_EQ(world.blendX, 0.00001);
  EXPECT_EQ(world.blendY, 1.0);

  world.agents[0].dy = 0;
  blendSteering();
  EXPECT_EQ(world.blendX, 0.00001);
  EXPECT_EQ(world.blendY, 0.00001);
}

TEST_F(SteeringTest, TurnsTowardsTheBlendKeepingTheSpeed) {
  Agent& agent = steered({.dx = 3, .dy = 4});
  world.blendX = -1;
  world.blendY = 1;
  steerAgent();
  // The blend (-1, 1) supplies only the direction, 135 degrees. Its length of about 1.41 is
  // ignored, and the speed stays sqrt(9 + 16) = 5.
  EXPECT_NEAR(static_cast<double>(heading(agent)), 3 * std::numbers::pi / 4, 1e-15);
  EXPECT_NEAR(static_cast<double>(speed(agent)), 5.0, 1e-15);
}

TEST_F(SteeringTest, WithNobodyInSightAnAgentKeepsItsHeading) {
  world.population = 3;
  testing::scatterFarApart(3);
  // Comes after the scattering, so that agent 0 has this position and velocity whatever it was
  // given there.
  Agent& agent = steered({.x = 500, .y = 500, .dx = -1.25, .dy = 0.5});
  const Extended before = heading(agent);

  agentsInSight(0);
  blendSteering();
  steerAgent();

  EXPECT_EQ(world.neighborCount, 0);
  // With no neighbours the sum and the count are 0, so independence cancels out and the blend is
  // the agent's own velocity.
  EXPECT_EQ(world.blendX, -1.25);
  EXPECT_EQ(world.blendY, 0.5);
  EXPECT_NEAR(static_cast<double>(heading(agent)), static_cast<double>(before), 1e-15);
}

TEST_F(SteeringTest, AStoppedAgentStaysStopped) {
  Agent& agent = steered({.x = 10, .y = 10});
  // Jitter is on and the x sum swings from 30 down to -65, so many directions are tried. Turning a
  // zero speed has to give exactly zero each time, or a stopped agent would creep.
  world.variance = 200;
  for (int turn = 0; turn < 20; ++turn) {
    world.neighborCount = 1;
    world.steerX = 30 - turn * 5;
    world.steerY = turn;
    blendSteering();
    steerAgent();
    ASSERT_EQ(agent.dx, 0);
    ASSERT_EQ(agent.dy, 0);
  }
}

TEST_F(SteeringTest, VarianceZeroGivesNoJitterButStillDraws) {
  Agent& agent = steered({.dx = 2, .dy = 0});
  world.variance = 0;
  world.blendX = 1;
  world.blendY = std::sqrt(3.0);
  seedRandom(77);
  // Discards the first value, so afterOneDraw is the second of the stream. Meeting it again after
  // steerAgent shows that one value was used up, which keeps later draws the same whatever the
  // variance.
  random(1000);
  const int afterOneDraw = random(1000);

  seedRandom(77);
  steerAgent();

  EXPECT_NEAR(static_cast<double>(heading(agent)), std::numbers::pi / 3, 1e-15);
  EXPECT_EQ(random(1000), afterOneDraw) << "steering draws once even at variance 0";
}

TEST_F(SteeringTest, VarianceOneJittersByHalfAThousandthEitherWay) {
  Agent& agent = steered({});
  world.variance = 1;
  world.blendX = 1;
  world.blendY = 1;
  seedRandom(3);
  int turnedLeft = 0;
  int turnedRight = 0;
  for (int turn = 0; turn < 100; ++turn) {
    // Each turn starts from the same velocity, so rounding from earlier turns cannot build up.
    agent.dx = 1;
    agent.dy = 0;
    steerAgent();
    const double jitter = static_cast<double>(heading(agent)) - std::numbers::pi / 4;
    if (std::abs(jitter - 0.0005) < 1e-12) ++turnedLeft;
    if (std::abs(jitter + 0.0005) < 1e-12) ++turnedRight;
  }
  // Each turn has to match one of the two offsets; a jitter of 0 or anything between them would
  // leave the total below 100. The loose lower bounds show that both signs occur without asking
  // for an even split.
  EXPECT_EQ(turnedLeft + turnedRight, 100);
  EXPECT_GT(turnedLeft, 20);
  EXPECT_GT(turnedRight, 20);
}

// --- Keeping stored values finite ------------------------------------------------------------

TEST(FiniteValues, OverflowingDoublesSaturateInTheirDirection) {
  constexpr double largest = std::numeric_limits<double>::max();
  // 1e400 fits an Extended wider than double but exceeds the largest double, about 1.8e308. NaN
  // has no direction to saturate in and becomes 0.
  EXPECT_EQ(toFiniteDouble(1e400L), largest);
  EXPECT_EQ(toFiniteDouble(-1e400L), -largest);
  EXPECT_EQ(toFiniteDouble(std::numeric_limits<Extended>::quiet_NaN()), 0.0);
  EXPECT_EQ(toFiniteDouble(0.1L), 0.1);
}

TEST(FiniteValues, ANonFiniteVelocityIsNotStored) {
  Agent agent;
  agent.dx = 1;
  agent.dy = 2;
  // One bad component rejects the pair: the valid 5 is not stored either, so the velocity is never
  // half updated.
  EXPECT_FALSE(setPlanarVelocity(agent, std::numeric_limits<Extended>::infinity(), 5));
  EXPECT_FALSE(setPlanarVelocity(agent, 5, std::numeric_limits<Extended>::quiet_NaN()));
  EXPECT_EQ(agent.dx, 1);
  EXPECT_EQ(agent.dy, 2);
  // Finite as an Extended, so it is accepted and kept at full range, although a double could not
  // hold it.
  EXPECT_TRUE(setPlanarVelocity(agent, 1e400L, -3));
  EXPECT_EQ(agent.dx, 1e400L);
}

}  // namespace
}  // namespace swarm
