// The commands on all agents from the panel of the real window: the heading and speed
// sliders with their read-outs and counters, the sequences behind the read-outs, the seek
// buttons and the Seek Cursor group.

#include <gmock/gmock.h>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QRadioButton>
#include <QRegion>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <functional>
#include <vector>

#include "sim/random.h"
#include "sim/steering.h"
#include "sim/world.h"
#include "support/agent_setup.h"
#include "ui/canvas_widget.h"
#include "ui/form_fixture.h"
#include "ui/main_window.h"

namespace ui_testing {
namespace {

using swarm::world;
using swarm::testing::place;
using ::testing::ElementsAreArray;
using ::testing::Each;

// With five live agents the seek commands give targets from 0 to 4, so 777 marks a record they
// have not written.
constexpr int Untouched = 777;
// The velocity SetUp gives is (0.3, 0.4), whose length is 0.5.
constexpr int Moving = 0;      // at speed 0.5
constexpr int AtRest = 5;
// The last record, far outside the five live agents of the seek tests. Commands on velocity must
// reach it, commands on targets must not.
const int Dormant = swarm::agentCapacity() - 1;

class AssignmentTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    // The world is shared by the whole program, so all its records are set, live or not, and after
    // FormTest::SetUp, so that nothing done there replaces them.
    for (int i = 0; i < swarm::agentCapacity(); ++i) {
      place(i, {.x = 400, .y = 300, .dx = 0.3, .dy = 0.4});
      world.agents[i].target = Untouched;
    }
    // With no dx or dy given the agent has speed 0. Its target has to stay Untouched through this
    // second place(), because expectDormantUntouched starts at this very record, number 5.
    place(AtRest, {.x = 400, .y = 300});
  }

  // Clicks the item's button as a user would, instead of setting the group's index.
  static void clickItem(RadioGroup* group, int item) { group->button(item)->click(); }

  static std::vector<int> targets(int count) {
    std::vector<int> result;
    for (int i = 0; i < count; ++i) result.push_back(world.agents[i].target);
    return result;
  }
};

// --- Set Direction and Set Velocity ---

TEST_F(AssignmentTest, SetDirectionTurnsEveryRecordAndShowsTheAngleAndTheCount) {
  struct Row {
    int position;
    const char* shown;
  };
  // One slider position is 0.0001 radian, so -15708 is -1.5708. Each position differs from the one
  // before, since a slider set to the value it has sends no change and the counter would stay
  // behind. The slider starts at 0, which is why 0 comes last.
  const Row rows[] = {{31400, "3.14"}, {-31400, "-3.14"}, {-15708, "-1.5708"}, {0, "0"}};
  int changes = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.position);
    Form1->TrackBarSetDirection->setValue(row.position);
    EXPECT_EQ(Form1->EditSetDirection->text(), row.shown);
    EXPECT_EQ(Form1->EditDirX->text(), QString::number(++changes));
    const long double theta = row.position * 0.0001L;
    // One moving record and the last one: the turn must keep the speed of 0.5 in both.
    for (int i : {Moving, Dormant}) {
      EXPECT_NEAR(swarm::heading(world.agents[i]), theta, 1e-15L) << i;
      EXPECT_NEAR(swarm::speed(world.agents[i]), 0.5L, 1e-15L) << i;
    }
    EXPECT_EQ(world.agents[AtRest].dx, 0) << "an agent at rest stays at rest";
    EXPECT_EQ(world.agents[AtRest].dy, 0);
  }
}

