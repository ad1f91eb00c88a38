// The settings as a model with no widget: each row's range and start, what a change does to
// the world, and a whole start of the world with no window at all.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "render/null_canvas.h"
#include "settings/model_panel_view.h"
#include "settings/setting_rows.h"
#include "settings/settings_model.h"
#include "settings/start_settings.h"
#include "settings/world_start.h"
#include "sim/step.h"
#include "sim/agent_capacity.h"
#include "sim/world.h"

namespace {

using settings::model;
using swarm::world;

// A world with no window: drawing goes nowhere, the panel is the model itself.
class Headless : public ::testing::Test {
 protected:
  // The world, the model and the host are globals shared by the tests, so each test begins by
  // putting them back to a known state. The host is filled in before the world starts, so anything
  // the start draws or shows goes to the null canvas and the model view.
  void SetUp() override {
    world = swarm::World{};
    model().reset();
    swarm::host = {&canvas_, &view_};
    settings::startWorld(1280, 720, 7);
  }
  // Runs before the fixture's members are destroyed, so the host lets go of canvas_ and view_
  // while they still exist.
  void TearDown() override {
    model().reset();
    swarm::host = {};
  }

  swarm::NullCanvas canvas_;
  settings::ModelPanelView view_{model()};
};

struct RowCase {
  const char* key;
  int min, max, start;
};

// What the panel's controls offer and start at.
const RowCase rowCases[] = {
    {"sim_speed", 0, 60, 60},       {"agent_size", 1, 50, 10},
    {"population", 5, 700, 300},    {"sight_radius", 1, 400, 200},
    {"independence", 1, 2000, 300}, {"variation", 0, 200, 0},
    {"depth_3d", 20, 200, 150},     {"cyan_3d", 0, 255, 160},
    {"color_range", 0, 10000, 0},   {"rule", 0, 18, 2},
    {"space", 0, 2, 1},             {"trail", 0, 3, 0},
    {"color_mode", 0, 12, 1},       {"agent_shape", 0, 2, 0},
    {"obstacles", 0, 1, 0},         {"timers", 0, 2, 0},
    {"beats_per_second", 0, 4, 4},  {"voiced_agents/second", 0, swarm::agentCapacity() - 1, 15},
};

// Needs no started world: the model must hold its start values here, which Headless ensures by
// resetting it after each of its tests.
TEST(SettingRows, RangesAndStartsAreThoseOfThePanel) {
  for (const RowCase& c : rowCases) {
    SCOPED_TRACE(c.key);
    const settings::SettingRow* row = settings::findRow(c.key);
    // Stops the test at an unknown key, since the lines below read through the pointer.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->range, (settings::Range{c.min, c.max}));
    EXPECT_EQ(row->start, c.start);
    EXPECT_EQ(model().value(c.key), c.start);
  }
  EXPECT_EQ(settings::findRow("no_such_setting"), nullptr);
}

TEST(SettingRows, EveryKeyNamesOneRowAndTheTimersComeLast) {
  const auto rows = settings::settingRows();
  // Compares addresses, not contents. If two rows shared a key, findRow could return only one of
  // them and the check would fail for the other.
  for (const settings::SettingRow& row : rows) EXPECT_EQ(settings::findRow(row.key()), &row);
  EXPECT_TRUE(rows.back().isTimers());
  EXPECT_EQ(rows.front().key(), "rule");  // choosing it presets others, so it goes first
}

struct EffectCase {
  const char* key;
  int value;
  // A lambda without captures converts to this plain function pointer; it reads the world when
  // called, after the change has been made.
  int (*worldValue)();
  int expected;
  // What the row displays afterwards, which need not be the value that was set or the one the
  // world holds.
  int shown;
};

// Several rows do not pass their value on as it is. sim_speed becomes a delay of 60 minus the
// value, so 45 gives 15, and 15 is also what is shown. seek_cursor is inverted, so 0 turns the
// seeking on. The chosen colour reverses its three bytes, 0x102030 to 0x302010. For population the
// world field read is the previous one, so setting 250 leaves the starting 300 there.
const EffectCase effectCases[] = {
    {"sim_speed", 0, [] { return world.simDelay; }, 60, 60},
    {"sim_speed", 45, [] { return world.simDelay; }, 15, 15},
    {"agent_size", 33, [] { return world.agentSize; }, 33, 33},
    {"sight_radius", 1, [] { return world.sightRadius; }, 1, 1},
    {"variation", 200, [] { return world.variance; }, 200, 200},
    {"independence", 1, [] { return static_cast<int>(world.gravityConstant); }, 1, 1},
    {"agent_shape", 1, [] { return world.agentShape; }, 1, 1},
    {"seek_cursor", 0, [] { return static_cast<int>(world.agent0SeeksCursor); }, 1, 0},
    {"obstacles", 1, [] { return static_cast<int>(world.obstaclesEnabled); }, 1, 1},
    {"colour/chosen", 0x102030, [] { return static_cast<int>(world.chosenColor); }, 0x302010,
     0x102030},
    {"population", 250, [] { return world.previousPopulation; }, 300, 250},
    // Values beyond a row's range are clamped, as a slider clamps them.
    {"agent_size", 999, [] { return world.agentSize; }, 50, 50},
};

TEST_F(Headless, EachRowChangesTheWorldAsItsControlDoes) {
  // All cases run in one world without a reset between them, so an earlier case can affect a later
  // one; the population case relies on no earlier case having changed the population.
  for (const EffectCase& c : effectCases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.value));
    model().set(c.key, c.value);
    EXPECT_EQ(c.worldValue(), c.expected);
    EXPECT_EQ(model().shown(settings::rowNumber(c.key)), c.shown);
  }
}

