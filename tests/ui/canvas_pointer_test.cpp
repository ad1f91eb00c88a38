// The mouse on the canvas of the real window: synthetic presses that carry exact buttons and
// modifiers, the gestures they choose, and the obstacle shapes as the user sees them.

#include <gmock/gmock.h>

#include <QMouseEvent>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>

#include "render/raster_canvas.h"
#include "settings/settings_model.h"
#include "sim/world.h"
#include "support/agent_setup.h"
#include "ui/canvas_widget.h"
#include "ui/form_fixture.h"

namespace ui_testing {
namespace {

using swarm::world;
using swarm::testing::place;

// Mouse events go straight to the paint box widget, and the tests read what came of them from the
// global world, the panel's controls and the pixels of the canvas or window. They build on the
// CanvasPointerTest setup: agent 2 stands at AtAgent2, grey, on a wiped surface, so a changed
// field or a lit pixel there can be put down to the gesture. The cases that run no gesture and the
// probe cases share one test body each and are fed from tables.
constexpr QPoint AtAgent2{300, 300};
constexpr swarm::TColor Gray = 0x808080;
// TColor holds red in its low byte, so 0x0000FF would be red; this green and the grey above read
// the same in either byte order.
constexpr swarm::TColor Green = 0x00FF00;
constexpr int AssignedColourMode = 0;

swarm::RasterCanvas& canvas() { return FormTest::paintBox().canvas(); }
QWidget* surface() { return &FormTest::paintBox(); }

void click(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
  QTest::mouseClick(surface(), button, modifiers, at);
}

// A press while other buttons are held, which Qt Test cannot express.
void pressHolding(Qt::MouseButton button, Qt::MouseButtons held, Qt::KeyboardModifiers modifiers,
                  QPoint at) {
  // Qt counts the button being pressed among the buttons held, so it is added to held: a left
  // press during a right one carries button Left and buttons Left|Right.
  QMouseEvent press(QEvent::MouseButtonPress, at, surface()->mapToGlobal(at), button,
                    held | button, modifiers);
  // sendEvent delivers before it returns, so expectations may follow at once, and the event can
  // live on the stack.
  QApplication::sendEvent(surface(), &press);
}

// Qt passes a move with no button down only to a widget that has mouse tracking on, so the tests
// that use this depend on tracking too.
void moveWithoutButtons(QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, surface()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(surface(), &move);
}

// Inside the triangle of an agent at (x, y) moving along +x with the default size.
QRgb bodyPixel(QPoint agentAt) { return canvas().pixel(agentAt.x() - 3, agentAt.y()); }

QRgb rgb(swarm::TColor colour) { return swarm::RasterCanvas::toPixel(colour); }

// Agent 2 alone near the point clicked, every agent grey and shown in its assigned colour,
// the surface wiped so that every redraw shows.
class CanvasPointerTest : public FormTest {
 protected:
  void SetUp() override {
    // The base setup comes first, since the panel and the canvas used below belong to its form.
    FormTest::SetUp();
    panel().RadioGroupColor->setItemIndex(AssignedColourMode);
    // Scattering comes before agent 2 is placed; the other way round it would carry agent 2 off
    // again and the clicks would point at nothing known.
    swarm::testing::scatterFarApart(swarm::agentCapacity());
    for (swarm::Agent& agent : world.agents) agent.color = Gray;
    // With dx 1 and dy 0 the agent heads along +x, the heading bodyPixel needs for its point, 3
    // pixels behind the position, to fall inside the triangle.
    place(2, {.x = AtAgent2.x(), .y = AtAgent2.y(), .dx = 1});
    world.chosenColor = Green;
    // Wiped last and nothing drawn afterwards: the body pixel of agent 2 stays black until a
    // gesture redraws the agent.
    canvas().refresh();
  }
};

// --- Presses that run no gesture ---

struct NoGestureCase {
  std::string name;
  // Held as a function because the case table is built while the test program registers its tests,
  // before a window exists; the test body calls it after SetUp.
  std::function<void()> press;

