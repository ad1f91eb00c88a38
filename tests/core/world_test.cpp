/*
 * Checks the random generator and the two commands that fill the world from it. A test seeds the
 * generator, runs a command, then seeds again and repeats the draws by hand, so a change in their
 * number, order or range shows as a mismatch. The commands differ in reach: createPopulation fills
 * every record, randomizeAll only the live ones.
 */
#include <gtest/gtest.h>

#include "support/fake_host.h"
#include "sim/random.h"
#include "sim/world.h"

namespace swarm {
namespace {

using testing::CanvasOp;
using testing::WorldFixture;

std::vector<int> draws(int count, int n) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(random(n));
  return values;
}

TEST(Random, ZeroDrawsNothingAndOneDrawsOnce) {
  seedRandom(42);
  const std::vector<int> reference = draws(3, 1000);

  seedRandom(42);
  EXPECT_EQ(random(0), 0);
  EXPECT_EQ(draws(3, 1000), reference) << "random(0) must not advance the generator";

  seedRandom(42);
  EXPECT_EQ(random(1), 0);
  // The one draw spent on random(1) shifts the sequence, so what follows is the reference without
  // its first value.
  EXPECT_EQ(draws(2, 1000), std::vector<int>(reference.begin() + 1, reference.end()))
      << "random(1) must consume exactly one draw";
}

TEST(Random, StaysInRangeAndCoversIt) {
  seedRandom(7);
  std::vector<int> seen(10, 0);
  for (int i = 0; i < 10000; ++i) {
    const int r = random(10);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 10);
    ++seen[r];
  }
  // Each value is expected about 1000 times; 800 leaves ample room for chance, and the fixed seed
  // makes the outcome repeatable.
  for (int count : seen) EXPECT_GT(count, 800);
}

TEST(Random, SameSeedSameSequenceAndRawValuesAre31Bits) {
  seedRandom(123);
  const auto first = draws(50, 2147483647);
  seedRandom(123);
  EXPECT_EQ(draws(50, 2147483647), first);
  for (int v : first) EXPECT_GE(v, 0);
}

class PopulationTest : public WorldFixture {};

TEST_F(PopulationTest, CreatePopulationDrawsInOrderAndFillsEveryRecord) {
  world.worldWidth = 1920;
  world.worldHeight = 1080;
  seedRandom(99);
  createPopulation();

  // Replay the generator: x, y, z, then dy, dx, dz per agent, over all 1000 records.
  seedRandom(99);
  for (int i = 0; i < agentCapacity(); ++i) {
    const Agent& a = world.agents[i];
    ASSERT_EQ(a.who, i);
    EXPECT_EQ(a.x, random(1920) - 1);
    EXPECT_EQ(a.y, random(1080) - 1);
    EXPECT_EQ(a.z, random(1080) - 1);
    // Multiplied in double and only then widened, as the exact comparison needs; a long double
    // product would differ in the last bits. The range is -50 * 0.04 = -2 to 49 * 0.04 = 1.96.
    EXPECT_EQ(a.dy, static_cast<Extended>((random(100) - 50) * 0.04));
    EXPECT_EQ(a.dx, static_cast<Extended>((random(100) - 50) * 0.04));
    EXPECT_EQ(a.dz, static_cast<Extended>((random(100) - 50) * 0.04));
    EXPECT_EQ(a.color, 0x808080u);
    EXPECT_EQ(a.target, 0);
    EXPECT_EQ(a.prevX, 0);
    EXPECT_EQ(a.prevY, 0);
    EXPECT_GE(a.x, -1);
    EXPECT_LE(a.x, 1918);
    EXPECT_GE(a.dx, -2.0L);
    EXPECT_LE(a.dx, 1.96L + 1e-9L);
  }
  EXPECT_EQ(panel.sliderToMaxCalls, 1);
  EXPECT_EQ(panel.processMessagesCalls, agentCapacity()) << "every created agent is drawn";
}

TEST_F(PopulationTest, RandomizeAllResetsCountersAndLiveAgentsOnly) {
  world.worldWidth = 800;
  world.worldHeight = 600;
  seedRandom(5);
  createPopulation();
  world.population = 20;
  world.iteration = 77;
  world.obstacleCounter = 3;
  world.maxNeighbors = 9;
  world.agents[3].color = 0x123456;
  world.agents[3].target = 7;
  // Record 20 is the first dormant one when 20 agents are live, so it catches a loop that runs one
  // too far.
  const Agent dormant = world.agents[20];
  // Drops the drawings made by createPopulation, or the first op checked below would be one of
  // those.
  canvas.ops.clear();

  randomizeAll();

  EXPECT_EQ(world.iteration, 0);
  EXPECT_EQ(world.obstacleCounter, 0);
  EXPECT_EQ(world.maxNeighbors, 0);
  EXPECT_EQ(world.agents[3].color, 0x123456u);
  EXPECT_EQ(world.agents[3].target, 7);
  for (int i = 0; i < 20; ++i) {
    const Agent& a = world.agents[i];
    EXPECT_EQ(a.prevX, a.x);
    EXPECT_EQ(a.prevY, a.y);
    EXPECT_GE(a.dx, -2.0L);
    // The largest draw gives 499 * 0.004 = 1.996; the bound leaves a little room for rounding.
    EXPECT_LE(a.dx, 1.9961L);
  }
  EXPECT_EQ(world.agents[20].x, dormant.x) << "dormant records keep their values";
  EXPECT_EQ(world.agents[20].dx, dormant.dx);
  ASSERT_FALSE(canvas.ops.empty());
  EXPECT_EQ(canvas.ops.front().kind, CanvasOp::Refresh) << "the wipe comes first";
}

TEST_F(PopulationTest, RandomizeAllUsesTheFinerVelocityStepsInDrawOrder) {
  world.population = 5;
  seedRandom(11);
  randomizeAll();
  seedRandom(11);
  for (int i = 0; i < 5; ++i) {
    const Agent& a = world.agents[i];
    EXPECT_EQ(a.x, random(900) - 1);
    EXPECT_EQ(a.y, random(900) - 1);
    EXPECT_EQ(a.z, random(900) - 1);
    EXPECT_EQ(a.dy, static_cast<Extended>((random(1000) - 500) * 0.004));
    EXPECT_EQ(a.dx, static_cast<Extended>((random(1000) - 500) * 0.004));
    EXPECT_EQ(a.dz, static_cast<Extended>((random(1000) - 500) * 0.004));
  }
}

TEST_F(PopulationTest, RandomizeAllTakesDepthFromTheSliderInTheAnaglyphView) {
  world.anaglyph = true;
  panel.depth = 40;
  randomizeAll();
  EXPECT_EQ(world.depth3d, 40);
  // The slider moves to 90 while the view is flat, so a depth still at 40 shows that it was not
  // read.
  world.anaglyph = false;
  panel.depth = 90;
  randomizeAll();
  EXPECT_EQ(world.depth3d, 40) << "outside the 3D view depth3d is left alone";
}

TEST_F(PopulationTest, RandomizeAllFollowsAPopulationChangedInMidLoop) {
  world.population = 10;
  panel.onProcessMessages = [&] {
    if (world.agents[2].who == 2 && world.population == 10) world.population = 4;
  };
  seedRandom(1);
  // A marker no draw can produce: in a world 900 wide, x is at most 898.
  world.agents[5].x = 12345;
  randomizeAll();
  EXPECT_EQ(world.agents[5].x, 12345) << "the loop re-reads population on every turn";
}

}  // namespace
}  // namespace swarm
