// An ordinary window (--window WxH), its resizing, and F11 between it and full screen.

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "render/raster_canvas.h"
#include "sim/world.h"
#include "ui/active_form.h"
#include "ui/main_window.h"
#include "ui/canvas_widget.h"

namespace ui_testing {
namespace {

using swarm::world;

// Larger than the 640 by 480 minimum checked below, so a test can still shrink the window, yet
// smaller than the control panel, which therefore has just one place to be, the origin.
constexpr QSize Asked(700, 520);

class WindowModeTest : public ActiveFormTest {
 protected:
  // Without this override the same fixture starts full screen, as FullScreenStartTest below relies
  // on.
  desktop::StartOptions startOptions() const override {
    desktop::StartOptions start;
    start.windowSize = Asked;
    return start;
  }

  // Gives the window a new size as the user's dragging of its frame would, and lets the
  // window system's events arrive.
  static void resizeTo(QSize size) {
    Form1->resize(size);
    QCoreApplication::processEvents();
  }

  // Compares whole pixels, alpha included, so only opaque black counts, and stops at the first
  // pixel that differs.
  static bool surfaceIsBlack() {
    const swarm::RasterCanvas& canvas = Form1->PaintBox1->canvas();
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x)
        if (canvas.pixel(x, y) != 0xFF000000u) return false;
    return true;
  }

  // The edges count as inside: a bounced agent may rest exactly at x == worldWidth. A failed
  // ASSERT here leaves only this helper, so the calling test goes on with its remaining checks.
  static void expectEveryAgentInside() {
    for (int i = 0; i < swarm::agentCapacity(); ++i) {
      const swarm::Agent& agent = world.agents[i];
      ASSERT_TRUE(agent.x >= 0 && agent.x <= world.worldWidth && agent.y >= 0 &&
                  agent.y <= world.worldHeight)
          << "agent " << i << " at (" << double(agent.x) << ", " << double(agent.y) << ")";
    }
  }
};

TEST_F(WindowModeTest, OpensAnOrdinaryWindowOfTheSizeAskedFor) {
  EXPECT_FALSE(Form1->isFullScreen());
  EXPECT_FALSE(Form1->windowFlags() & Qt::FramelessWindowHint) << "the desktop's frame";
  EXPECT_EQ(Form1->size(), Asked);
  EXPECT_EQ(Form1->PaintBox1->size(), Asked);
  EXPECT_EQ(world.worldWidth, Asked.width());
  EXPECT_EQ(world.worldHeight, Asked.height());
  // Integer halves and fifths of the width: 700 puts the cursor at 350 and body2 at 420.
  EXPECT_EQ(world.cursorX, Asked.width() / 2);
  EXPECT_EQ(world.body2.x, (3 * Asked.width()) / 5);
  EXPECT_FALSE(Form1->FullScreen1->isChecked());
  EXPECT_EQ(Form1->minimumSize(), QSize(640, 480));
  EXPECT_EQ(Form1->GroupBoxControls->pos(), QPoint(0, 0)) << "the panel is larger than the window";
}

// Agents left beyond the new edges come back by the space mode's rule, not only the live ones;
// the surface is wiped, and the panel and a placed obstacle move back inside.
TEST_F(WindowModeTest, ShrinkingKeepsEveryAgentObstacleAndThePanelInside) {
  for (int spaceMode : {0, 1, 2}) {  // Bounce, Wrap, Infinite
    // One window serves all three modes, so each later pass has to grow back from the 640 by 480
    // the previous one left.
    resizeTo(Asked);
    Form1->RadioGroupSpace->setItemIndex(spaceMode);
    for (int i = 0; i < swarm::agentCapacity(); ++i) {
      // Spreads the agents over the old size, so some lie past the new edges: agent 18 gets x =
      // 666, agent 19 gets y = 487. All move rightwards, so a negative dx later can only come from
      // the resize.
      world.agents[i].x = (i * 37) % Asked.width();
      world.agents[i].y = (i * 53) % Asked.height();
      world.agents[i].dx = 1.5;
      world.agents[i].dy = -0.5;
    }
    // Its y is 901 % 520 = 381, still inside the new height, so agent 17 crosses the right edge
    // alone.
    world.agents[17].x = 690;  // beyond the new right edge
    Form1->Shape2->move(600, 300);
    Form1->Shape2->show();
    Form1->GroupBoxControls->move(100, 10);
    world.cursorX = 690;

    resizeTo(QSize(640, 480));
    ASSERT_EQ(world.worldWidth, 640) << "no step is under way: the world follows at once";
    ASSERT_EQ(world.worldHeight, 480);
    expectEveryAgentInside();
    EXPECT_TRUE(surfaceIsBlack());
    EXPECT_TRUE(QRect(0, 0, 640, 480).contains(Form1->Shape2->geometry()));
    EXPECT_EQ(Form1->GroupBoxControls->pos(), QPoint(0, 0)) << "larger than the window";
    // Stricter than for the agents: the cursor may not rest on the edge itself.
    EXPECT_LT(world.cursorX, 640);
    if (spaceMode == 0) {
      EXPECT_EQ(world.agents[17].x, 640) << "on the edge it crossed";
      EXPECT_LT(world.agents[17].dx, 0) << "turned back as at a bounce";
    }
    // Wrapping puts 690 at 0, not at the remainder 50. Infinite has no check of its own beyond
    // every agent being inside.
    if (spaceMode == 1) {
      EXPECT_EQ(world.agents[17].x, 0) << "carried to the opposite edge";
    }
  }
}

TEST_F(WindowModeTest, GrowingGivesTheWorldAndTheSurfaceTheNewSize) {
  resizeTo(QSize(780, 580));
  EXPECT_EQ(world.worldWidth, 780);
  EXPECT_EQ(world.worldHeight, 580);
  EXPECT_EQ(Form1->PaintBox1->size(), QSize(780, 580));
  // Moves with the width, from 280 at 700 to 312 at 780.
  EXPECT_EQ(world.body1.x, (2 * 780) / 5);
}

TEST_F(WindowModeTest, F11GoesFullScreenAndBackToTheSameWindow) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  press(Qt::Key_F11);
  QCoreApplication::processEvents();
  EXPECT_TRUE(Form1->isFullScreen());
  EXPECT_TRUE(Form1->FullScreen1->isChecked());
  EXPECT_EQ(Form1->geometry(), screen);
  EXPECT_EQ(world.worldWidth, screen.width());
  EXPECT_EQ(world.worldHeight, screen.height());

