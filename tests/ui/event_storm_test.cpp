// Thousands of seeded user actions on the real window, each checked against what must always
// hold of the world and the panel. A fresh seed each run; the seed is printed so that a run
// can be replayed with VANTRELL_STORM_SEED (and its length set with VANTRELL_STORM_ACTIONS).

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

#include "sim/world.h"
#include "ui/event_storm.h"
#include "ui/form_fixture.h"

namespace ui_testing {
namespace {

using swarm::world;

std::uint64_t stormSeed() {
  if (const char* given = std::getenv("VANTRELL_STORM_SEED")) return std::stoull(given);
  return std::random_device{}();
}

int stormActions() {
  const char* given = std::getenv("VANTRELL_STORM_ACTIONS");
  return given ? std::stoi(given) : 3000;
}

// Runs a storm to its end and returns what broke, if anything.
// Pictures and settings go into `home`.
std::string runStorm(std::uint64_t seed, int actions, const QString& home) {
  Form1->show();
  QApplication::setActiveWindow(Form1);
  // The step delay and the sequences' pauses pass at once: only the order of events counts.
  Form1->setSleepFunction([](int) {});
  EventStorm storm(seed, actions);
  storm.keepFilesIn(home);
  storm.start();
  while (!storm.done()) QCoreApplication::processEvents();
  std::cout << "event storm seed " << seed << ": " << storm.actionsRun() << " actions, "
            << storm.stepsSeen() << " step counts, "
            << QDir(home + "/Pictures").entryList(QDir::Files).size() << " pictures kept\n";
  return storm.failure();
}

class EventStormTest : public FormTest {
 protected:
  // Outlives the window, whose last pictures may still be being written as it closes.
  QTemporaryDir home_;
};

TEST_F(EventStormTest, SeededUserActionsKeepTheWorldSound) {
  const std::uint64_t seed = stormSeed();
  const std::string failure = runStorm(seed, stormActions(), home_.path());
  EXPECT_EQ(failure, "") << "replay with VANTRELL_STORM_SEED=" << seed;
  EXPECT_FALSE(Form1->isVisible()) << "Exit closes the window";
  EXPECT_TRUE(world.stopped);
  EXPECT_EQ(world.activeRunLoops, 0);
  EXPECT_EQ(world.activeSteps, 0);
  EXPECT_EQ(midi_->closes, 1);
}

}  // namespace
}  // namespace ui_testing
