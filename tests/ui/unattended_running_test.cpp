// The pointer left alone over a running swarm, on a bare surface without the window: the wait
// follows the swarm's running for exactly as long as the object that watches it lives.

#include "ui/unattended_running.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

#include "sim/run_state.h"
#include "support/held_timers.h"

namespace ui_testing {
namespace {

class UnattendedRunningTest : public ::testing::Test {
 protected:
  QTimer* idleTimer() const { return surface_.findChild<QTimer*>("TimerIdlePointer"); }
  bool pointerHidden() const { return surface_.cursor().shape() == Qt::BlankCursor; }

  HeldTimers timers_;
  QWidget surface_;
  std::optional<UnattendedRunning> unattended_{std::in_place, &surface_};
};

TEST_F(UnattendedRunningTest, ARunHidesThePointerAfterTheWait) {
  ASSERT_NE(idleTimer(), nullptr);
  EXPECT_FALSE(idleTimer()->isActive()) << "no wait while the swarm stands still";
  const swarm::RunningScope running;
  EXPECT_TRUE(idleTimer()->isActive()) << "the wait starts with the run";
  HeldTimers::fire(idleTimer());
  EXPECT_TRUE(pointerHidden());
}

TEST_F(UnattendedRunningTest, TheEndOfTheRunBringsThePointerBack) {
  {
    const swarm::RunningScope running;
    HeldTimers::fire(idleTimer());
    ASSERT_TRUE(pointerHidden());
  }
  EXPECT_FALSE(pointerHidden());
  EXPECT_FALSE(idleTimer()->isActive());
}

TEST_F(UnattendedRunningTest, APointerLeftAloneNeverHides) {
  unattended_->leavePointerAlone();
  EXPECT_EQ(idleTimer(), nullptr) << "nothing is left to hide it";
  const swarm::RunningScope running;
  EXPECT_FALSE(pointerHidden());
}

// The surface outlives it in the window; a run after its end must reach nothing of it.
TEST_F(UnattendedRunningTest, OnceGoneARunNoLongerReachesIt) {
  QTimer* wait = idleTimer();
  unattended_.reset();
  const swarm::RunningScope running;
  ASSERT_EQ(idleTimer(), wait) << "the wait belongs to the surface";
  EXPECT_FALSE(wait->isActive());
}

}  // namespace
}  // namespace ui_testing