TEST_F(AssignmentTest, SetVelocityGivesEveryRecordTheSpeedAndShowsItAndTheCount) {
  struct Row {
    int position;
    const char* shown;
  };
  // One position is 0.001 of speed. The slider starts at 700, so 7000 comes first to make a real
  // change.
  const Row rows[] = {{7000, "7"}, {700, "0.7"}, {3500, "3.5"}};
  // Taken before any change: a new speed must keep the heading, here that of (0.3, 0.4), about
  // 0.927.
  const long double heading = swarm::heading(world.agents[Moving]);
  int changes = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.position);
    Form1->TrackBarSetVelocity->setValue(row.position);
    EXPECT_EQ(Form1->EditSetVelocity->text(), row.shown);
    EXPECT_EQ(Form1->EditVelX->text(), QString::number(++changes));
    const long double v = row.position * 0.001L;
    for (int i : {Moving, Dormant}) {
      EXPECT_NEAR(swarm::speed(world.agents[i]), v, 1e-15L) << i;
      EXPECT_NEAR(swarm::heading(world.agents[i]), heading, 1e-15L) << i;
    }
    // An agent at rest has no direction to keep, so the whole speed goes into dx and dy stays 0.
    EXPECT_NEAR(world.agents[AtRest].dx, v, 1e-15L) << "an agent at rest starts along +x";
    EXPECT_EQ(world.agents[AtRest].dy, 0);
  }
}

// Every change counts once, whether the keyboard or the mouse made it; no change, no count.
TEST_F(AssignmentTest, CountersCountTheSlidersChangeEventsFromKeysAndMouse) {
  Form1->show();
  QSlider* slider = Form1->TrackBarSetVelocity;
  slider->setFocus();
  // One position up from the slider's lowest value, 700.
  QTest::keyClick(slider, Qt::Key_Right);
  EXPECT_EQ(slider->value(), 701);
  EXPECT_EQ(Form1->EditVelX->text(), "1");

  const QPointF at(slider->width() / 2, slider->height() / 2);
  // A delta of 120 is one notch of an ordinary wheel. How far that moves the slider depends on its
  // steps and the system's scroll setting, so only the growth is checked.
  QWheelEvent wheel(at, slider->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(slider, &wheel);
  EXPECT_GT(slider->value(), 701);
  EXPECT_EQ(Form1->EditVelX->text(), "2");

  QTest::keyClick(slider, Qt::Key_Home);
  QTest::keyClick(slider, Qt::Key_Home);  // already there: no change event
  EXPECT_EQ(slider->value(), 700);
  EXPECT_EQ(Form1->EditVelX->text(), "3");
  // A counter box holds its own object name until its first count.
  EXPECT_EQ(Form1->EditDirX->text(), "EditDirX") << "the other counter has not counted yet";
}

TEST_F(AssignmentTest, EqualizeGivesEveryRecordSpeedTwo) {
  Form1->ButtonEqualizeSpeedRandomizeDirection->click();
  for (int i = 0; i < swarm::agentCapacity(); ++i) EXPECT_NEAR(swarm::speed(world.agents[i]), 2, 1e-15L) << i;
}

// --- Seek targets ---

class SeekButtonsTest : public AssignmentTest {
 protected:
  void SetUp() override {
    AssignmentTest::SetUp();
    // Leaves records 0 to 4 live and makes those from 5 on dormant.
    Form1->TrackBarPopulation->setValue(5);
  }
  static void expectDormantUntouched() {
    // ASSERT leaves this helper at the first changed record, so one mistake does not print a
    // failure for hundreds of them.
    for (int i = 5; i < swarm::agentCapacity(); ++i) ASSERT_EQ(world.agents[i].target, Untouched) << i;
  }
};

TEST_F(SeekButtonsTest, NextMakesARingOfTheFiveLiveAgents) {
  Form1->ButtonFollowNext->click();
  // Agent i seeks i + 1, and the last live agent wraps round to 0 rather than to the dormant
  // record 5.
  EXPECT_EQ(targets(5), (std::vector{1, 2, 3, 4, 0}));
  expectDormantUntouched();
}

TEST_F(SeekButtonsTest, HierarchyPutsOneToThreeUnderZeroAndFourUnderOne) {
  // Seeding twice with the same number foretells the draw: the first random(5) after the seed is
  // what the click will use for agent 0. This holds only while the command makes that draw before
  // any other.
  swarm::seedRandom(42);
  const int root = swarm::random(5);
  swarm::seedRandom(42);
  Form1->ButtonFollow139Hierarchy->click();
  // Below the drawn first target, the targets fit (i - 1) / 3 in whole numbers: agents 1, 2 and 3
  // give 0, agent 4 gives 1.
  EXPECT_EQ(targets(5), (std::vector{root, 0, 0, 0, 1}));
  expectDormantUntouched();
}

TEST_F(SeekButtonsTest, RandomAndThreeChooseAmongTheLiveAgents) {
  Form1->ButtonFollowRandomAgent->click();
  // The draws are not seeded here, so only their range can be checked: 0 to 4 for a random agent,
  // and 0 to 2 for the three below.
  for (int target : targets(5)) EXPECT_TRUE(target >= 0 && target < 5) << target;
  Form1->ButtonFollowThree->click();
  for (int target : targets(5)) EXPECT_TRUE(target >= 0 && target < 3) << target;
  expectDormantUntouched();
}

TEST_F(SeekButtonsTest, VelocityCommandsStillReachAllThousandRecords) {
  // Position 2000 is a speed of 2. Unlike the seek buttons, this ignores the population of five.
  Form1->TrackBarSetVelocity->setValue(2000);
  for (int i = 0; i < swarm::agentCapacity(); ++i) ASSERT_NEAR(swarm::speed(world.agents[i]), 2, 1e-15L) << i;
}

TEST_F(AssignmentTest, SeekCursorYesLetsAgentZeroSeekTheCursorAndNoTakesItBack) {
  EXPECT_FALSE(world.agent0SeeksCursor);
  clickItem(Form1->RadioGroupAgent0Follows, 0);
  EXPECT_TRUE(world.agent0SeeksCursor);
  clickItem(Form1->RadioGroupAgent0Follows, 1);
  EXPECT_FALSE(world.agent0SeeksCursor);
}

// --- The sequences on the shown window ---

// Collects what the canvas painted; with the frame timer stopped, only a synchronous flush
// paints.
class PaintRecorder : public QObject {
 public:
  QRegion painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Adds up the regions of all paints until atPause clears them.
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    // Lets the event go on to the canvas, which still has to paint.
    return false;
  }
};

