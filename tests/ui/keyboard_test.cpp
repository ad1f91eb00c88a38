// The window's keys (Ctrl+Q, F1, Space), Tab through the panel and the arrow keys in its
// radio groups, all pressed on the real window.

#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "render/raster_canvas.h"
#include "sim/world.h"
#include "ui/active_form.h"
#include "ui/main_window.h"
#include "ui/canvas_widget.h"

namespace ui_testing {
namespace {

using swarm::world;

class KeyboardTest : public ActiveFormTest {
 protected:
  // Gives the focus to a control as a click or Tab would; an empty name leaves it where the
  // window starts it, on the drawing surface.
  void focus(const char* name) {
    if (*name) control(name)->setFocus(Qt::TabFocusReason);
  }

  // Presses a key that must not start a run. Should it start one anyway, a queued call ends
  // the run and reports it, so that the test fails instead of running on.
  bool pressStartsARun(Qt::Key key) {
    bool ran = false;
    QTimer::singleShot(0, [&ran] {
      ran = world.activeRunLoops > 0;
      world.stopped = true;
    });
    press(key);
    QCoreApplication::processEvents();
    return ran;
  }
};

TEST_F(KeyboardTest, TheSurfaceHasTheFocusAtStart) {
  EXPECT_EQ(focusedControl(), "PaintBox1");
}

TEST_F(KeyboardTest, ContextMenuShowsTheKeysBesideTheirItems) {
  QStringList shown;
  const auto list = [&shown](QMenu* menu) {
    for (QAction* action : menu->actions())
      if (!action->menu() && !action->isSeparator())
        shown << action->text() + "=" + action->shortcut().toString();
  };
  list(Form1->PopupMenu1);
  list(Form1->Controls1);
  EXPECT_EQ(shown, (QStringList{"=", "Run=Space", "Step=", "Stop=Space", "Reset=",
                                "Clear Screen=", "Exit=Ctrl+Q", "Save Picture=Ctrl+S",
                                "Save Settings…=Ctrl+Shift+S", "Load Settings…=Ctrl+O",
                                "Record Melody=Ctrl+R", "Record Video=Ctrl+Shift+R",
                                "Full Screen=F11", "Learn MIDI Controls=",
                                "Forget MIDI Controls=", "Show Measures=Ctrl+M",
                                "Hidden=F1", "Visible=F1"}));
}

// F1 works wherever the focus is, also from a box of the panel that it hides.
TEST_F(KeyboardTest, F1HidesAndShowsThePanelFromAnyFocus) {
  for (const char* focused : {"", "EditPop", "TrackBarSize", "MemoProbe"}) {
    focus(focused);
    press(Qt::Key_F1);
    EXPECT_TRUE(Form1->GroupBoxControls->isHidden()) << "focus on " << focused;
    press(Qt::Key_F1);
    EXPECT_FALSE(Form1->GroupBoxControls->isHidden()) << "focus on " << focused;
  }
}

// The focus cannot stay in a hidden panel: Space runs the swarm at once.
TEST_F(KeyboardTest, HidingThePanelGivesTheFocusToTheSurface) {
  const std::function<void()> hide[] = {[] { press(Qt::Key_F1); },
                                        [] { Form1->Hidden1->trigger(); },
                                        [] { Form1->GroupBoxControls->hide(); }};
  for (const auto& hideThePanel : hide) {
    Form1->GroupBoxControls->show();
    focus("TrackBarPopulation");
    hideThePanel();
    EXPECT_EQ(focusedControl(), "PaintBox1");
    EXPECT_TRUE(pressStartsARun(Qt::Key_Space));
  }
}

TEST_F(KeyboardTest, F1BringsBackThePanelThatTheMenuHid) {
  Form1->Hidden1->trigger();
  press(Qt::Key_F1);
  EXPECT_FALSE(Form1->GroupBoxControls->isHidden());
}

TEST_F(KeyboardTest, CtrlQEndsTheProgramLikeExit) {
  for (const char* focused : {"", "EditPop"}) {
    Form1->show();
    focus(focused);
    midi_->closes = 0;
    world.stopped = false;  // as a run leaves it, should the window not close
    press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(Form1->isVisible()) << "focus on " << focused;
    EXPECT_TRUE(world.stopped) << "focus on " << focused;
    EXPECT_EQ(midi_->closes, 1) << "the MIDI output is closed; focus on " << focused;
  }
}

TEST_F(KeyboardTest, CtrlQDuringARunEndsIt) {
  QTimer::singleShot(0, [] { press(Qt::Key_Q, Qt::ControlModifier); });
  Form1->Exit1->trigger();  // "Run": returns when the loop ends
  EXPECT_TRUE(world.stopped);
  EXPECT_FALSE(Form1->isVisible());
}

TEST_F(KeyboardTest, SpaceRunsAndStopsTheSwarm) {
  bool runningBeforeSecondPress = false;
  bool stoppedBySecondPress = false;
  QTimer::singleShot(0, [&] {
    runningBeforeSecondPress = world.activeRunLoops == 1 && !world.stopped;
    press(Qt::Key_Space);
    stoppedBySecondPress = world.stopped;
    world.stopped = true;  // ends the run should the key have failed to
  });
  press(Qt::Key_Space);
  EXPECT_TRUE(runningBeforeSecondPress);
  EXPECT_TRUE(stoppedBySecondPress);
  EXPECT_EQ(world.activeRunLoops, 0);
  EXPECT_GT(world.iteration, 0) << "the run stepped before it stopped";
}

// A control of the panel keeps Space: Qt gives it to a button or a radio item as a click, to
// a box as text (which the validator refuses); a slider ignores it, and still nothing runs.
TEST_F(KeyboardTest, SpaceStartsNoRunWhileAPanelControlHasTheFocus) {
  const char* controls[] = {"TrackBarPopulation", "EditPop", "MemoProbe", "ButtonClear"};
  for (const char* name : controls) {
    focus(name);
    EXPECT_FALSE(pressStartsARun(Qt::Key_Space)) << name;
    EXPECT_EQ(world.iteration, 0) << name;
  }
  EXPECT_EQ(control<QSlider>("TrackBarPopulation")->value(), 300);
  EXPECT_EQ(control<QLineEdit>("EditPop")->text(), "300");
}

TEST_F(KeyboardTest, AFocusedButtonKeepsSpaceAsAClick) {
  QSignalSpy clicks(Form1->ButtonClear, &QPushButton::clicked);
  focus("ButtonClear");
  EXPECT_FALSE(pressStartsARun(Qt::Key_Space));
  EXPECT_EQ(clicks.count(), 1);
}

TEST_F(KeyboardTest, AClickOnTheSurfaceTakesTheFocusBackAndSpaceRunsAgain) {
  focus("TrackBarPopulation");
  const QPoint clearOfThePanel(Form1->PaintBox1->width() - 5, Form1->PaintBox1->height() - 5);
  ASSERT_FALSE(Form1->GroupBoxControls->geometry().contains(clearOfThePanel));
  QTest::mouseClick(Form1->PaintBox1, Qt::LeftButton, Qt::NoModifier, clearOfThePanel);
  EXPECT_EQ(focusedControl(), "PaintBox1");
  EXPECT_TRUE(pressStartsARun(Qt::Key_Space));
}

// Tab visits the panel in reading order, one stop per radio group (its selected item), and
// comes round to the start again.
TEST_F(KeyboardTest, TabMovesThroughThePanelInReadingOrder) {
  const std::vector<std::string> readingOrder = {
      "ButtonRun", "ButtonStep", "ButtonStop", "ButtonClear", "ButtonReset",
      "ButtonEqualizeSpeedRandomizeDirection", "RadioGroupTimers[0]", "RadioGroupSpace[1]",
      "RadioGroupTrail[0]", "RadioGroupPenWidth[0]", "RadioGroupObstacles[0]",
      "RadioGroupColor[1]", "ButtonSetAllToCMYG", "ButtonSelectColor", "ButtonSetAllToGray",
      "TrackBarSimSpeed", "EditDelay", "TrackBarSize", "EditSize", "TrackBarPopulation",
      "EditPop", "TrackBarRadius", "EditRadius", "TrackBarIndependence", "EditStubbornness",
      "TrackBarVariance", "EditVariance", "TrackBarDepth", "EditDepth", "TrackBarCyan",
      "EditCyan", "TrackBarColorRange", "EditColorRange", "RadioGroupAgentViz[0]",
      "ButtonFollowRandomAgent", "ButtonFollowNext", "ButtonFollowThree",
      "ButtonFollow139Hierarchy", "RadioGroupAgent0Follows[1]", "RadioGroupRules[2]",
      "RadioGroupSound[1]", "RadioGroupKeyboard[1]", "RadioGroupVoices[1]",
      "RadioGroupInstrument1[1]", "RadioGroupInstrument2[2]", "RadioGroupBeatsPerSecond[4]",
      "MemoProbe", "TrackBarSetDirection", "EditSetDirection", "EditDirX", "TrackBarSetVelocity",
      "EditSetVelocity", "EditVelX", "EditWho", "EditDX", "EditDY", "EditDir", "EditVel",
      "ButtonRun"};
  focus("ButtonRun");
  std::vector<std::string> visited{focusedControl()};
  while (visited.size() < readingOrder.size()) {
    press(Qt::Key_Tab);
    visited.push_back(focusedControl());
  }
  EXPECT_EQ(visited, readingOrder);
}

TEST_F(KeyboardTest, TabStopOfARadioGroupFollowsItsSelection) {
  Form1->RadioGroupTrail->setItemIndex(3);
  Form1->RadioGroupSpace->button(1)->setFocus(Qt::TabFocusReason);
  press(Qt::Key_Tab);
  EXPECT_EQ(focusedControl(), "RadioGroupTrail[3]");
}

struct ArrowCase {
  const char* group;
  Qt::Key key;
  int expectedIndex;
  std::function<bool()> handlerRan;  // what the group's own handler does on this change
};

void PrintTo(const ArrowCase& c, std::ostream* os) {
  *os << c.group << " key " << QKeySequence(c.key).toString().toStdString();
}

class ArrowKeyTest : public KeyboardTest, public ::testing::WithParamInterface<ArrowCase> {};

// An arrow on the selected item selects the next one and runs the handler, as a click would.
TEST_P(ArrowKeyTest, ChangesTheSelectionAndRunsTheHandler) {
  const ArrowCase& c = GetParam();
  auto* group = control<RadioGroup>(c.group);
  group->button(group->itemIndex())->setFocus(Qt::TabFocusReason);
  press(c.key);
  EXPECT_EQ(group->itemIndex(), c.expectedIndex);
  EXPECT_EQ(focusedControl(), std::string(c.group) + "[" + std::to_string(c.expectedIndex) + "]");
  EXPECT_TRUE(c.handlerRan());
}

INSTANTIATE_TEST_SUITE_P(
    Groups, ArrowKeyTest,
    ::testing::Values(
        // Two columns of ten and nine: right goes to the same row of the next column.
        ArrowCase{"RadioGroupRules", Qt::Key_Right, 12,
                  [] { return world.rule == 12 && Form1->Label5->text() == "Gravitation"; }},
        ArrowCase{"RadioGroupRules", Qt::Key_Down, 3, [] { return world.rule == 3; }},
        ArrowCase{"RadioGroupRules", Qt::Key_Up, 1, [] { return world.rule == 1; }},
        ArrowCase{"RadioGroupPenWidth", Qt::Key_Right, 1,
                  [] { return Form1->PaintBox1->canvas().penWidth() == 2; }},
        ArrowCase{"RadioGroupAgentViz", Qt::Key_Down, 1, [] { return world.agentShape == 1; }},
        ArrowCase{"RadioGroupSound", Qt::Key_Left, 0,
                  [] { return !world.soundOn && !Form1->TimerSound->isActive(); }},
        ArrowCase{"RadioGroupObstacles", Qt::Key_Right, 1,
                  [] { return world.obstaclesEnabled; }}));

// At the edge of a group the key changes nothing: no handler runs.
TEST_F(KeyboardTest, ArrowAtTheEdgeOfAGroupChangesNothing) {
  Form1->RadioGroupRules->setItemIndex(18);
  world.rule = -1;  // the handler would set it again
  Form1->RadioGroupRules->button(18)->setFocus(Qt::TabFocusReason);
  for (Qt::Key key : {Qt::Key_Down, Qt::Key_Right}) press(key);
  EXPECT_EQ(Form1->RadioGroupRules->itemIndex(), 18);
  EXPECT_EQ(world.rule, -1);
}

}  // namespace
}  // namespace ui_testing