  friend void PrintTo(const NoGestureCase& c, std::ostream* os) { *os << c.name; }
};

class NoGestureTest : public CanvasPointerTest,
                      public ::testing::WithParamInterface<NoGestureCase> {};

TEST_P(NoGestureTest, LeavesEverythingAsItWas) {
  // A full copy taken after SetUp and before the press, so the comparisons don't depend on the
  // starting values of the cursor, voices or counter.
  const swarm::World before = world;
  GetParam().press();

  EXPECT_EQ(world.cursorFixed, before.cursorFixed);
  EXPECT_EQ(world.cursorX, before.cursorX);
  EXPECT_EQ(world.cursorY, before.cursorY);
  EXPECT_EQ(world.voicedAgent1, before.voicedAgent1);
  EXPECT_EQ(world.voicedAgent2, before.voicedAgent2);
  EXPECT_EQ(world.pointedAgent, before.pointedAgent);
  EXPECT_EQ(world.agents[2].color, Gray);
  EXPECT_EQ(world.obstacleCounter, before.obstacleCounter);
  EXPECT_TRUE(panel().Shape1->isHidden());
  EXPECT_EQ(panel().EditWho->text(), "");
  EXPECT_EQ(bodyPixel(AtAgent2), rgb(0)) << "nothing redrawn";
}

INSTANTIATE_TEST_SUITE_P(
    ExactMatchRule, NoGestureTest,
    ::testing::Values(
        NoGestureCase{"RightClick", [] { click(Qt::RightButton, {}, AtAgent2); }},
        NoGestureCase{"PlainMiddle", [] { click(Qt::MiddleButton, {}, AtAgent2); }},
        NoGestureCase{"CtrlShiftLeft",
                      [] {
                        click(Qt::LeftButton,
                                                 Qt::ControlModifier | Qt::ShiftModifier, AtAgent2);
                      }},
        NoGestureCase{"AltShiftLeft",
                      [] {
                        click(Qt::LeftButton,
                                                 Qt::AltModifier | Qt::ShiftModifier, AtAgent2);
                      }},
        NoGestureCase{"ShiftRight",
                      [] { click(Qt::RightButton, Qt::ShiftModifier, AtAgent2); }},
        NoGestureCase{"CtrlMiddle",
                      [] { click(Qt::MiddleButton, Qt::ControlModifier, AtAgent2); }},
        NoGestureCase{"SecondPressOfADoubleClick",
                      [] {
                        // Only the double-click event and its release are sent. An ordinary first
                        // press would fix the target by itself and hide what the second one does.
                        QTest::mouseDClick(surface(), Qt::LeftButton, {}, AtAgent2);
                        QTest::mouseRelease(surface(), Qt::LeftButton, {}, AtAgent2);
                      }},
        NoGestureCase{"LeftWhileRightHeld",
                      [] {
                        pressHolding(Qt::LeftButton, Qt::RightButton, {}, AtAgent2);
                      }},
        NoGestureCase{"CtrlLeftWhileMiddleHeld",
                      [] {
                        pressHolding(Qt::LeftButton, Qt::MiddleButton,
                                                        Qt::ControlModifier, AtAgent2);
                      }},
        NoGestureCase{"ShiftMiddleWhileLeftHeld",
                      [] {
                        pressHolding(Qt::MiddleButton, Qt::LeftButton,
                                                        Qt::ShiftModifier, AtAgent2);
                      }},
        NoGestureCase{"SideButtonWhileLeftHeld",
                      [] {
                        // The press is of the back button, yet the held buttons include Left: a
                        // handler looking only at what is held would take this for a plain left
                        // press.
                        pressHolding(Qt::BackButton, Qt::LeftButton, {}, AtAgent2);
                      }}),
    [](const auto& info) { return info.param.name; });

// --- The cursor target ---

TEST_F(CanvasPointerTest, LeftClickFixesTheTargetAndASecondFreesItWhereItStands) {
  click(Qt::LeftButton, {}, {100, 200});
  EXPECT_TRUE(world.cursorFixed);
  EXPECT_EQ(QPoint(world.cursorX, world.cursorY), QPoint(100, 200));
  // The click gives only x and y; fixing sets the depth to half the world's height.
  EXPECT_EQ(world.cursorZ, world.worldHeight / 2);

  moveWithoutButtons({300, 310});
  EXPECT_EQ(QPoint(world.cursorX, world.cursorY), QPoint(100, 200)) << "fixed";

  // The freeing click is made away from the target to show that its own position is not taken
  // over; the target follows again from the next move.
  click(Qt::LeftButton, {}, {400, 410});
  EXPECT_FALSE(world.cursorFixed);
  EXPECT_EQ(QPoint(world.cursorX, world.cursorY), QPoint(100, 200)) << "freed where it stood";

  moveWithoutButtons({500, 450});
  EXPECT_EQ(QPoint(world.cursorX, world.cursorY), QPoint(500, 450));
}

// The canvas tracks the pointer: a move with no button held still reaches it.
TEST_F(CanvasPointerTest, UnfixedTargetFollowsThePointerWithNoButtonHeld) {
  const int depth = world.cursorZ;
  moveWithoutButtons({123, 456});
  EXPECT_EQ(QPoint(world.cursorX, world.cursorY), QPoint(123, 456));
  EXPECT_EQ(world.cursorZ, depth);
}

// Qt sends the second press as a double-click event, which a widget by default treats as another
// press. Toggling on both would leave the target free at the end.
TEST_F(CanvasPointerTest, DoubleClickTogglesTheFixOnlyOnce) {
  QTest::mousePress(surface(), Qt::LeftButton, {}, {50, 60});
  QTest::mouseRelease(surface(), Qt::LeftButton, {}, {50, 60});
  QTest::mouseDClick(surface(), Qt::LeftButton, {}, {50, 60});
  QTest::mouseRelease(surface(), Qt::LeftButton, {}, {50, 60});
  EXPECT_TRUE(world.cursorFixed);
  EXPECT_EQ(QPoint(world.cursorX, world.cursorY), QPoint(50, 60));
}

// --- Voices and colour ---

TEST_F(CanvasPointerTest, ShiftLeftMakesThePointedAgentVoiceOneAndRedrawsBothChanges) {
  constexpr QPoint voice2At{600, 300};
  place(15, {.x = voice2At.x(), .y = voice2At.y(), .dx = 1});
  // The new first voice pushes the old one into second place, so the pairs run (0, 15), then (2,
  // 0), then (2, 2). These starting values are what the later expectations count on.
  ASSERT_EQ(world.voicedAgent1, 0);
  ASSERT_EQ(world.voicedAgent2, 15);

  // Clicked a few pixels off the agent's position, so the agent must be found by nearness and not
  // by an exact hit.
  click(Qt::LeftButton, Qt::ShiftModifier, AtAgent2 + QPoint(4, -3));

  EXPECT_EQ(world.voicedAgent1, 2);
  EXPECT_EQ(world.voicedAgent2, 0);
  EXPECT_EQ(bodyPixel(AtAgent2), rgb(0xFFFFFF)) << "a voiced agent is white";
  EXPECT_EQ(bodyPixel(voice2At), rgb(Gray)) << "the silenced agent in its own colour again";

  click(Qt::LeftButton, Qt::ShiftModifier, AtAgent2);
  EXPECT_EQ(world.voicedAgent1, 2);
  EXPECT_EQ(world.voicedAgent2, 2) << "both voices follow the same agent";
}

TEST_F(CanvasPointerTest, AltLeftGivesThePointedAgentTheChosenColour) {
  click(Qt::LeftButton, Qt::AltModifier, AtAgent2 + QPoint(-5, 5));
  EXPECT_EQ(world.pointedAgent, 2);
  EXPECT_EQ(world.agents[2].color, Green);
  EXPECT_EQ(bodyPixel(AtAgent2), rgb(Green));
}

// --- Obstacles ---

TEST_F(CanvasPointerTest, CtrlLeftPlacesTheThreeShapesInTurnAndTheFourthHidesThem) {
  ShapeWidget* const shapes[] = {panel().Shape1, panel().Shape2, panel().Shape3};
  const QSize sizes[] = {{188, 170}, {60, 329}, {321, 73}};
  const QPoint clicks[] = {{100, 120}, {900, 300}, {400, 800}};
  for (int k = 0; k < 3; ++k) {
    click(Qt::LeftButton, Qt::ControlModifier, clicks[k]);
    // After click k the shapes 0 to k are visible and the later ones still hidden.
    for (int j = 0; j < 3; ++j) EXPECT_EQ(shapes[j]->isHidden(), j > k) << k << " " << j;
    // The top left corner lies 15 pixels left of and above the click: (100, 120) puts Shape1 at
    // (85, 105).
    EXPECT_EQ(shapes[k]->geometry(), QRect(clicks[k] - QPoint(15, 15), sizes[k])) << k;
  }

  click(Qt::LeftButton, Qt::ControlModifier, {10, 10});
  for (ShapeWidget* shape : shapes) EXPECT_TRUE(shape->isHidden());

  // After the hiding click the round starts over with Shape1, at 700 - 15 = 685 and 500 - 15 =
  // 485.
  click(Qt::LeftButton, Qt::ControlModifier, {700, 500});
  EXPECT_FALSE(shapes[0]->isHidden());
  EXPECT_EQ(shapes[0]->geometry(), QRect(685, 485, 188, 170));
  EXPECT_TRUE(shapes[1]->isHidden());
  EXPECT_TRUE(shapes[2]->isHidden());
}

TEST_F(CanvasPointerTest, RandomizeAllStartsThePlacingAgainWithShape1) {
  click(Qt::LeftButton, Qt::ControlModifier, {100, 100});
  click(Qt::LeftButton, Qt::ControlModifier, {200, 200});
  panel().ButtonReset->click();
  EXPECT_FALSE(panel().Shape2->isHidden()) << "shapes stay as they were";

  // Without the reset this third click would place Shape3. Shape1 moves instead, and Shape2 keeps
  // the place its click at (200, 200) gave it.
  click(Qt::LeftButton, Qt::ControlModifier, {500, 600});
  EXPECT_EQ(panel().Shape1->pos(), QPoint(485, 585));
  EXPECT_EQ(panel().Shape2->pos(), QPoint(185, 185));
}

TEST_F(CanvasPointerTest, ObstaclesAreGreyOverTheCanvasAndBeneathThePanel) {
  window().show();
  // Moved so that the panel's top left corner cuts into Shape1: (380, 320) is still above the
  // panel, while (370, 350) lies within both.
  panel().GroupBoxControls->move(350, 330);
  // Shape1 spans 200..387 across and 200..369 down, its lower right corner under the panel.
  click(Qt::LeftButton, Qt::ControlModifier, {215, 215});
  place(3, {.x = 250, .y = 250, .dx = 1});
  panel().ButtonStep->click();  // a step raises the shapes over what it drew

  const QImage shown = window().grab().toImage();
  EXPECT_EQ(shown.pixelColor(250, 250), QColor(128, 128, 128)) << "over the agent drawn there";
  EXPECT_EQ(shown.pixelColor(380, 320), QColor(128, 128, 128));
  EXPECT_EQ(shown.pixelColor(200, 250), QColor(Qt::black)) << "a black outline";
  EXPECT_NE(shown.pixelColor(370, 350), QColor(128, 128, 128)) << "the panel lies on top";
}

TEST_F(CanvasPointerTest, AgentsReboundFromThePlacedShapeWhileObstaclesAreOn) {
  panel().RadioGroupRules->setItemIndex(0);  // move on
  panel().RadioGroupObstacles->setItemIndex(1);
  click(Qt::LeftButton, Qt::ControlModifier, {415, 415});  // Shape1 from (400, 400)
  place(0, {.x = 405, .y = 450, .dx = 1.5});  // in its left band
  place(1, {.x = 395, .y = 450, .dx = 1.5});  // just outside

  panel().ButtonStep->click();
  EXPECT_EQ(world.agents[0].dx, -1.5);
  // The heading turns before the move within the same step: 405 - 1.5 = 403.5.
  EXPECT_EQ(world.agents[0].x, 403.5);
  EXPECT_EQ(world.agents[1].dx, 1.5);

  // The step takes the obstacle's place from the settings, not from the widget. At (0, 0) the 188
  // by 170 shape ends far short of the agent near (403, 450), so its heading must stay as it is.
  settings::model().set("obstacle_1/left", 0);  // read as it stands at the step
  settings::model().set("obstacle_1/top", 0);
  panel().ButtonStep->click();
  EXPECT_EQ(world.agents[0].dx, -1.5) << "no longer in a band";
}

// --- Probe ---

struct ProbeCase {
  std::string name;
  swarm::Extended dx, dy;
  QStringList shown;  // Who, dX, dY, Dir, Vel