class SequenceOnScreenTest : public AssignmentTest {
 protected:
  void SetUp() override {
    AssignmentTest::SetUp();
    Form1->RadioGroupRules->setItemIndex(0);  // agents keep the velocity they are given
    Form1->TrackBarPopulation->setValue(5);
    for (int i = 0; i < 5; ++i) place(i, {.x = 200 + 50.0L * i, .y = 300, .dx = 1});
    Form1->show();
    Form1->GroupBoxControls->move(500, 450);  // off the agents: the panel hides what lies under it
    // The timer's own frames would paint the canvas and so hide a missing flush, and could add
    // steps to world.iteration, which the tests count.
    surface()->findChild<QTimer*>("frameTimer")->stop();
    // Handled before the recorder is installed, so that they do not count as drawings of an agent.
    QCoreApplication::processEvents();  // the paints of showing the window
    surface()->installEventFilter(&recorder);
    recorder.painted = {};
    // Takes the place of the real wait: a pause is noted and ends at once, so the sequences play
    // without delay.
    Form1->setSleepFunction([this](int ms) { pauses.push_back(atPause(ms)); });
  }

  struct Pause {
    int ms;
    double heading;      // of agent 0
    bool agent0OnScreen;  // its last drawing was painted before the pause
  };

  static QWidget* surface() { return Form1->PaintBox1; }

