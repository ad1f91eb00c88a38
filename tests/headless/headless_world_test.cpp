/*
 * Checks that startWorld and runSteps build a repeatable world from a size, a seed, saved settings
 * and a list of choices. The tests start the one shared swarm::world, with or without values from
 * a settings file, and then read it directly. Another start replaces what the last one left there,
 * so agents are copied out before the world is started again.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <vector>

#include "headless/headless_world.h"
#include "headless/step_run.h"
#include "headless_test_files.h"
#include "settings/settings_file.h"
#include "sim/world.h"

namespace {

using headless_testing::writeSettings;

// Equality is exact, with no tolerance: two runs must agree to the last digit.
struct AgentState {
  long double x, y, dx, dy;
  bool operator==(const AgentState&) const = default;
};

std::vector<AgentState> liveAgents() {
  std::vector<AgentState> agents;
  for (int i = 0; i < swarm::world.population; ++i) {
    const swarm::Agent& a = swarm::world.agents[i];
    agents.push_back({a.x, a.y, a.dx, a.dy});
  }
  return agents;
}

// std::get throws if the file was refused, so a bad file fails the test here instead of reaching
// startWorld.
std::vector<int> savedValues(const QString& path) {
  return std::get<PanelSettings>(readSettingsFile(path, rowLimits())).values;
}

class HeadlessWorld : public ::testing::Test {
 protected:
  QString settingsPath() const { return folder_.filePath("saved.ini"); }

  headless::HeadlessHost host_;
  QTemporaryDir folder_;
};

TEST_F(HeadlessWorld, SameSeedSettingsAndChoicesGiveTheSameWorldAfterTheSteps) {
  writeSettings(settingsPath(), {{"sight_radius", 57}, {"variation", 20}, {"space", 0}});
  const headless::WorldStart start{1280, 720, 31337, savedValues(settingsPath()),
                                   {{"rule", 2}, {"population", 300}}};
  constexpr std::int64_t Steps = 150;
  // Both calls share one process, so the second also shows that nothing the first left behind
  // changes a start.
  const auto run = [&] {
    headless::startWorld(start);
    const std::vector<AgentState> before = liveAgents();
    // Only the difference counts, so the value after a start does not matter: 150 steps must add
    // 300.
    const int iteration = swarm::world.iteration;
    const std::int64_t done = headless::runSteps(Steps, [](std::int64_t) { return true; });
    EXPECT_EQ(done, Steps);
    // Through the run loop, as Run goes: two counts a step.
    EXPECT_EQ(swarm::world.iteration - iteration, 2 * Steps);
    return std::pair(before, liveAgents());
  };
  const auto [firstStart, firstEnd] = run();
  const auto [secondStart, secondEnd] = run();
  ASSERT_EQ(firstEnd.size(), 300u);
  EXPECT_NE(firstStart, firstEnd) << "the steps moved nothing";
  EXPECT_EQ(firstStart, secondStart);
  EXPECT_EQ(firstEnd, secondEnd);
}

TEST_F(HeadlessWorld, TheSettingsFileReachesTheWorldAndTheChoicesComeAfterIt) {
  writeSettings(settingsPath(), {{"sight_radius", 57}, {"population", 120}, {"space", 0}});
  headless::startWorld({1280, 720, 5, savedValues(settingsPath()), {}});
  EXPECT_EQ(swarm::world.sightRadius, 57);
  EXPECT_EQ(swarm::world.population, 120);
  EXPECT_EQ(swarm::host.panel->spaceMode(), 0);

  // The key given twice shows the order: 33 gives way to 44, and both come after the file's 57.
  headless::startWorld({1280, 720, 5, savedValues(settingsPath()),
                        {{"population", 200}, {"sight_radius", 33}, {"sight_radius", 44}}});
  EXPECT_EQ(swarm::world.sightRadius, 44);
  EXPECT_EQ(swarm::world.population, 200);
}

TEST_F(HeadlessWorld, TakesItsSizeAndSeed) {
  headless::startWorld({1000, 700, 8, {}, {}});
  EXPECT_EQ(swarm::world.worldWidth, 1000);
  EXPECT_EQ(swarm::world.worldHeight, 700);
  const std::vector<AgentState> seeded8 = liveAgents();
  // Only the seed differs, 9 in place of 8, so equal agents would mean that the seed is ignored.
  headless::startWorld({1000, 700, 9, {}, {}});
  EXPECT_NE(liveAgents(), seeded8);
}

}  // namespace
