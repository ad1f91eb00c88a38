// Dragging the panel by its background with the mouse.

#include <QMenu>
#include <QTest>
#include <QWindow>

#include "ui/form_fixture.h"
#include "ui/main_window.h"

namespace ui_testing {
namespace {

class PanelDragTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Form1->show();
    panel_ = Form1->GroupBoxControls;
  }

  QWidget* panel_ = nullptr;
};

// A point of the panel that no control covers.
const QPoint background(5, 705);

TEST_F(PanelDragTest, PanelFollowsTheMouseByTheDragDelta) {
  ASSERT_EQ(panel_->childAt(background), nullptr);
  QTest::mousePress(panel_, Qt::LeftButton, {}, background);
  QTest::mouseMove(panel_, background + QPoint(40, 20));
  EXPECT_EQ(panel_->pos(), QPoint(48, 28));
  // The grabbed point is under the mouse again, so a second move adds only its own delta.
  QTest::mouseMove(panel_, background + QPoint(-30, 5));
  EXPECT_EQ(panel_->pos(), QPoint(18, 33));
  QTest::mouseRelease(panel_, Qt::LeftButton, {}, background + QPoint(-30, 5));

  QTest::mouseMove(panel_, background + QPoint(100, 100));  // no button held: no drag
  EXPECT_EQ(panel_->pos(), QPoint(18, 33));
}

TEST_F(PanelDragTest, AnyButtonDrags) {
  QTest::mousePress(panel_, Qt::MiddleButton, {}, background);
  QTest::mouseMove(panel_, background + QPoint(-10, -8));
  QTest::mouseRelease(panel_, Qt::MiddleButton, {}, background + QPoint(-10, -8));
  EXPECT_EQ(panel_->pos(), QPoint(-2, 0));  // the panel may leave the window
}

// Sent through the window, as the window system delivers them: on this platform, as on X11,
// that is where a right press also produces its context-menu event.
TEST_F(PanelDragTest, RightButtonDragsAndOpensTheMenuOnRelease) {
  QWindow* window = Form1->windowHandle();
  const QPoint grab = panel_->mapTo(Form1, background);
  QTest::mousePress(window, Qt::RightButton, {}, grab);
  EXPECT_FALSE(Form1->PopupMenu1->isVisible()) << "no menu on the press: it would end the drag";
  QTest::mouseMove(window, grab + QPoint(30, 12));
  EXPECT_EQ(panel_->pos(), QPoint(38, 20));
  QTest::mouseRelease(window, Qt::RightButton, {}, grab + QPoint(30, 12));
  EXPECT_TRUE(Form1->PopupMenu1->isVisible());
  Form1->PopupMenu1->close();
}

class PressOnControlTest : public PanelDragTest,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(PressOnControlTest, PressOnAControlDoesNotDrag) {
  QWidget* pressed = control(GetParam());
  ASSERT_NE(pressed, nullptr);
  const QPoint inside = pressed->rect().center();
  QTest::mousePress(pressed, Qt::LeftButton, {}, inside);
  QTest::mouseMove(panel_, background + QPoint(40, 20));
  QTest::mouseRelease(pressed, Qt::LeftButton, {}, inside);
  EXPECT_EQ(panel_->pos(), QPoint(8, 8));
}

// A button takes the press; a label lets it pass on to the panel, which must still not drag.
INSTANTIATE_TEST_SUITE_P(Controls, PressOnControlTest,
                         ::testing::Values("ButtonClear", "Label12", "GroupBox1"));

}  // namespace
}  // namespace ui_testing
