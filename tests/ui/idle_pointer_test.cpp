// The pointer over a running swarm hides after a while without movement. Its timer is held:
// a test fires it on purpose instead of waiting.

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTimer>
#include <functional>
#include <optional>

#include "form_fixture.h"
#include "ui/main_window.h"
#include "sim/run_state.h"
#include "sim/world.h"
#include "ui/canvas_widget.h"
#include "ui/idle_pointer.h"

namespace ui_testing {
namespace {

using swarm::world;

// The lookup goes by object name and gives null when no such timer exists. The first test asserts
// on that; the others use the result directly.
QTimer* idleTimer() { return Form1->findChild<QTimer*>("TimerIdlePointer"); }

// A widget with no cursor of its own reports its parent's, so a blank cursor set on the whole
// window would show up in both checks. Asking canvas and panel separately tells the two cases
// apart.
bool hiddenOverCanvas() { return Form1->PaintBox1->cursor().shape() == Qt::BlankCursor; }
bool hiddenOverPanel() { return Form1->GroupBoxControls->cursor().shape() == Qt::BlankCursor; }

void moveOverCanvas(QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, Form1->PaintBox1->mapToGlobal(at), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  // sendEvent delivers the move before it returns, so a test can check the cursor and the timer on
  // the next line without pumping events.
  QApplication::sendEvent(Form1->PaintBox1, &move);
}

void moveOverPanel(QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, Form1->GroupBoxControls->mapToGlobal(at), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(Form1->GroupBoxControls, &move);
}

// Runs `look` from inside a real run loop started from the panel's Run button, then stops.
void lookDuringRun(std::function<void()> look) {
  // The look must be queued before the click, which does not return until the run ends. The run
  // loop picks it up from the event queue, and the stop that follows it lets the click return.
  lookOnceStarted(std::move(look));
  Form1->ButtonRunClick();
}

using IdlePointerTest = FormTest;

TEST_F(IdlePointerTest, TheWaitIsThreeSeconds) {
  ASSERT_NE(idleTimer(), nullptr);
  EXPECT_EQ(idleTimer()->interval(), 3000);
  EXPECT_TRUE(idleTimer()->isSingleShot());
}

TEST_F(IdlePointerTest, AStoppedSwarmNeverHidesThePointer) {
  EXPECT_FALSE(idleTimer()->isActive());
  moveOverCanvas({400, 300});
  EXPECT_FALSE(idleTimer()->isActive()) << "moving over a stopped swarm starts no wait";
  idleTimer()->start();  // even if the wait were running, its end hides nothing
  HeldTimers::fire(idleTimer());
  EXPECT_FALSE(hiddenOverCanvas());
}

TEST_F(IdlePointerTest, ARunHidesItAfterTheWaitAndMovementBringsItBack) {
  world.cursorFixed = false;
  // The optional lets the test end the run partway through, by destroying the scope with reset(),
  // and then check what is left.
  std::optional<swarm::RunningScope> running(std::in_place);
  EXPECT_TRUE(idleTimer()->isActive()) << "the wait starts with the run";
  EXPECT_FALSE(hiddenOverCanvas());

  HeldTimers::fire(idleTimer());
  EXPECT_TRUE(hiddenOverCanvas());
  EXPECT_FALSE(hiddenOverPanel()) << "over the panel the pointer always shows";

  moveOverCanvas({321, 123});
  EXPECT_FALSE(hiddenOverCanvas()) << "the first movement brings it back";
  EXPECT_TRUE(idleTimer()->isActive()) << "and the wait starts over";
  EXPECT_EQ(world.cursorX, 321) << "the cursor target follows the pointer as before";
  EXPECT_EQ(world.cursorY, 123);

  // Hides the pointer a second time, so that the panel movement below is tried against a hidden
  // one.
  HeldTimers::fire(idleTimer());
  ASSERT_TRUE(hiddenOverCanvas());
  moveOverPanel({20, 20});
  EXPECT_TRUE(hiddenOverCanvas()) << "movement over the panel does not touch the canvas's pointer";
  EXPECT_FALSE(hiddenOverPanel());

  running.reset();
  EXPECT_FALSE(hiddenOverCanvas()) << "a stopped swarm shows the pointer";
  EXPECT_FALSE(idleTimer()->isActive());
}

TEST_F(IdlePointerTest, FollowsTheRealRunLoopAndAStep) {
  // Noted inside the run and checked afterwards, since the timer is stopped and the pointer shown
  // again once the click returns.
  bool waitingDuringRun = false, hiddenDuringRun = false;
  lookDuringRun([&] {
    waitingDuringRun = idleTimer()->isActive();
    HeldTimers::fire(idleTimer());
    hiddenDuringRun = hiddenOverCanvas();
  });
  EXPECT_TRUE(waitingDuringRun);
  EXPECT_TRUE(hiddenDuringRun);
  EXPECT_FALSE(hiddenOverCanvas()) << "Stop shows it again";
  EXPECT_FALSE(idleTimer()->isActive());

  Form1->ButtonStepClick();
  EXPECT_FALSE(idleTimer()->isActive()) << "a single step leaves nothing waiting";
  EXPECT_FALSE(hiddenOverCanvas());
}

}  // namespace
}  // namespace ui_testing
