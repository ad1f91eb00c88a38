// A window resized while the swarm moves: the world takes the new size between two steps,
// never in the middle of one, and nothing is left outside it.

#include <gtest/gtest.h>

#include "sim/step.h"
#include "sim/world.h"
#include "sim/world_size.h"
#include "support/fake_host.h"
#include "support/case_name.h"

namespace swarm {
namespace {

// Spreads every record, dormant ones included, over a world of 1000 by 800, so that shrinking it
// leaves many outside: agent 6 starts at x = 582, beyond a width of 500.
class WorldSizeTest : public testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    placeWorld(1000, 800);
    world.population = 50;
    for (int i = 0; i < agentCapacity(); ++i) {
      world.agents[i].x = (i * 97) % 1000;
      world.agents[i].y = (i * 61) % 800;
      world.agents[i].dx = 2;
      world.agents[i].dy = 1;
    }
  }
};

TEST_F(WorldSizeTest, ResizedDuringAStepTheWorldWaitsForTheStepToEnd) {
  int widthSeenLater = 0;
  int pumps = 0;
  panel.onProcessMessages = [&] {
    ++pumps;
    // With 50 live agents yielding once each, pumps 5 and 30 both fall within the same step: the
    // request is made in one and the unchanged width seen in the other.
    if (pumps == 5) requestWorldSize(500, 400);  // the user lets go of the frame mid-step
    if (pumps == 30) widthSeenLater = world.worldWidth;
  };
  simulationStep();
  EXPECT_EQ(widthSeenLater, 1000) << "the step under way kept its world";
  EXPECT_EQ(world.worldWidth, 500);
  EXPECT_EQ(world.worldHeight, 400);
  for (int i = 0; i < agentCapacity(); ++i) {
    ASSERT_LE(world.agents[i].x, 500) << i;
    ASSERT_LE(world.agents[i].y, 400) << i;
  }
}

TEST_F(WorldSizeTest, ResizedBetweenStepsTheWorldFollowsAtOnce) {
  // No step is under way, so the new size holds before the call returns, and the bodies are placed
  // anew from it: 2 * 640 / 5 = 256 across and 480 / 2 = 240 down.
  requestWorldSize(640, 480);
  EXPECT_EQ(world.worldWidth, 640);
  EXPECT_EQ(world.body1.x, (2 * 640) / 5);
  EXPECT_EQ(world.body1.y, 240);
}

struct ComeBackCase {
  int spaceMode;
  Extended x, dx;            // before, in a world 1000 wide shrunk to 500
  Extended expectX, expectDx;
};

void PrintTo(const ComeBackCase& c, std::ostream* os) {
  const char* space = c.spaceMode == Bounce ? "Bounce" : c.spaceMode == Wrap ? "Wrap" : "Infinite";
  *os << space << " from x " << static_cast<double>(c.x) << " moving " << static_cast<double>(c.dx);
}

class ComeBack : public WorldSizeTest, public ::testing::WithParamInterface<ComeBackCase> {};

// Only the width shrinks, so x alone is put to the test. Bounce sets the agent on the edge and
// points it inward rather than simply reversing it: at 900 both 2 and -2 end as -2. Wrap moves it
// to the opposite edge, Infinite to the nearest one, and both keep dx. An agent already inside, at
// 300, is left as it was.
TEST_P(ComeBack, AgentOutsideComesBackByTheSpaceModesRule) {
  const ComeBackCase& c = GetParam();
  panel.space = c.spaceMode;
  world.agents[3].x = c.x;
  world.agents[3].dx = c.dx;
  requestWorldSize(500, 800);
  EXPECT_EQ(world.agents[3].x, c.expectX);
  EXPECT_EQ(world.agents[3].dx, c.expectDx);
  EXPECT_EQ(world.agents[3].prevX, c.expectX) << "no trail from where it was";
}

INSTANTIATE_TEST_SUITE_P(Modes, ComeBack,
                         ::testing::Values(ComeBackCase{Bounce, 900, 2, 500, -2},
                                           ComeBackCase{Bounce, 900, -2, 500, -2},
                                           ComeBackCase{Bounce, -30, -1, 0, 1},
                                           ComeBackCase{Wrap, 900, 2, 0, 2},
                                           ComeBackCase{Wrap, -30, -1, 500, -1},
                                           ComeBackCase{Infinite, 900, 2, 500, 2},
                                           ComeBackCase{Bounce, 300, 2, 300, 2}),
                         testing_support::PrintedName());

}  // namespace
}  // namespace swarm