  press(Qt::Key_F11);
  QCoreApplication::processEvents();
  EXPECT_FALSE(Form1->isFullScreen());
  EXPECT_FALSE(Form1->FullScreen1->isChecked());
  // The size from before full screen comes back, not the 1280 by 720 used when there was no
  // earlier window.
  EXPECT_EQ(Form1->size(), Asked);
  EXPECT_EQ(world.worldWidth, Asked.width());
  EXPECT_EQ(world.worldHeight, Asked.height());
}

// Started full screen, F11 opens an ordinary window of the usual size, with its frame.
class FullScreenStartTest : public ActiveFormTest {};

TEST_F(FullScreenStartTest, F11LeavesFullScreenForAFramedWindow) {
  EXPECT_TRUE(Form1->FullScreen1->isChecked());
  Form1->FullScreen1->trigger();
  QCoreApplication::processEvents();
  EXPECT_FALSE(Form1->isFullScreen());
  EXPECT_FALSE(Form1->FullScreen1->isChecked());
  EXPECT_FALSE(Form1->windowFlags() & Qt::FramelessWindowHint);
  // Qt hides a widget when its window flags change, so gaining a frame must be followed by showing
  // the window again.
  EXPECT_TRUE(Form1->isVisible());
  EXPECT_EQ(Form1->size(), QSize(1280, 720));
  EXPECT_EQ(world.worldWidth, 1280);
  EXPECT_EQ(world.worldHeight, 720);
}

}  // namespace
}  // namespace ui_testing
