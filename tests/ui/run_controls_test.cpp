// Run, Step, Stop and Randomize All from the panel's buttons, including presses that arrive
// while the run loop is drawing.

#include <QPushButton>
#include <QTimer>
#include <functional>

#include "sim/world.h"
#include "ui/form_fixture.h"

namespace ui_testing {
namespace {

using swarm::world;

class RunControlsTest : public FormTest {
 protected:
  // Clicks `button` once, from inside the running loop, while agent `agent` of the first step
  // is being drawn. Should the loop never stop, it is stopped after many turns so that the
  // test fails instead of hanging.
  void clickDuringRun(QPushButton* button, int agent) {
    auto* poll = new QTimer(Form1);
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, poll, [this, poll, button, agent] {
      if (++polls_ > 100000) world.stopped = true;
      if (clicked_ || world.currentAgent < agent) return;
      clicked_ = true;
      agentAtClick_ = world.currentAgent;
      button->click();
      lastAgentAfterClick_ = world.agents[world.population - 1];
      poll->stop();
    });
    poll->start();
  }

  bool clicked_ = false;
  int agentAtClick_ = -1;
  int polls_ = 0;
  swarm::Agent lastAgentAfterClick_;
};

TEST_F(RunControlsTest, StepDuringARunFinishesTheStepAndEndsTheRun) {
  const int before = world.iteration;
  clickDuringRun(Form1->ButtonStep, 10);

  Form1->ButtonRun->click();  // returns when the run has ended

  ASSERT_TRUE(clicked_);
  EXPECT_EQ(agentAtClick_, 10);
  EXPECT_TRUE(world.stopped);
  // One turn of the loop (2) and the nested step (1); the interrupted step ends with it,
  // leaving the agents after the one it was drawing as the nested step moved them.
  EXPECT_EQ(world.iteration, before + 3);
  const swarm::Agent& last = world.agents[world.population - 1];
  EXPECT_EQ(last.x, lastAgentAfterClick_.x);
  EXPECT_EQ(last.y, lastAgentAfterClick_.y);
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
