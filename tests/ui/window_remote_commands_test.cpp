// What remote controllers ask, on a bare panel without the window: each command gives the menu
// command it stands for, and those that enter the run loop wait for the event loop.

#include "ui/remote/window_remote_commands.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "sim/world.h"
#include "sound/midi_voices.h"
#include "support/recording_midi_out.h"
#include "ui/live/scene_bank.h"
#include "ui/noted_commands.h"
#include "ui/panel/panel_layout.h"
#include "ui/panel/panel_settings.h"

namespace {

using swarm::world;

constexpr int Untouched = 2;  // a Timers item neither drift command chooses

struct CommandCase {
  const char* name;
  std::function<void(remote::RemoteCommands&)> ask;
  std::vector<std::string> atOnce;       // the menu commands given as it is asked
  std::vector<std::string> fromTheLoop;  // and those given from the event loop
  int timers = Untouched;                // the Timers item after the event loop
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

const CommandCase commandCases[] = {
    {"Run", [](auto& r) { r.run(); }, {}, {"run"}},
    {"Step", [](auto& r) { r.step(); }, {"step"}, {}},
    {"Stop", [](auto& r) { r.stop(); }, {"stop"}, {}},
    {"Reset", [](auto& r) { r.reset(); }, {"reset"}, {}},
    {"Clear", [](auto& r) { r.clear(); }, {"clear"}, {}},
    {"ShowPanel", [](auto& r) { r.showPanel(true); }, {"show"}, {}},
    {"HidePanel", [](auto& r) { r.showPanel(false); }, {"hide"}, {}},
    {"DriftOn", [](auto& r) { r.drift(true); }, {}, {}, 1},
    {"DriftOff", [](auto& r) { r.drift(false); }, {}, {}, 0},
};

class WindowRemoteCommandsAloneTest : public ::testing::Test {
 protected:
  WindowRemoteCommandsAloneTest() {
    world = swarm::World{};
    buildControlPanel(panel_, &window_);
    panel_.RadioGroupTimers->setItemIndex(Untouched);
    scenes_.emplace(SceneBank::Window{[this] { return scenesFolder_.path(); },
                                      [](const PanelSettings&) {}, [](const QString&) {}},
                    &window_);
    remote_.emplace(WindowRemoteCommands::Window{panel_, noted_.commands(), *scenes_, voices_,
                                                 [this](std::function<void()> start) {
                                                   waiting_.push_back(std::move(start));
                                                 }},
                    &window_);
  }
  ~WindowRemoteCommandsAloneTest() override { world = swarm::World{}; }

  // What waits for the event loop was kept, and runs when the test says so.
  void runTheLoop() {
    for (auto& start : std::exchange(waiting_, {})) start();
  }

  QTemporaryDir scenesFolder_;
  ui_testing::NotedCommands noted_;
  std::vector<std::function<void()>> waiting_;
  QWidget window_;
  ControlPanel panel_;
  swarm::testing::RecordingMidiOut midi_;
  swarm::MidiVoices voices_{midi_, [](const QString&) {}};
  std::optional<SceneBank> scenes_;  // on the panel once it is built
  std::optional<WindowRemoteCommands> remote_;
};

class RemoteCommandTest : public WindowRemoteCommandsAloneTest,
                          public ::testing::WithParamInterface<CommandCase> {};

TEST_P(RemoteCommandTest, GivesTheMenuCommandItStandsFor) {
  const CommandCase& c = GetParam();
  c.ask(*remote_);
  EXPECT_EQ(noted_.given, c.atOnce) << "as it is asked";
  EXPECT_EQ(panel_.RadioGroupTimers->itemIndex(), Untouched) << "drift waits as well";
  noted_.given.clear();
  runTheLoop();
  EXPECT_EQ(noted_.given, c.fromTheLoop) << "from the event loop";
  EXPECT_EQ(panel_.RadioGroupTimers->itemIndex(), c.timers);
}

INSTANTIATE_TEST_SUITE_P(Commands, RemoteCommandTest, ::testing::ValuesIn(commandCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The point the swarm seeks, as fractions of the world.
TEST_F(WindowRemoteCommandsAloneTest, TheCursorIsPlacedAtItsFractionOfTheWorld) {
  world.worldWidth = 800;
  world.worldHeight = 600;
  remote_->cursor(0.25, 0.5);
  EXPECT_EQ(world.cursorX, 200);
  EXPECT_EQ(world.cursorY, 300);
}

// A stored scene comes back; a number that is no scene is refused, both as they are asked.
TEST_F(WindowRemoteCommandsAloneTest, ScenesAreStoredAndRecalledInTheBank) {
  EXPECT_TRUE(remote_->storeScene(4));
  EXPECT_TRUE(QFile::exists(scenes_->fileOf(4)));
  EXPECT_TRUE(remote_->recallScene(4));
  EXPECT_FALSE(remote_->recallScene(5)) << "never stored";
  EXPECT_FALSE(remote_->storeScene(10));
  EXPECT_TRUE(noted_.given.empty());
}

}  // namespace