  friend void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }
};

class ProbeTest : public CanvasPointerTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ProbeTest, ShiftMiddleShowsThePointedAgentInTheProbeBoxes) {
  const ProbeCase& c = GetParam();
  place(7, {.x = 640, .y = 480, .dx = c.dx, .dy = c.dy});
  // Two pixels right of and three above agent 7, again a near miss.
  click(Qt::MiddleButton, Qt::ShiftModifier, {642, 477});
  EXPECT_EQ(world.pointedAgent, 7);
  const QStringList shown = {panel().EditWho->text(), panel().EditDX->text(), panel().EditDY->text(),
                             panel().EditDir->text(), panel().EditVel->text()};
  EXPECT_EQ(shown, c.shown);
}

// The direction is the angle of (dx, dy) in radians, atan2(-0.5, 1.25) = -0.3805, and the velocity
// its length, the square root of 1.5625 + 0.25, or 1.3463; both are shown to 15 significant
// digits. An agent at rest has no angle and must show 0.
INSTANTIATE_TEST_SUITE_P(
    Agents, ProbeTest,
    ::testing::Values(ProbeCase{"Moving", 1.25L, -0.5L,
                                {"7", "1.25", "-0.5", "-0.380506377112365", "1.34629120178363"}},
                      ProbeCase{"AtRest", 0, 0, {"7", "0", "0", "0", "0"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ui_testing
