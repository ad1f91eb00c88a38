// The window played over OSC through real UDP on the loopback, with liblo as the other program.

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "measure/swarm_measures.h"
#include "ui/main_window.h"
#include "sim/run_state.h"
#include "support/osc_peer.h"
#include "support/temporary_home.h"
#include "support/wait_until.h"
#include "settings/settings_model.h"
#include "ui/remote/remote_control.h"
#include "ui/remote/window_remote_commands.h"
#include "ui/shift_state.h"

namespace {

using remote::OscArgument;
using remote::OscMessage;
using swarm::world;
using testing_support::OscPeer;
using testing_support::waitUntil;

OscArgument i(int v) { return OscArgument::integer(v); }
OscArgument f(float v) { return OscArgument::real(v); }

class RemoteControlTest : public ui_testing::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    const auto refused = Form1->remote().listenOverOsc("127.0.0.1", 0);
    ASSERT_FALSE(refused) << refused->toStdString();
    peer_.sendTo(Form1->remote().remoteControl()->port());
  }

  // The messages heard at `address` once there are at least `count`; fails after the limit.
  std::vector<OscMessage> waitFor(const std::string& address, std::size_t count = 1) {
    const bool arrived = waitUntil([&] {
      peer_.poll();
      return peer_.heardAt(address).size() >= count;
    });
    EXPECT_TRUE(arrived) << "nothing at " << address;
    return peer_.heardAt(address);
  }

  // A setting's value as the program answers it; everything sent before has been done by then.
  int ask(const std::string& key) {
    peer_.forget();
    peer_.send({"/vantrell/" + key, {}});
    const auto replies = waitFor("/vantrell/" + key);
    return replies.empty() ? -1 : replies.back().arguments.at(0).i;
  }

  std::vector<int> panelValues() const {
    return settings::model().values();
  }

  void subscribe() {
    peer_.send({"/vantrell/subscribe", {}});
    ask("rule");  // the subscription is in place once this is answered
    peer_.forget();
  }

  OscPeer peer_;
};

TEST_F(RemoteControlTest, ASetIsTheUsersClickTheHandlersRunAndThePanelShowsIt) {
  peer_.send({"/vantrell/population", {i(250)}});
  peer_.send({"/vantrell/rule", {i(12)}});
  EXPECT_EQ(ask("population"), 250);
  EXPECT_EQ(Form1->TrackBarPopulation->value(), 250);
  EXPECT_EQ(world.population, 250);
  EXPECT_EQ(Form1->EditPop->text(), "250");
  // The rule's preset ran: gravitation takes the infinite space and its own constant.
  EXPECT_EQ(world.rule, 12);
  EXPECT_EQ(Form1->RadioGroupSpace->itemIndex(), 2);
  EXPECT_EQ(world.independence, 1000);
}

TEST_F(RemoteControlTest, AFractionSetsThatShareOfTheRangeRounded) {
  peer_.send({"/vantrell/sight_radius", {f(0.5f)}});  // 1 + 0.5 × 399 = 200.5
  EXPECT_EQ(ask("sight_radius"), 201);
  EXPECT_EQ(world.sightRadius, 201);
  peer_.send({"/vantrell/obstacles", {f(1.0f)}});
  EXPECT_EQ(ask("obstacles"), 1);
  EXPECT_TRUE(world.obstaclesEnabled);
}

TEST_F(RemoteControlTest, AQueryIsAnsweredToTheSenderWithTheValue) {
  EXPECT_EQ(ask("rule"), 2);
  EXPECT_EQ(ask("agent_size"), 10);
  EXPECT_EQ(ask("colour/chosen"), 0xFFFFFF);
}

