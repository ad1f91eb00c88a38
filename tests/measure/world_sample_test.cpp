// The measures of the world read its live agents only, in the space the panel chooses, with
// the world's size and sight radius.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "measure/swarm_measures.h"
#include "sim/world.h"

namespace measure {
namespace {

class WorldMeasuresTest : public testing::Test {
 protected:
  void SetUp() override {
    w->worldWidth = 1000;
    w->worldHeight = 800;
    w->sightRadius = 10;
    w->population = 2;
    place(0, 1, 1);
    place(1, 999, 1);
    place(2, 500, 0);  // dormant: it would stand between the two
  }
  void place(int i, double x, double dx) {
    swarm::Agent& a = w->agents[i];
    a.x = x;
    a.y = 400;
    a.dx = dx;
    a.dy = 0;
  }

  std::unique_ptr<swarm::World> w = std::make_unique<swarm::World>();
};

TEST_F(WorldMeasuresTest, WrapMeetsAcrossTheEdge) {
  const SwarmMeasures m = measuresOf(*w, 1);
  EXPECT_DOUBLE_EQ(m.nearestNeighbour, 2);
  EXPECT_EQ(m.clusters, 1);
  EXPECT_NEAR(std::remainder(m.centreX, 1000), 0, 1e-9);
  EXPECT_DOUBLE_EQ(m.meanSpeed, 1);
}

TEST_F(WorldMeasuresTest, BounceAndInfiniteMeasureStraightAcross) {
  for (const int space : {0, 2}) {
    const SwarmMeasures m = measuresOf(*w, space);
    EXPECT_DOUBLE_EQ(m.nearestNeighbour, 998) << space;
    EXPECT_EQ(m.clusters, 2) << space;
    EXPECT_DOUBLE_EQ(m.centreX, 500) << space;
  }
}

}  // namespace
}  // namespace measure
