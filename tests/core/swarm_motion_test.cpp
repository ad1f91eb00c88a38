/*
 * Builds small worlds by hand and checks the swarm's centre, polarisation and mean speed against
 * figures worked out on paper.
 */
#include "sim/swarm_motion.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>

namespace {

using swarm::World;

// The world is 1000 by 500, and the centre comes back as a fraction of it: a mean x of 200 gives
// 0.2, a mean y of 250 gives 0.5.
std::unique_ptr<World> worldOf(std::initializer_list<std::array<long double, 4>> agents) {
  auto w = std::make_unique<World>();
  w->worldWidth = 1000;
  w->worldHeight = 500;
  w->population = static_cast<int>(agents.size());
  int i = 0;
  for (const auto& [x, y, dx, dy] : agents) {
    w->agents[i].x = x;
    w->agents[i].y = y;
    w->agents[i].dx = dx;
    w->agents[i].dy = dy;
    ++i;
  }
  return w;
}

TEST(SwarmMotion, AllHeadingOneWayArePolarisedAndCentredOnTheirMean) {
  const auto w = worldOf({{100, 100, 3, 4}, {300, 400, 6, 8}});
  const swarm::SwarmMotion m = swarm::swarmMotion(*w);
  EXPECT_DOUBLE_EQ(m.centreX, 0.2);
  EXPECT_DOUBLE_EQ(m.centreY, 0.5);
  EXPECT_DOUBLE_EQ(m.polarisation, 1.0);
  EXPECT_DOUBLE_EQ(m.meanSpeed, 7.5);
}

TEST(SwarmMotion, OppositeHeadingsCancel) {
  // Each heading counts with length 1 whatever the speed, so 2 against -5 still cancels.
  const auto w = worldOf({{0, 0, 2, 0}, {0, 0, -5, 0}, {0, 0, 0, 1}, {0, 0, 0, -1}});
  const swarm::SwarmMotion m = swarm::swarmMotion(*w);
  EXPECT_NEAR(m.polarisation, 0.0, 1e-12);
  EXPECT_DOUBLE_EQ(m.meanSpeed, 9.0 / 4);
}

TEST(SwarmMotion, AnAgentAtRestHasNoHeadingButCountsInTheMeans) {
  const auto w = worldOf({{0, 0, 1, 0}, {1000, 500, 0, 0}});
  const swarm::SwarmMotion m = swarm::swarmMotion(*w);
  // One unit heading shared between two agents: the divisor is the population, not the number
  // moving.
  EXPECT_DOUBLE_EQ(m.polarisation, 0.5);
  EXPECT_DOUBLE_EQ(m.meanSpeed, 0.5);
  EXPECT_DOUBLE_EQ(m.centreX, 0.5);
}

TEST(SwarmMotion, OnlyTheLiveAgentsCount) {
  auto w = worldOf({{100, 100, 1, 0}, {900, 400, -1, 0}});
  // The second record keeps its values and merely stops being live.
  w->population = 1;
  EXPECT_DOUBLE_EQ(swarm::swarmMotion(*w).centreX, 0.1);
  EXPECT_DOUBLE_EQ(swarm::swarmMotion(*w).polarisation, 1.0);
}

}  // namespace