// One refused message and its whole reply.
struct RefusedCase {
  const char* name;
  OscMessage message;
  const char* reply;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

const RefusedCase refusedCases[] = {
    {"OutOfRange", {"/vantrell/population", {i(4)}}, "/vantrell/population: 4 is outside 5..700"},
    {"FractionOutOfRange", {"/vantrell/population", {f(1.01f)}},
     "/vantrell/population: 1.01 is outside 0..1"},
    {"WrongType", {"/vantrell/rule", {OscArgument::text("3")}},
     "/vantrell/rule: takes i N (0..18), f X (0..1) or nothing"},
    {"WrongCount", {"/vantrell/cursor", {f(0.5f)}}, "/vantrell/cursor: takes ff X Y, each from 0 to 1"},
    {"UnknownAddress", {"/vantrell/speed", {i(3)}}, "/vantrell/speed: no such address"},
    {"CommandWithArguments", {"/vantrell/run", {i(1)}}, "/vantrell/run: takes no arguments"},
    {"SceneOutOfRange", {"/vantrell/scene", {i(10)}}, "/vantrell/scene: 10 is outside 1..9"},
};

class RemoteControlRefuses : public RemoteControlTest,
                             public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RemoteControlRefuses, WithAnErrorToTheSenderAndChangesNothing) {
  const std::vector<int> before = panelValues();
  const int iteration = world.iteration;
  peer_.send(GetParam().message);
  const auto errors = waitFor("/vantrell/error");
  ASSERT_EQ(errors.size(), 1u);
  ASSERT_EQ(errors[0].arguments.size(), 1u);
  EXPECT_EQ(errors[0].arguments[0].s, GetParam().reply);
  EXPECT_EQ(panelValues(), before);
  EXPECT_EQ(world.iteration, iteration);
  EXPECT_TRUE(world.stopped);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoteControlRefuses, ::testing::ValuesIn(refusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteControlTest, CommandsDoWhatTheMenuDoes) {
  peer_.send({"/vantrell/panel", {i(0)}});
  ask("rule");
  EXPECT_TRUE(Form1->GroupBoxControls->isHidden());
  peer_.send({"/vantrell/panel", {i(1)}});
  peer_.send({"/vantrell/cursor", {f(0.5f), f(0.25f)}});
  peer_.send({"/vantrell/step", {}});
  ask("rule");
  EXPECT_FALSE(Form1->GroupBoxControls->isHidden());
  EXPECT_EQ(world.cursorX, world.worldWidth / 2);
  EXPECT_EQ(world.cursorY, world.worldHeight / 4);
  EXPECT_EQ(world.iteration, 1);
  EXPECT_TRUE(world.stopped);
}

// Scenes kept in a home of the test's own, made before the window that finds its folders there.
class RemoteScenesTest : public RemoteControlTest {
 protected:
  const ui_testing::TemporaryHome home_;
};

TEST_F(RemoteScenesTest, AStoredSceneComesBackAndAnEmptyOneIsRefused) {
  peer_.send({"/vantrell/population", {i(250)}});
  ASSERT_EQ(ask("population"), 250);  // each message is done before the next is sent
  peer_.send({"/vantrell/scene/store", {i(4)}});
  peer_.send({"/vantrell/population", {i(40)}});
  ASSERT_EQ(ask("population"), 40);

  peer_.send({"/vantrell/scene", {i(4)}});
  EXPECT_EQ(ask("population"), 250);
  EXPECT_EQ(world.population, 250);

  peer_.send({"/vantrell/scene", {i(5)}});  // never stored
  const auto errors = waitFor("/vantrell/error");
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back().arguments.at(0).s, "/vantrell/scene: scene 5 could not be recalled");
  EXPECT_EQ(ask("population"), 250);
}

TEST_F(RemoteControlTest, ASubscriberHearsAClickOnThePanelAndAnObstaclePlaced) {
  subscribe();
  QTest::mouseClick(Form1->RadioGroupSpace->button(0), Qt::LeftButton);
  const auto space = waitFor("/vantrell/space");
  ASSERT_EQ(space.size(), 1u);
  EXPECT_EQ(space[0].arguments.at(0).i, 0);

  Form1->PaintBox1MouseDown(ssCtrl | ssLeft, 300, 200);
  const auto left = waitFor("/vantrell/obstacle_1/left");
  EXPECT_EQ(left.back().arguments.at(0).i, Form1->Shape1->x());
  EXPECT_FALSE(waitFor("/vantrell/obstacle_1/visible").empty());
}

// A second subscriber hearing the change shows that the frame which would have told the first
// has passed.
TEST_F(RemoteControlTest, AnUnsubscribedPeerHearsNoMore) {
  subscribe();
  OscPeer other;
  other.sendTo(Form1->remote().remoteControl()->port());
  other.send({"/vantrell/subscribe", {}});
  peer_.send({"/vantrell/unsubscribe", {}});
  ask("rule");
  Form1->TrackBarVariance->setValue(50);
  ASSERT_TRUE(waitUntil([&] {
    other.poll();
    return !other.heardAt("/vantrell/variation").empty();
  }));
  peer_.poll();
  EXPECT_TRUE(peer_.heardAt("/vantrell/variation").empty());
}

