// Window mode on its own, on a plain window with a surface and one widget it keeps inside: the
// start sizes, and what a smaller window does to the surface, the widget and the world.

#include <gtest/gtest.h>

#include <QMenu>
#include <QWidget>

#include "sim/world.h"
#include "ui/canvas_widget.h"
#include "ui/window_mode.h"

namespace {

using swarm::world;

class WindowModeUnitTest : public ::testing::Test {
 protected:
  void SetUp() override { world = swarm::World{}; }

  QWidget window_;
  CanvasWidget* surface_ = new CanvasWidget(&window_);
  QWidget* kept_ = new QWidget(&window_);
  WindowMode mode_{window_, *surface_, {kept_}};
};

TEST_F(WindowModeUnitTest, AFilmSizeGivesTheWorldAndTheSurfaceThatSize) {
  mode_.takeFilmSize(QSize(320, 240));
  EXPECT_EQ(world.worldWidth, 320);
  EXPECT_EQ(world.worldHeight, 240);
  EXPECT_TRUE(surface_->surfaceMatches(QSize(320, 240)));
}

TEST_F(WindowModeUnitTest, ASmallerWindowKeepsTheWidgetInsideAndResizesTheWorld) {
  QMenu menu;
  const QAction* item = mode_.addItemTo(menu);
  EXPECT_EQ(item->objectName(), "FullScreen1");
  mode_.takeFilmSize(QSize(900, 700));
  kept_->setGeometry(800, 600, 60, 40);
  window_.show();
  window_.resize(700, 500);
  mode_.fitToWindow();
  EXPECT_EQ(kept_->pos(), QPoint(640, 460));
  EXPECT_TRUE(surface_->surfaceMatches(QSize(700, 500)));
  EXPECT_EQ(world.worldWidth, 700) << "no step is under way, so the world takes it at once";
  EXPECT_EQ(world.worldHeight, 500);
}

}  // namespace
