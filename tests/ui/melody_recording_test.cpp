// "Record Melody" on the real window: the beats are fired by hand and the recording's clock is
// the test's, so the file's timing is known exactly; the file is read back by a parser of the
// tests' own.

#include <gmock/gmock.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <optional>

#include "sim/world.h"
#include "support/full_disk.h"
#include "support/midi_file_reader.h"
#include "ui/active_form.h"
#include "ui/main_window.h"
#include "ui/keep/kept_files.h"
#include "ui/keep/melody_recording.h"

namespace ui_testing {
namespace {

using swarm::world;
using swarm::testing::MidiFile;
using swarm::testing::MidiFileEvent;
using swarm::testing::MidiFileReader;
using swarm::testing::unclosedNotes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr std::int64_t BeatMs = 200;      // the sound timer's start interval
constexpr std::uint64_t BeatTicks = 192;  // 200 ms at 480 ticks to 500 ms

class MelodyRecordingTest : public ActiveFormTest {
 protected:
  void SetUp() override {
    ActiveFormTest::SetUp();
    ASSERT_TRUE(home_.isValid());
    recording().setClock([this] { return nowMs_; });
    recording().setFolder([this] { return musicFolder(); });
    recording().setRetryQuestion([this](const QString& problem) {
      problems_ << problem;
      return answerRetry_ && answerRetry_();
    });
  }

  static MelodyRecording& recording() { return Form1->keptFiles().melody(); }
  QString musicFolder() const { return QDir(home_.path()).filePath("Music"); }

  // Points both voiced agents in new directions, so that the next beat sounds both.
  static void turnVoices(int beat) {
    const double angle = 0.7 * beat;
    for (int who : {world.voicedAgent1, world.voicedAgent2}) {
      world.agents[who].dx = std::cos(angle + who);
      world.agents[who].dy = std::sin(angle + who);
    }
  }

  void beat() {
    nowMs_ += BeatMs;
    HeldTimers::fire(Form1->TimerSound);
  }

  static QStringList memoNoteLines() {
    QStringList lines = Form1->MemoProbe->toPlainText().split(u'\n');
    lines.removeFirst();  // the heading line
    return lines;
  }

