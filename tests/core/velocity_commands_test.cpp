// Headings and speeds given to one agent or to every record at once.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "sim/random.h"
#include "sim/steering.h"
#include "sim/velocity_commands.h"
#include "support/fake_host.h"

namespace swarm {
namespace {

using testing::WorldFixture;

// EXPECT_NEAR compares as double, whose neighbours around 5 lie about 8.9e-16 apart, so there this
// lets one step of rounding through but not two.
constexpr long double Tolerance = 1e-15L;

// Serves both tables below. The name becomes part of the test's name, so it must be unique within
// its table and made of letters and digits.
struct VelocityCase {
  std::string name;
  Extended dx, dy;  // before
  Extended value;   // the heading or the speed given
  Extended expectedDx, expectedDy;

  friend void PrintTo(const VelocityCase& c, std::ostream* os) { *os << c.name; }
};

class SetHeadingTest : public ::testing::TestWithParam<VelocityCase> {};

TEST_P(SetHeadingTest, TurnsTheAgentAndKeepsItsSpeed) {
  const VelocityCase& c = GetParam();
  Agent agent;
  agent.dx = c.dx;
  agent.dy = c.dy;
  setAgentHeading(agent, c.value);
  EXPECT_NEAR(agent.dx, c.expectedDx, Tolerance);
  EXPECT_NEAR(agent.dy, c.expectedDy, Tolerance);
}

// The first three keep their length, 5, 5 and 1, while the direction changes. An agent at rest has
// no length to turn, so a heading given to it leaves no trace.
INSTANTIATE_TEST_SUITE_P(
    Headings, SetHeadingTest,
    ::testing::Values(VelocityCase{"AlongX", 3, 4, 0, 5, 0},
                      VelocityCase{"Down", -3, 4, std::numbers::pi_v<long double> / 2, 0, 5},
                      VelocityCase{"Back", 0.6L, -0.8L, std::numbers::pi_v<long double>, -1, 0},
                      VelocityCase{"AtRestStaysAtRest", 0, 0, 1.2L, 0, 0}),
    [](const auto& info) { return info.param.name; });

class SetSpeedTest : public ::testing::TestWithParam<VelocityCase> {};

TEST_P(SetSpeedTest, ChangesTheSpeedAndKeepsTheHeading) {
  const VelocityCase& c = GetParam();
  Agent agent;
  agent.dx = c.dx;
  agent.dy = c.dy;
  setAgentSpeed(agent, c.value);
  EXPECT_NEAR(agent.dx, c.expectedDx, Tolerance);
  EXPECT_NEAR(agent.dy, c.expectedDy, Tolerance);
}

// Scales both components alike: from speed 0.5 to 0.7 is a factor of 1.4, which takes -0.3 to
// -0.42. Without a direction to scale, the whole speed goes along x.
INSTANTIATE_TEST_SUITE_P(
    Speeds, SetSpeedTest,
    ::testing::Values(VelocityCase{"Faster", 3, 4, 10, 6, 8},
                      VelocityCase{"Slower", -0.3L, -0.4L, 0.7L, -0.42L, -0.56L},
                      VelocityCase{"AtRestStartsAlongX", 0, 0, 0.8L, 0.8L, 0}),
    [](const auto& info) { return info.param.name; });

// Gives record i the speed 0.001 (i + 1) times the root of 5, different for each and never zero,
// so a record that was skipped or given another's speed stands out.
class AllRecordsTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    world.population = 5;
    for (int i = 0; i < agentCapacity(); ++i) {
      world.agents[i].dx = 0.001L * (i + 1);
      world.agents[i].dy = -0.002L * (i + 1);
    }
  }
};

TEST_F(AllRecordsTest, HeadingAndSpeedReachEveryRecordLiveOrDormant) {
  // Just below pi, so heading() returns it as given rather than as a negative angle.
  setAllHeadings(3.14L);
  for (int i = 0; i < agentCapacity(); ++i) {
    EXPECT_NEAR(heading(world.agents[i]), 3.14L, 1e-15L) << i;
    EXPECT_NEAR(speed(world.agents[i]), 0.001L * (i + 1) * std::sqrt(5.0L), 1e-15L) << i;
  }
  setAllSpeeds(7);
  for (int i = 0; i < agentCapacity(); ++i) {
    EXPECT_NEAR(speed(world.agents[i]), 7, 1e-15L) << i;
    EXPECT_NEAR(heading(world.agents[i]), 3.14L, 1e-15L) << i;
  }
}

TEST_F(AllRecordsTest, EqualizeGivesEveryRecordSpeedTwoAndADrawnHeading) {
  constexpr std::uint32_t Seed = 99;
  seedRandom(Seed);
  std::vector<double> headings(agentCapacity());
  // Draws run from 0 to 6282, so headings go from -pi to 6.282 - pi, about 3.1404.
  for (double& theta : headings) theta = random(6283) / 1000.0 - std::numbers::pi;
  // One draw beyond the headings: it matches after the command only if the command used up the
  // same number of draws.
  const int drawAfterwards = random(1 << 30);

  seedRandom(Seed);
  equalizeSpeedRandomizeDirection();

  for (int i = 0; i < agentCapacity(); ++i) {
    const Agent& agent = world.agents[i];
    EXPECT_NEAR(speed(agent), 2, 1e-15L) << i;
    EXPECT_NEAR(heading(agent), headings[i], 1e-15) << i;
    EXPECT_LE(heading(agent), 6.282 - std::numbers::pi + 1e-15) << i;
  }
  EXPECT_EQ(random(1 << 30), drawAfterwards) << "exactly one draw per record";
}

}  // namespace
}  // namespace swarm
