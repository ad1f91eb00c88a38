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
#include "support/midi_file_reader.h"
#include "support/film_probe.h"
#include "support/midi_listener.h"
#include "support/temporary_home.h"
#include "ui/event_storm.h"
#include "ui/main_window.h"
#include "ui/form_fixture.h"
#include "ui/keep/kept_files.h"
#include "ui/keep/video_recording.h"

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
  // Said before the storm too, so that a storm that never ends can still be replayed.
  std::cout << "event storm seed " << seed << " starts" << std::endl;
  EventStorm storm(seed, actions);
  storm.keepFilesIn(home);
  storm.start();
  while (!storm.done()) QCoreApplication::processEvents();
  std::cout << "event storm seed " << seed << ": " << storm.actionsRun() << " actions, "
            << storm.stepsSeen() << " step counts, "
            << QDir(home + "/Pictures").entryList(QDir::Files).size() << " pictures kept\n";
  return storm.failure();
}

// What the storm had the program keep must be whole: every melody a well-formed file whose
// notes all end. Returns the first problem.
std::string checkKeptMelodies(const QDir& home) {
  const QDir music(home.filePath("Music"));
  const QStringList kept = music.entryList({"*.mid"}, QDir::Files);
  std::cout << "melodies kept: " << kept.size() << "\n";
  for (const QString& name : kept) {
    QFile file(music.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) return name.toStdString() + " cannot be read";
    const QByteArray bytes = file.readAll();
    try {
      const auto midi = swarm::testing::MidiFileReader::read({bytes.begin(), bytes.end()});
      if (swarm::testing::unclosedNotes(midi) != 0) return name.toStdString() + " leaves notes sounding";
    } catch (const std::exception& e) {
      return name.toStdString() + ": " + e.what();
    }
  }
  return "";
}

// Every video the storm recorded must decode whole. Returns the first problem.
std::string checkKeptVideos(const QDir& home) {
  Form1->keptFiles().video().waitUntilWritten();
  const QDir videos(home.filePath("Videos"));
  const QStringList kept = videos.entryList(QDir::Files | QDir::Hidden);
  std::cout << "videos kept: " << kept.size() << "\n";
  for (const QString& name : kept) {
    const auto film = swarm::testing::probeFilm(videos.filePath(name).toStdString());
    if (!film.problem.empty()) return name.toStdString() + ": " + film.problem;
    if (film.frames.empty()) return name.toStdString() + " has no frames";
  }
  return "";
}

class EventStormTest : public FormTest {
 protected:
  // Where the storm's pictures, settings and melodies go. It outlives the window, whose last
  // pictures may still be being written as it closes.
  TemporaryHome home_;
};

TEST_F(EventStormTest, SeededUserActionsKeepTheWorldSound) {
  const std::uint64_t seed = stormSeed();
  const std::string failure = runStorm(seed, stormActions(), home_.dir().path());
  EXPECT_EQ(failure, "") << "replay with VANTRELL_STORM_SEED=" << seed;
  EXPECT_EQ(checkKeptMelodies(home_.dir()), "") << "replay with VANTRELL_STORM_SEED=" << seed;
  EXPECT_EQ(checkKeptVideos(home_.dir()), "") << "replay with VANTRELL_STORM_SEED=" << seed;
  EXPECT_FALSE(Form1->isVisible()) << "Exit closes the window";
  EXPECT_TRUE(world.stopped);
  EXPECT_EQ(world.activeRunLoops, 0);
  EXPECT_EQ(world.activeSteps, 0);
  EXPECT_EQ(midi_->closes, 1);

  // Each voice held one key at most, and its own note-offs let go of every key before the
  // closing all notes off, which comes last.
  ASSERT_FALSE(midi_->words.empty());
  EXPECT_EQ(midi_->words.back(), 0x00007BB0u);
  std::vector<std::uint32_t> notes = midi_->words;
  notes.pop_back();
  const swarm::testing::MidiListener listener = swarm::testing::MidiListener::after(notes);
  EXPECT_LE(listener.mostHeld(), 2u) << "replay with VANTRELL_STORM_SEED=" << seed;
  EXPECT_TRUE(listener.held().empty()) << "replay with VANTRELL_STORM_SEED=" << seed;
}

}  // namespace
}  // namespace ui_testing