  // Called in place of each pause. It looks up where agent 0 was last drawn and whether the canvas
  // was painted there since the previous pause, which shows that the step reached the screen
  // before the wait began.
  Pause atPause(int ms) {
    const swarm::Agent& agent = world.agents[0];
    QRect drawn;
    // Unites one pixel per corner into the rectangle round the triangle; the empty rectangle at
    // the start adds nothing to it.
    for (const swarm::TPoint& p : agent.triangle) drawn |= QRect(p.x, p.y, 1, 1);
    const bool shown = recorder.painted.contains(drawn & surface()->rect());
    // Starts afresh, so that a paint from this step cannot pass for one of the next.
    recorder.painted = {};
    // Comes after the region is read and cleared, so paints it causes count towards the next
    // pause.
    if (onPause) onPause();
    return {ms, double(swarm::heading(agent)), shown};
  }

  static void clickEdit(QLineEdit* edit) { QTest::mouseClick(edit, Qt::LeftButton); }

  PaintRecorder recorder;
  std::vector<Pause> pauses;
  std::function<void()> onPause;
};

// Thirteen headings in steps of 0.4: seven down to -2.8, then six back up to where it began.
const std::vector<double> sweep = {-0.4, -0.8, -1.2, -1.6, -2.0, -2.4, -2.8,
                                   -2.4, -2.0, -1.6, -1.2, -0.8, -0.4};

TEST_F(SequenceOnScreenTest, DirectionSweepShowsEachStepBeforeItsPause) {
  const int iteration = world.iteration;
  clickEdit(Form1->EditSetDirection);

  EXPECT_EQ(world.iteration, iteration + 13);
  // Thirteen steps have twelve gaps between them.
  ASSERT_EQ(pauses.size(), 12u) << "none after the last step";
  for (std::size_t k = 0; k < pauses.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(pauses[k].ms, 500);
    EXPECT_NEAR(pauses[k].heading, sweep[k], 1e-12);
    EXPECT_TRUE(pauses[k].agent0OnScreen);
  }
  EXPECT_NEAR(swarm::heading(world.agents[0]), -0.4, 1e-12);
  // The sequence is a demonstration: the slider and its read-outs stay as they were.
  EXPECT_EQ(Form1->TrackBarSetDirection->value(), 0);
  EXPECT_EQ(Form1->EditSetDirection->text(), "0");
  EXPECT_EQ(Form1->EditDirX->text(), "EditDirX");
}

TEST_F(SequenceOnScreenTest, SpeedStepsPauseAfterEachOfFourAndSettleAtPointEight) {
  const int iteration = world.iteration;
  clickEdit(Form1->EditSetVelocity);

  EXPECT_EQ(world.iteration, iteration + 4);
  // Unlike the direction sweep, this one also pauses after its last step: four steps, four pauses.
  ASSERT_EQ(pauses.size(), 4u);
  for (const Pause& pause : pauses) EXPECT_TRUE(pause.agent0OnScreen);
  // The last record has the speed too, though only five agents are live.
  EXPECT_NEAR(swarm::speed(world.agents[Dormant]), 0.8, 1e-15L);
  EXPECT_EQ(Form1->EditSetVelocity->text(), "0.7");
  EXPECT_EQ(Form1->EditVelX->text(), "EditVelX");
}

