// Drift mode on its own, on a panel without a window's handlers: what a switch of the mode does
// to the panel, the timers and the run.

#include <gtest/gtest.h>

#include <QWidget>
#include <optional>
#include <vector>

#include "sim/random.h"
#include "sim/world.h"
#include "ui/drift_mode.h"
#include "ui/panel/panel_layout.h"

namespace {

using swarm::world;

class DriftModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = swarm::World{};
    world.worldWidth = 800;
    world.worldHeight = 600;
    swarm::seedRandom(7);
    buildControlPanel(panel_, &window_);
    drift_.emplace(panel_, [this] { ++runs_; });
  }

  std::vector<bool> running() const {
    std::vector<bool> states;
    for (QTimer* timer : drift_->timers()) states.push_back(timer->isActive());
    return states;
  }

  QWidget window_;
  ControlPanel panel_;
  int runs_ = 0;
  std::optional<DriftMode> drift_;  // takes the panel's timers once they are built
};

// The panel is built before the mode, which takes its timers when it is made.
TEST(DriftModeTimers, AreTheThirteenSwitchedOnesInTheirOrder) {
  QWidget window;
  ControlPanel panel;
  buildControlPanel(panel, &window);
  const DriftMode drift(panel, [] {});
  const std::vector<QTimer*> expected{
      panel.TimerColor,      panel.TimerRules,   panel.TimerRadius,     panel.TimerIndependence,
      panel.TimerVariance,   panel.TimerReset,   panel.TimerTrails,     panel.TimerCursor,
      panel.TimerPopulation, panel.TimerOneSecond, panel.TimerRefresh,  panel.TimerSize,
      panel.TimerBeatsPerSecond};
  EXPECT_EQ(drift.timers(), expected);
}

TEST_F(DriftModeTest, EachSwitchFlipsTheModeTheTimersAndThePanelAndRuns) {
  const bool soundWasRunning = panel_.TimerSound->isActive();
  for (const bool on : {true, false, true}) {
    drift_->toggle();
    EXPECT_EQ(world.driftOn, on);
    EXPECT_EQ(running(), std::vector<bool>(drift_->timers().size(), on));
    EXPECT_EQ(panel_.GroupBoxControls->isHidden(), on);
    EXPECT_GE(world.cursorX, 0);
    EXPECT_LE(world.cursorX, world.worldWidth - 11);
    EXPECT_GE(world.cursorY, 0);
    EXPECT_LE(world.cursorY, world.worldHeight - 11);
  }
  EXPECT_EQ(runs_, 3) << "every switch enters the run loop";
  EXPECT_EQ(panel_.TimerSound->isActive(), soundWasRunning) << "the beat is not drift's";
}

}  // namespace
