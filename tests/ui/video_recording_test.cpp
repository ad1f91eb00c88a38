// "Record Video" on the real window: the recording's clock is the test's, each frame is put on
// the screen by hand, and the film is decoded back.

#include "ui/keep/video_recording.h"

#include <gmock/gmock.h>

#include <QAction>
#include <QDir>
#include <QFile>

#include "sim/step.h"
#include "support/film_probe.h"
#include "ui/canvas_widget.h"
#include "ui/kept_files_fixture.h"
#include "ui/keep/kept_files.h"

namespace ui_testing {
namespace {

using swarm::testing::probeFilm;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

constexpr std::int64_t FrameMicroseconds = 1'000'000 / VideoRecording::FramesPerSecond;
constexpr std::uint32_t NoteOnMiddleC = 0x00643C90;
constexpr std::uint32_t Piano = 0x000000C0;

class VideoRecordingTest : public KeptFilesTest {
 protected:
  void SetUp() override {
    KeptFilesTest::SetUp();
    video().setClock([this] { return nowUs_; });
    video().setFolder([this] { return videosFolder(); });
    video().setWhenBehind(media::FilmPlan::WhenBehind::Wait);
  }

  static VideoRecording& video() { return Form1->keptFiles().video(); }
  QString videosFolder() const { return inHome("Videos"); }

  // One step of the swarm, shown `frames` display frames later.
  void stepAndShow(int frames = 1) {
    nowUs_ += frames * FrameMicroseconds;
    swarm::stepCommand();
    Form1->PaintBox1->showDrawingNow();
  }

  std::int64_t nowUs_ = 5'000'000;  // the clock need not start at zero
};

TEST_F(VideoRecordingTest, KeepsEveryShownFrameAndTheNotesInAFilmOfTheVideosFolder) {
  Form1->RecordVideo1->trigger();
  ASSERT_TRUE(video().isRecording());
  EXPECT_TRUE(Form1->RecordVideo1->isChecked());
  for (int frame = 1; frame <= 20; ++frame) stepAndShow();
  Form1->midiOut().shortMessage(Piano);
  Form1->midiOut().shortMessage(NoteOnMiddleC);  // at a third of a second
  stepAndShow(2);  // a frame the display did not show is the one before, again
  for (int frame = 23; frame <= 29; ++frame) stepAndShow();
  Form1->RecordVideo1->trigger();
  video().waitUntilWritten();

  EXPECT_FALSE(Form1->RecordVideo1->isChecked());
  EXPECT_THAT(told, ::testing::IsEmpty());
  const QString file = video().lastFile();
  EXPECT_THAT(QDir(videosFolder()).entryList(QDir::Files | QDir::Hidden),
              ElementsAre(QFileInfo(file).fileName()));
  EXPECT_THAT(QFileInfo(file).fileName().toStdString(),
              MatchesRegex("vantrell-[0-9]{8}-[0-9]{6}\\.mp4"));

  const auto film = probeFilm(file.toStdString());
  ASSERT_EQ(film.problem, "");
  EXPECT_EQ(film.videoCodec, "h264");
  EXPECT_EQ(film.audioCodec, "aac");
  EXPECT_EQ(film.frameRate, 60.0);
  EXPECT_EQ(film.width, Form1->PaintBox1->image().width() & ~1);
  EXPECT_EQ(film.height, Form1->PaintBox1->image().height() & ~1);
  // Slots 0 to 29, the one the display skipped filled by the frame before it.
  ASSERT_EQ(film.frames.size(), 30u);
  EXPECT_TRUE(film.frames.back().nonBlack());
  EXPECT_LT(film.audioPeak(0.0, 0.3), 0.001f) << "silence before the note";
  EXPECT_GT(film.audioPeak(0.36, 0.5), 0.01f) << "the note after a third of a second";
}

TEST_F(VideoRecordingTest, ClosingTheWindowFinishesTheFilm) {
  Form1->RecordVideo1->trigger();
  for (int frame = 1; frame <= 5; ++frame) stepAndShow();
  Form1->close();
  video().waitUntilWritten();
  const auto film = probeFilm(video().lastFile().toStdString());
  ASSERT_EQ(film.problem, "");
  EXPECT_EQ(film.frames.size(), 6u);
}

TEST_F(VideoRecordingTest, AFolderThatCannotBeMadeIsToldAndTheWindowGoesOn) {
  QFile blocker(videosFolder());  // a file where the folder should be
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  Form1->RecordVideo1->trigger();
  EXPECT_FALSE(video().isRecording());
  EXPECT_FALSE(Form1->RecordVideo1->isChecked());
  ASSERT_EQ(told.size(), 1);
  EXPECT_THAT(told[0].toStdString(), HasSubstr("The video could not be recorded"));
  stepAndShow();  // the window goes on
}

}  // namespace
}  // namespace ui_testing