// The boxes only show the slider's value: typing changes nothing, while Enter or Space on a
// focused box plays its sequence as a click does, once for a held key.
TEST_F(SequenceOnScreenTest, KeysOnAFocusedBoxPlayItsSequenceAndTypingChangesNothing) {
  struct KeyCase {
    QLineEdit* edit;
    Qt::Key key;
    int steps;
  };
  const KeyCase cases[] = {
      {Form1->EditSetDirection, Qt::Key_Return, 13}, {Form1->EditSetDirection, Qt::Key_Space, 13},
      {Form1->EditSetVelocity, Qt::Key_Enter, 4},    {Form1->EditSetVelocity, Qt::Key_Space, 4},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.edit->objectName().toStdString() + " " + QKeySequence(c.key).toString().toStdString());
    c.edit->setFocus();
    const QString shown = c.edit->text();
    // Digits and Backspace must both leave the text alone, which shows that the box takes no
    // editing at all.
    QTest::keyClicks(c.edit, "25");
    QTest::keyClick(c.edit, Qt::Key_Backspace);
    EXPECT_EQ(c.edit->text(), shown);

    int iteration = world.iteration;
    QTest::keyClick(c.edit, c.key);
    EXPECT_EQ(world.iteration, iteration + c.steps);

    iteration = world.iteration;
    // Press, repeat and release are sent one by one, because keyClick would release at once. The
    // repeat carries the autorepeat flag, as a held key's does, and must not start the sequence
    // again: the count stays at 13 or 4 steps.
    QTest::keyEvent(QTest::Press, c.edit, c.key, Qt::NoModifier, -1);
    QKeyEvent held(QEvent::KeyPress, c.key, Qt::NoModifier, QString(), /*autorep=*/true);
    QApplication::sendEvent(c.edit, &held);
    QTest::keyEvent(QTest::Release, c.edit, c.key, Qt::NoModifier, -1);
    EXPECT_EQ(world.iteration, iteration + c.steps) << "a held key plays the sequence once";
    EXPECT_TRUE(world.stopped) << "Space on the box never starts the swarm";
  }
}

// A click that arrives while a sequence plays (here queued during the first pause, handled
// in the next step) starts the sequence over instead of running a second one inside it.
TEST_F(SequenceOnScreenTest, ClickDuringTheSweepStartsItOver) {
  QLineEdit* edit = Form1->EditSetDirection;
  // `clicks` lives in the lambda and lasts from pause to pause, so only the first pause posts a
  // click; otherwise the sweep would start over for ever.
  onPause = [&, clicks = 0]() mutable {
    if (clicks++ > 0) return;
    const QPoint at = edit->rect().center();
    // Posted, not sent, so it waits in the queue until the sequence next handles events. The queue
    // takes ownership of both events.
    QCoreApplication::postEvent(edit, new QMouseEvent(QEvent::MouseButtonPress, at,
                                                      edit->mapToGlobal(at), Qt::LeftButton,
                                                      Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(edit, new QMouseEvent(QEvent::MouseButtonRelease, at,
                                                      edit->mapToGlobal(at), Qt::LeftButton,
                                                      Qt::NoButton, Qt::NoModifier));
  };
  const int iteration = world.iteration;
  clickEdit(edit);

  // The click queued in the first pause is handled during the second step, so two steps of the
  // first play count, then a full sweep of 13.
  EXPECT_EQ(world.iteration, iteration + 2 + 13);
  ASSERT_EQ(pauses.size(), 2u + 12u);
  std::vector<double> headings;
  for (const Pause& pause : pauses) headings.push_back(pause.heading);
  // The two headings played before the restart, then the whole sweep but for its last step, which
  // has no pause to record it.
  std::vector<double> expected = {sweep[0], sweep[1]};
  expected.insert(expected.end(), sweep.begin(), sweep.end() - 1);
  EXPECT_THAT(headings, ::testing::Pointwise(::testing::DoubleNear(1e-12), expected));
}

// "Exit" in the middle of the sweep: the window closes at once, and what is left of the
// sequence runs out without a pause, so the program can end without waiting seconds.
TEST_F(SequenceOnScreenTest, ExitDuringTheSweepEndsItsPauses) {
  // The count is raised before the test, so the window closes inside the second pause, which is
  // itself already being recorded.
  onPause = [&, pausesSeen = 0]() mutable {
    if (++pausesSeen == 2) Form1->Exit2->trigger();
  };
  const int iteration = world.iteration;
  clickEdit(Form1->EditSetDirection);

  EXPECT_FALSE(Form1->isVisible());
  EXPECT_EQ(pauses.size(), 2u) << "no pause after the window closed";
  EXPECT_EQ(world.iteration, iteration + 13) << "the steps themselves still run out";
}

}  // namespace
}  // namespace ui_testing