TEST_F(RemoteControlTest, SubscribersHearEachVoicedNote) {
  subscribe();
  ui_testing::HeldTimers::fire(Form1->TimerSound);  // the first beat sounds both voices
  const auto notes = waitFor("/vantrell/note", 2);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].arguments.at(0).i, 1);
  EXPECT_EQ(notes[1].arguments.at(0).i, 2);
  for (const OscMessage& note : notes) {
    EXPECT_GE(note.arguments.at(1).i, 35);
    EXPECT_EQ(note.arguments.at(2).i, 100);
  }
}

// Run and Stop come over OSC too: a timer of the test's own stops the swarm from inside its run
// loop once a few of its motion messages have been heard.
TEST_F(RemoteControlTest, WhileRunningSubscribersHearTheSwarmsMotion) {
  subscribe();
  QTimer listen;
  bool stopSent = false;
  QObject::connect(&listen, &QTimer::timeout, [&] {
    peer_.poll();
    if (!stopSent && peer_.heardAt("/vantrell/swarm").size() >= 3) {
      peer_.send({"/vantrell/stop", {}});
      stopSent = true;
    }
  });
  listen.start(5);
  peer_.send({"/vantrell/run", {}});
  ASSERT_TRUE(waitUntil([&] { return stopSent && world.stopped && !swarm::swarmRunning(); }));
  EXPECT_GT(world.iteration, 0);
  for (const OscMessage& m : peer_.heardAt("/vantrell/swarm")) {
    ASSERT_EQ(m.arguments.size(), 4u);
    for (const OscArgument& a : m.arguments) EXPECT_EQ(a.type, 'f');
    EXPECT_GE(m.arguments[2].f, 0.0f);
    EXPECT_LE(m.arguments[2].f, 1.0f);
    EXPECT_GT(m.arguments[3].f, 0.0f);
  }
}

// The frame that tells of a change would tell of the motion too.
TEST_F(RemoteControlTest, StoppedTheSwarmSendsNoMotion) {
  subscribe();
  Form1->TrackBarVariance->setValue(50);
  waitFor("/vantrell/variation");
  EXPECT_TRUE(peer_.heardAt("/vantrell/swarm").empty());
}

// The clock of the measures stands still but when the test moves it. A change of a setting heard
// shows that a frame has passed, and the measures of that frame came before it.
TEST_F(RemoteControlTest, SubscribersHearTheMeasuresAtMostTenTimesASecond) {
  auto now = std::chrono::steady_clock::now();
  Form1->remote().remoteControl()->setMeasuresClock([&now] { return now; });
  subscribe();
  int variation = 0;
  const auto measuresHeardAfterAFrame = [&] {
    Form1->TrackBarVariance->setValue(variation += 10);
    waitFor("/vantrell/variation", 1);
    const auto heard = peer_.heardAt("/vantrell/measures");
    peer_.forget();
    return heard;
  };
  measuresHeardAfterAFrame();  // whatever the subscription's first frame sent
  EXPECT_TRUE(measuresHeardAfterAFrame().empty());
  now += std::chrono::milliseconds(99);
  EXPECT_TRUE(measuresHeardAfterAFrame().empty());
  now += std::chrono::milliseconds(1);
  const auto heard = measuresHeardAfterAFrame();
  ASSERT_EQ(heard.size(), 1u);
  const auto expected = measure::measuresOf(world, Form1->spaceMode()).values();
  ASSERT_EQ(heard[0].arguments.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(heard[0].arguments[k].type, 'f');
    EXPECT_EQ(heard[0].arguments[k].f, static_cast<float>(expected[k]))
        << measure::SwarmMeasures::Names[k];
  }
}

// 20,000 sets in bursts that the socket's buffer holds even while nothing reads it; each burst
// is answered before the next goes, so none is lost on the way and the last value is known.
TEST_F(RemoteControlTest, AFloodLeavesTheWindowAnsweringAndTheLastValueApplied) {
  constexpr int Messages = 20000, Burst = 250;
  int last = 0;
  for (int sent = 0; sent < Messages;) {
    for (int k = 0; k < Burst; ++k, ++sent) {
      last = 1 + sent % 400;
      peer_.send({"/vantrell/sight_radius", {i(last)}});
    }
    ask("rule");
  }
  EXPECT_EQ(ask("sight_radius"), last);
  EXPECT_EQ(world.sightRadius, last);
  EXPECT_EQ(Form1->EditRadius->text(), QString::number(last));
}

TEST(RemoteControlAddresses, TheListHasEverySettingOfThePanel) {
  const QStringList lines = oscAddressList();
  for (const settings::SettingRow& s : settings::settingRows()) {
    const QString address = QString::fromStdString("/vantrell/" + s.key() + " ");
    EXPECT_EQ(lines.filter(address).size(), 1) << address.toStdString();
  }
}

}  // namespace
