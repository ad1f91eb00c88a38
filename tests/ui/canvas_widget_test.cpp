// What the canvas shows on the window: only the area asked for, and exactly the drawn pixels,
// however the panel cuts the area up.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "render/raster_canvas.h"
#include "ui/canvas_widget.h"
#include "ui/form_fixture.h"

namespace ui_testing {
namespace {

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

}  // namespace
}  // namespace ui_testing
