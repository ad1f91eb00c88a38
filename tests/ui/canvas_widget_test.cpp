// What the canvas shows on the window: only the area asked for, and exactly the drawn pixels,
// however the panel cuts the area up.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <memory>
#include <vector>

#include "render/raster_canvas.h"
#include "ui/canvas_widget.h"
#include "ui/form_fixture.h"

namespace ui_testing {
namespace {

// Lends the canvas memory of its own and notes what it is asked to put on the screen.
class NotingPresenter : public CanvasPresenter {
 public:
  NotingPresenter(bool canShow, int* released) : canShow_(canShow), released_(released) {}
  std::uint32_t* allocate(std::size_t count) override {
    lent.assign(count, 0);
    return lent.data();
  }
  void release(std::uint32_t* pixels) override { *released_ += pixels == lent.data(); }
  bool show(const std::uint32_t* pixels, QSize, const std::vector<QRect>& rects) override {
    fromLent = pixels == lent.data();
    shown.insert(shown.end(), rects.begin(), rects.end());
    return canShow_;
  }

  std::vector<std::uint32_t> lent;
  std::vector<QRect> shown;
  bool fromLent = false;

 private:
  bool canShow_;
  int* released_;  // outlives the presenter, which goes with the canvas or its next presenter
};

class CanvasWidgetTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    window().show();
    QCoreApplication::processEvents();
    // The start swarm lies wherever its draws put it, a probed spot included: on a wiped surface
    // every pixel not drawn by the test is black, on the surface and on the screen alike.
    canvas().refresh();
    window().repaint();  // nothing left waiting to be painted but what a test asks for
    canvas().setPenWidth(1);
    canvas().setBrushStyle(swarm::BrushStyle::Solid);
  }

  swarm::RasterCanvas& canvas() { return paintBox().canvas(); }

  int releasedToPresenter = 0;  // the window, and a presenter with it, goes before the fixture

  void square(QPoint at, swarm::TColor colour) {
    canvas().setPenColor(colour);
    canvas().setBrushColor(colour);
    const swarm::TPoint corners[] = {{at.x(), at.y()}, {at.x() + 4, at.y()},
                                     {at.x() + 4, at.y() + 4}, {at.x(), at.y() + 4}};
    canvas().polygon(corners, 3);
  }

  // The window as the window system holds it.
  static QImage onScreen() {
    return QGuiApplication::primaryScreen()->grabWindow(window().winId()).toImage();
  }
};

TEST_F(CanvasWidgetTest, ShowsTheDrawnPixelsOfTheAreaAskedForAndNoOther) {
  // The panel covers most of the canvas; its edges leave strips of canvas around it.
  const QRect panelArea = panel().GroupBoxControls->geometry();
  const QPoint beside(panelArea.right() + 3, panelArea.top() + 40);
  const QPoint above(panelArea.left() + 40, panelArea.top() - 6);
  ASSERT_LT(beside.x() + 4, window().width()) << "no canvas beside the panel on this screen";
  ASSERT_GE(above.y(), 0);
  constexpr swarm::TColor Red = 0x0000FF, Green = 0x00FF00;
  square(beside, Red);
  square(above, Green);
  square(panelArea.center(), Red);

  paintBox().repaint(QRect(beside, QSize(5, 5)));

  const QImage shown = onScreen();
  EXPECT_EQ(QColor(shown.pixel(beside + QPoint(2, 2))), QColor(Qt::red));
  EXPECT_EQ(QColor(shown.pixel(above + QPoint(2, 2))), QColor(Qt::black)) << "not asked for yet";

  paintBox().repaint();
  EXPECT_EQ(QColor(onScreen().pixel(above + QPoint(2, 2))), QColor(Qt::green));
  EXPECT_NE(QColor(onScreen().pixel(panelArea.center() + QPoint(2, 2))), QColor(Qt::red))
      << "the panel stays above the canvas";
}

// Seven hundred agents span the whole screen yet touch a small part of it: a frame copies the
// tiles drawn on, not the rectangle around them all.
TEST_F(CanvasWidgetTest, AFrameShowsTheTilesDrawnOnAndNotTheRestAroundThem) {
  panel().GroupBoxControls->hide();
  // The canvas under the panel and the wiped surface shown: nothing is left to show.
  paintBox().showDrawingNow();
  QCoreApplication::processEvents();
  constexpr swarm::TColor Red = 0x0000FF, Green = 0x00FF00;
  const QPoint first(20, 20), second(300, 200), between(160, 110);
  square(first, Red);
  square(second, Green);
  // Changed behind the drawing's back, so no frame owes it to the screen.
  canvas().pixels()[between.y() * canvas().width() + between.x()] = 0xFFFFFFFFu;

  paintBox().showDrawingNow();
  const QImage shown = onScreen();
  EXPECT_EQ(QColor(shown.pixel(first + QPoint(2, 2))), QColor(Qt::red));
  EXPECT_EQ(QColor(shown.pixel(second + QPoint(2, 2))), QColor(Qt::green));
  EXPECT_EQ(QColor(shown.pixel(between)), QColor(Qt::black)) << "between the tiles drawn on";

  paintBox().repaint();
  EXPECT_EQ(QColor(onScreen().pixel(between)), QColor(Qt::white)) << "a whole repaint shows it";
}

// A presenter puts the tiles drawn on on the screen itself, from the pixels it lent the
// canvas; the window's own painting is not asked to.
TEST_F(CanvasWidgetTest, APresenterShowsTheTilesFromTheMemoryItLent) {
  panel().GroupBoxControls->hide();
  auto owned = std::make_unique<NotingPresenter>(true, &releasedToPresenter);
  NotingPresenter& presenter = *owned;
  paintBox().presentThrough(std::move(owned));
  QCoreApplication::processEvents();
  paintBox().showDrawingNow();  // the wiped surface
  presenter.shown.clear();
  ASSERT_EQ(canvas().pixels(), presenter.lent.data()) << "the canvas draws in the lent memory";

  square({20, 20}, 0x0000FF);
  paintBox().showDrawingNow();
  EXPECT_TRUE(presenter.fromLent);
  const QRect tile(16, 16, swarm::DirtyArea::TileSize, swarm::DirtyArea::TileSize);
  ASSERT_FALSE(presenter.shown.empty());
  for (const QRect& r : presenter.shown) EXPECT_TRUE(r.intersects(tile)) << "only the tile drawn on";
  EXPECT_EQ(QColor(onScreen().pixel(22, 22)), QColor(Qt::black)) << "not painted by the window";

  paintBox().presentThrough(nullptr);
  EXPECT_EQ(releasedToPresenter, 1) << "the pixels went back before the presenter went";
}

// A presenter that cannot show a frame leaves it to the window's painting.
TEST_F(CanvasWidgetTest, WhatAPresenterCannotShowTheWindowPaints) {
  panel().GroupBoxControls->hide();
  paintBox().presentThrough(std::make_unique<NotingPresenter>(false, &releasedToPresenter));
  QCoreApplication::processEvents();
  paintBox().showDrawingNow();
  QCoreApplication::processEvents();
  square({20, 20}, 0x0000FF);
  paintBox().showDrawingNow();
  EXPECT_EQ(QColor(onScreen().pixel(22, 22)), QColor(Qt::red));
}

}  // namespace
}  // namespace ui_testing