TEST_F(Headless, AGravitationRulePresetsTheOtherSettingsThroughTheModel) {
  std::vector<std::string> told;
  // The listener is given a row number, which is turned back into its key so that the order can be
  // compared as names.
  model().listen([&told](std::size_t row, int) { told.push_back(settings::settingRows()[row].key()); });
  model().set("rule", 12);
  EXPECT_EQ(world.rule, 12);
  EXPECT_EQ(model().value("space"), 2);
  EXPECT_EQ(world.agentShape, 2);
  EXPECT_EQ(world.agentSize, 1);
  EXPECT_EQ(model().value("trail"), 3);
  EXPECT_EQ(world.independence, 1000);
  // The gravity constant follows independence, as a long double.
  EXPECT_EQ(world.gravityConstant, 1000.0L);
  EXPECT_EQ(model().value("color_mode"), 12);
  EXPECT_EQ(model().value("sound"), 0);
  // Each preset value is told in the preset's order, the rule itself once its preset is done.
  const std::vector<std::string> order = {"space", "agent_shape", "agent_size", "trail",
                                          "independence", "color_mode", "sound", "rule"};
  EXPECT_EQ(told, order);

  // Another gravitation rule finds the preset in place: only the rule changes.
  told.clear();
  model().set("rule", 18);
  EXPECT_EQ(told, std::vector<std::string>{"rule"});
}

TEST_F(Headless, LeavingTheGravitationRulesKeepsIndependenceAndSound) {
  model().set("rule", 12);
  // Rule 3 brings space, agent size and colour mode back to their start values, while independence
  // stays at the 1000 of the preset instead of its own start of 300.
  model().set("rule", 3);
  EXPECT_EQ(model().value("space"), 1);
  EXPECT_EQ(world.agentSize, 10);
  EXPECT_EQ(model().value("color_mode"), 1);
  EXPECT_EQ(world.independence, 1000);
  EXPECT_EQ(model().value("sound"), 0);
}

TEST_F(Headless, TheSameValueAgainDoesNothing) {
  int told = 0;
  model().listen([&told](std::size_t, int) { ++told; });
  // A marker: reading 5 back shows that setting the value already in place did not restart the
  // world.
  world.iteration = 5;
  model().set("population", 300);  // already there: no new places
  EXPECT_EQ(world.iteration, 5);
  EXPECT_EQ(told, 0);
}

TEST_F(Headless, SwitchingObstaclesOffHidesAllThree) {
  model().set("obstacle_2/visible", 1);
  model().set("obstacles", 1);
  // Keys count obstacles from 1 and the view from 0, so "obstacle_2" is obstacle(1).
  EXPECT_TRUE(view_.obstacle(1).visible);
  model().set("obstacles", 0);
  for (int i = 0; i < settings::ObstacleCount; ++i) EXPECT_FALSE(view_.obstacle(i).visible);
  EXPECT_FALSE(world.obstaclesEnabled);
}

// Every live agent's place and velocity, as bits.
std::vector<unsigned char> agentBits() {
  std::vector<unsigned char> bits;
  for (int i = 0; i < world.population; ++i) {
    const swarm::Agent& a = world.agents[i];
    for (const swarm::Extended* v : {&a.x, &a.y, &a.z, &a.dx, &a.dy}) {
      // An Extended can take more than ten bytes in memory. The rest is padding whose contents may
      // differ between equal values, so copying it would make identical worlds compare unequal.
      unsigned char b[10];
      std::memcpy(b, v, sizeof b);  // the 80 bits that hold the value
      bits.insert(bits.end(), b, b + sizeof b);
    }
  }
  return bits;
}

// Goes through a whole start: fresh world, start from the seed, saved values, start choices, then
// a bounded run. The order matters, since each stage works on what the one before it left.
std::vector<unsigned char> runFromStart(std::uint32_t seed) {
  world = swarm::World{};
  model().reset();
  settings::startWorld(1280, 720, seed);
  // Takes the current values of all rows and replaces two of them, so the other rows are saved as
  // they stand.
  std::vector<int> saved = model().values();
  saved[settings::rowNumber("sight_radius")] = 60;
  saved[settings::rowNumber("variation")] = 20;
  settings::applySavedValues(model(), saved);
  const std::vector<settings::StartChoice> choices = {{"rule", 2}, {"population", 300}};
  settings::applyChoices(model(), choices);
  int steps = 0;
  // The condition is true for its first 200 calls and false on the next, which bounds the run.
  swarm::runLoopWith([&steps] { return steps++ < 200; });
  return agentBits();
}

TEST_F(Headless, AStartFromTheSameSeedAndSettingsGivesTheSameWorld) {
  const auto first = runFromStart(11);
  // Read before the second run replaces the world, so these lines show that the saved values and
  // the choices of the first run took effect.
  EXPECT_EQ(world.sightRadius, 60);
  EXPECT_EQ(world.variance, 20);
  EXPECT_EQ(world.population, 300);
  EXPECT_EQ(first, runFromStart(11));
  // Another seed must give different bits; otherwise the equality above would also hold for a
  // comparison that notices nothing.
  EXPECT_NE(first, runFromStart(12));
}

}  // namespace
