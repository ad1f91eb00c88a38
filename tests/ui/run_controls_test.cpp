// Run, Step, Stop and Randomize All from the panel's buttons, including presses that arrive
// while the run loop is drawing.

#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>

#include "sim/world.h"
#include "ui/form_fixture.h"
#include "ui/main_window.h"

namespace ui_testing {
namespace {

using swarm::world;

class RunControlsTest : public FormTest {
 protected:
  // Runs `turn` between every two agents (and steps) from now on, for as long as it returns
  // true: a queued call that queues itself again each time it runs, as posted events are
  // seen at every agent.
  void betweenAgents(std::function<bool()> turn) {
    turn_ = std::move(turn);
    nextTurn();
  }

  // Clicks `button` once, from inside the running loop, while agent `agent` of the first step
  // is being drawn. Should the loop never stop, it is stopped after many turns so that the
  // test fails instead of hanging.
  void clickDuringRun(QPushButton* button, int agent) {
    betweenAgents([this, button, agent] {
      if (++polls_ > 100000) world.stopped = true;
      if (world.currentAgent < agent) return true;
      clicked_ = true;
      agentAtClick_ = world.currentAgent;
      button->click();
      return false;
    });
  }

  std::function<bool()> turn_;
  bool clicked_ = false;
  int agentAtClick_ = -1;
  int polls_ = 0;

 private:
  void nextTurn() {
    QMetaObject::invokeMethod(Form1, [this] { if (turn_()) nextTurn(); }, Qt::QueuedConnection);
  }
};

TEST_F(RunControlsTest, StepDuringARunEndsTheRunAfterOneCompleteStep) {
  // Under rule 0 every move adds the same velocity, so each agent's x tells how often it moved.
  world.rule = 0;
  for (int i = 0; i < world.population; ++i) {
    world.agents[i].x = 500;
    world.agents[i].dx = 0.5L;
    world.agents[i].dy = 0;
  }
  const int before = world.iteration;
  clickDuringRun(Form1->ButtonStep, 10);

  Form1->ButtonRun->click();  // returns when the run has ended

  ASSERT_TRUE(clicked_);
  EXPECT_EQ(agentAtClick_, 10);
  EXPECT_TRUE(world.stopped);
  EXPECT_EQ(world.iteration, before + 3) << "one turn of the loop (2) and the Step (1)";
  for (int i = 0; i < world.population; ++i)
    EXPECT_EQ(world.agents[i].x, i <= 10 ? 501 : 500.5L) << "agent " << i;
}

// A user hammering Run, Step and the menu's Run and Step while the swarm runs: every click
// lands between two agents, the next one before a Step's step is over. The loops and steps
// must never stack up with the clicks, the window must keep taking them, and Stop must end
// the run after the step under way.
TEST_F(RunControlsTest, ThousandsOfRunAndStepClicksNeverDeepenTheStack) {
  Form1->show();
  constexpr int Clicks = 3000;
  int clicks = 0, deepestLoops = 0, deepestSteps = 0, iterationAtStop = -1;
  betweenAgents([&] {
    deepestLoops = std::max(deepestLoops, world.activeRunLoops);
    deepestSteps = std::max(deepestSteps, world.activeSteps);
    if (clicks < Clicks) {
      switch (clicks++ % 4) {
        case 0: QTest::mouseClick(Form1->ButtonRun, Qt::LeftButton); break;
        case 1: QTest::mouseClick(Form1->ButtonStep, Qt::LeftButton); break;
        case 2: Form1->Exit1->trigger(); break;  // the menu's "Run"
        default: Form1->Run1->trigger(); break;  // the menu's "Step"
      }
      if (clicks == Clicks) QTest::mouseClick(Form1->ButtonRun, Qt::LeftButton);
      return true;
    }
    iterationAtStop = world.iteration;
    QTest::mouseClick(Form1->ButtonStop, Qt::LeftButton);
    return false;
  });

  QTest::mouseClick(Form1->ButtonRun, Qt::LeftButton);  // returns when the run has ended

  EXPECT_EQ(clicks, Clicks) << "the run took every click";
  EXPECT_EQ(deepestLoops, 1);
  EXPECT_EQ(deepestSteps, 1);
  EXPECT_EQ(world.activeRunLoops, 0);
  EXPECT_EQ(world.activeSteps, 0);
  EXPECT_TRUE(world.stopped);
  EXPECT_LE(world.iteration, iterationAtStop + 2) << "Stop ends the run within one step";
}

TEST_F(RunControlsTest, StopDuringARunCompletesTheStepUnderWay) {
  const int before = world.iteration;
  clickDuringRun(Form1->ButtonStop, 10);

  Form1->ButtonRun->click();

  ASSERT_TRUE(clicked_);
  EXPECT_TRUE(world.stopped);
  EXPECT_EQ(world.iteration, before + 2);
  EXPECT_EQ(world.currentAgent, world.population);  // agents 11 and on were still updated
}

TEST_F(RunControlsTest, StepWhileStoppedAdvancesOneStep) {
  const int before = world.iteration;
  const long double x0 = world.agents[0].x;
  Form1->ButtonStep->click();
  Form1->ButtonStep->click();
  EXPECT_TRUE(world.stopped);
  EXPECT_EQ(world.iteration, before + 2);
  EXPECT_NE(world.agents[0].x, x0);
}

TEST_F(RunControlsTest, RandomizeAllPlacesTheAgentsAnewAndRestartsTheCount) {
  Form1->ButtonStep->click();
  const long double x0 = world.agents[0].x, y0 = world.agents[0].y;
  Form1->ButtonReset->click();
  EXPECT_EQ(world.iteration, 0);
  EXPECT_TRUE(world.agents[0].x != x0 || world.agents[0].y != y0);
}

}  // namespace
}  // namespace ui_testing
