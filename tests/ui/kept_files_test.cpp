// What the user keeps, on its own on a panel without a window's handlers: a load asked for while
// another one's dialog is open (the dialog lets the keys through) asks for no second file, and
// the next load after it does.

#include <gtest/gtest.h>

#include <QMenu>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "sim/world.h"
#include "sound/midi_tap.h"
#include "support/recording_midi_out.h"
#include "ui/canvas_widget.h"
#include "ui/keep/kept_files.h"
#include "ui/panel/panel_layout.h"

namespace {

using swarm::world;

class KeptFilesAloneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = swarm::World{};
    world.worldWidth = 800;
    world.worldHeight = 600;
    buildControlPanel(panel_, &window_);
    access_.settingsFolder = [this] { return home_.path(); };
    access_.chooseSettingsToLoad = [this](QWidget*, const QString&) {
      ++loadsAsked_;
      if (whileAsked_) std::exchange(whileAsked_, nullptr)();
      return QString();  // cancelled
    };
    access_.tellProblem = [this](QWidget*, const QString& problem) { told_.push_back(problem); };
    kept_.emplace(KeptFiles::Window{window_, panel_, *surface_, tap_, access_,
                                    [this](const QString& line) { told_.push_back(line); },
                                    [](std::function<void()>) {}},  // no file is loaded here
                  menu_);
  }

  QTemporaryDir home_;
  QWidget window_;
  ControlPanel panel_;
  CanvasWidget* surface_ = new CanvasWidget(&window_);
  swarm::MidiTap tap_{std::make_unique<swarm::testing::RecordingMidiOut>()};
  QMenu menu_;
  UserFileAccess access_;
  std::optional<KeptFiles> kept_;
  int loadsAsked_ = 0;
  std::function<void()> whileAsked_;  // runs once, while the load's dialog is open
  std::vector<QString> told_;
};

TEST_F(KeptFilesAloneTest, ALoadAskedForWhileItsDialogIsOpenAsksForNoSecondFile) {
  whileAsked_ = [this] { kept_->loadSettings(); };
  kept_->loadSettings();
  EXPECT_EQ(loadsAsked_, 1);
  kept_->loadSettings();
  EXPECT_EQ(loadsAsked_, 2) << "the first load has ended";
  EXPECT_TRUE(told_.empty());
}

}  // namespace