  static QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  static MidiFile readBack(const QString& path) {
    const QByteArray bytes = contents(path);
    return MidiFileReader::read(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  }

  static std::vector<const MidiFileEvent*> noteOns(const MidiFile& file) {
    std::vector<const MidiFileEvent*> ons;
    for (const MidiFileEvent& e : file.events)
      if (e.isNoteOn()) ons.push_back(&e);
    return ons;
  }

  QTemporaryDir home_;
  std::int64_t nowMs_ = 100000;
  QStringList problems_;
  std::function<bool()> answerRetry_;
};

// Started by its key with the menu closed, ended by the menu item: the file holds the notes of
// the memo lines logged in between, each at the time of its beat, after its voice's program.
TEST_F(MelodyRecordingTest, TheFileHoldsTheNotesOfTheRecordedSpanAtTheirBeats) {
  turnVoices(0);
  beat();  // before the recording: not in the file
  const qsizetype linesBefore = memoNoteLines().size();

  press(Qt::Key_R, Qt::ControlModifier);
  ASSERT_TRUE(Form1->RecordMelody1->isChecked());
  std::vector<std::uint64_t> expectedTicks;
  for (int n = 1; n <= 12; ++n) {
    if (n % 3 != 0) turnVoices(n);  // every third beat the notes stay, and nothing sounds
    const qsizetype before = memoNoteLines().size();
    beat();
    for (qsizetype i = before; i < memoNoteLines().size(); ++i)
      expectedTicks.push_back(static_cast<std::uint64_t>(n) * BeatTicks);
  }
  nowMs_ += 50;
  Form1->RecordMelody1->trigger();  // unchecks it
  EXPECT_FALSE(Form1->RecordMelody1->isChecked());
  beat();  // after the recording: not in the file

  const QString path = recording().lastFile();
  EXPECT_EQ(QFileInfo(path).dir(), QDir(musicFolder()));
  EXPECT_TRUE(QRegularExpression(R"(^vantrell-\d{8}-\d{6}\.mid$)")
                  .match(QFileInfo(path).fileName())
                  .hasMatch())
      << path.toStdString();
  const MidiFile file = readBack(path);
  EXPECT_EQ(file.format, 0);
  EXPECT_EQ(file.tracks, 1);
  EXPECT_EQ(file.ticksPerBeat, 480);
  ASSERT_GE(file.events.size(), 2u);
  EXPECT_EQ(file.events.front().data1, 0x51);
  EXPECT_THAT(file.events.front().meta, ElementsAre(0x07, 0xA1, 0x20));  // 120 beats a minute
  EXPECT_EQ(file.events.back().status, 0xFF);
  EXPECT_EQ(file.events.back().data1, 0x2F);
  EXPECT_EQ(file.events.back().tick, 12 * BeatTicks + 48) << "the track ends when unchecked";
  EXPECT_EQ(unclosedNotes(file), 0);

  QStringList memoNotes, fileNotes;
  for (const QString& line : memoNoteLines().mid(linesBefore))
    memoNotes << line.split("   ").at(1);
  std::vector<std::uint64_t> ticks;
  for (const MidiFileEvent* on : noteOns(file)) {
    fileNotes << QString::number(on->data1);
    ticks.push_back(on->tick);
    // A key struck again is released just before; the voice's program comes before that.
    auto at = on - file.events.data() - 1;
    while (at > 0 && file.events[at].isNoteOff()) --at;
    EXPECT_EQ(file.events[at].kind(), 0xC0) << "a program change before each note";
  }
  EXPECT_GE(memoNotes.size(), 16);
  EXPECT_EQ(fileNotes, memoNotes);
  EXPECT_EQ(ticks, expectedTicks);
}

TEST_F(MelodyRecordingTest, ClosingTheWindowWhileRecordingWritesTheFile) {
  Form1->RecordMelody1->trigger();
  turnVoices(1);
  beat();
  nowMs_ += 1000;
  Form1->close();

  ASSERT_FALSE(recording().lastFile().isEmpty());
  const MidiFile file = readBack(recording().lastFile());
  EXPECT_EQ(noteOns(file).size(), 2u);
  EXPECT_EQ(unclosedNotes(file), 0);
  EXPECT_EQ(file.events.back().tick, BeatTicks + 960);
  EXPECT_EQ(midi_->closes, 1);
}

// Five beats a second with both voices changing note on every beat, the most the voices send.
TEST_F(MelodyRecordingTest, AnHourOfBeatsStaysUnderOneMegabyte) {
  Form1->RecordMelody1->trigger();
  constexpr int beatsInAnHour = 3600 * 1000 / BeatMs;
  for (int n = 1; n <= beatsInAnHour; ++n) {
    turnVoices(n);
    beat();
  }
  Form1->RecordMelody1->trigger();

  const qint64 size = QFileInfo(recording().lastFile()).size();
  std::cout << "an hour of beats: " << size << " bytes\n";
  EXPECT_LT(size, 1 << 20);
  const MidiFile file = readBack(recording().lastFile());
  EXPECT_GT(noteOns(file).size(), static_cast<std::size_t>(beatsInAnHour) * 3 / 2)
      << "most beats sound both voices";
  EXPECT_EQ(unclosedNotes(file), 0);
  EXPECT_EQ(file.events.back().tick, beatsInAnHour * BeatTicks);
}

// The folder cannot be made (a file has its name). The user is told, frees the way and tries
// again: the whole melody is written.
TEST_F(MelodyRecordingTest, ADiskErrorKeepsTheMelodyUntilTheUserTriesAgain) {
  QFile blocker(musicFolder());
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  answerRetry_ = [this] { return QFile::remove(musicFolder()); };

  Form1->RecordMelody1->trigger();
  turnVoices(1);
  beat();
  Form1->RecordMelody1->trigger();

  ASSERT_EQ(problems_.size(), 1);
  EXPECT_THAT(problems_[0].toStdString(),
              HasSubstr(QDir::toNativeSeparators(musicFolder()).toStdString()));
  EXPECT_EQ(noteOns(readBack(recording().lastFile())).size(), 2u);
}

// The disk fills up part way through the file: nothing cut short is left in the folder, and
// once there is room again the whole melody is written.
TEST_F(MelodyRecordingTest, ADiskThatFillsUpLeavesNoPartOfTheFile) {
  ASSERT_TRUE(QDir().mkpath(musicFolder()));
  std::optional<swarm::testing::FullDisk> full(std::in_place, 20);
  answerRetry_ = [&full] {
    full.reset();
    return true;
  };

  Form1->RecordMelody1->trigger();
  for (int b = 1; b <= 5; ++b) {
    turnVoices(b);
    beat();
  }
  Form1->RecordMelody1->trigger();

  ASSERT_EQ(problems_.size(), 1);
  const QStringList kept = QDir(musicFolder()).entryList(QDir::Files | QDir::Hidden);
  ASSERT_EQ(kept.size(), 1) << kept.join(", ").toStdString();
  const MidiFile file = readBack(recording().lastFile());
  EXPECT_EQ(noteOns(file).size(), 10u);
  EXPECT_EQ(unclosedNotes(file), 0);
}

TEST_F(MelodyRecordingTest, GivingUpAfterADiskErrorWritesNothing) {
  QFile blocker(musicFolder());
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();

  Form1->RecordMelody1->trigger();
  beat();
  Form1->RecordMelody1->trigger();

  EXPECT_EQ(problems_.size(), 1);
  EXPECT_TRUE(recording().lastFile().isEmpty());
  EXPECT_FALSE(Form1->RecordMelody1->isChecked());
  EXPECT_FALSE(recording().isRecording());
  EXPECT_EQ(contents(musicFolder()), QByteArray()) << "the blocking file is left as it was";
}

TEST_F(MelodyRecordingTest, ANewRecordingNeverReplacesAnEarlierFile) {
  Form1->RecordMelody1->trigger();
  turnVoices(1);
  beat();
  Form1->RecordMelody1->trigger();
  const QString first = recording().lastFile();
  const QByteArray firstContents = contents(first);

  Form1->RecordMelody1->trigger();
  Form1->RecordMelody1->trigger();

  EXPECT_NE(recording().lastFile(), first);
  EXPECT_EQ(contents(first), firstContents);
  EXPECT_THAT(noteOns(readBack(recording().lastFile())), IsEmpty());
  EXPECT_THAT(problems_, IsEmpty());
}

}  // namespace
}  // namespace ui_testing
