/*
 * Writes real films into a temporary folder and reads them back with a probe to see what they
 * hold. A test fills in a FilmPlan, opens a FilmWriter, adds notes and numbered frames, and calls
 * finish, after which the file can be probed. The drawn pictures differ from frame to frame, and
 * noise serves where the output has to be large. Other tests cover skipped indices, a held
 * encoder, an abandoned writer and failures, where the folder must end up empty.
 */
#include "media/film_writer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <atomic>
#include <future>
#include <utility>
#include <vector>

#include "support/film_probe.h"
#include "support/full_disk.h"

namespace media {
namespace {

using swarm::testing::FilmProbe;
using swarm::testing::probeFilm;

constexpr QSize Small(320, 240);
constexpr int Fps = 10;
// A word holds a MIDI message with its status in the lowest byte and the data bytes above it. In
// 0x00644590, 0x90 is a note-on for channel 0 and 0x45 is key 69.
constexpr std::uint32_t MusicBox = 0x00640AC0;    // program change 10, channel 0
constexpr std::uint32_t NoteOn69 = 0x00644590;    // velocity 100
constexpr std::uint32_t NoteOn57 = 0x00643990;

struct Note {
  std::int64_t microseconds;
  std::uint32_t word;
};

// Black with a coloured bar that moves from frame to frame, like an agent.
QImage picture(int n, QSize size = Small) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::black);
  const QRgb colours[] = {qRgb(255, 40, 40), qRgb(40, 255, 40), qRgb(60, 60, 255)};
  // The bar is 12 rows high and 40 pixels wide, and it starts 8 pixels further right in each
  // picture. The modulo carries it round the edge: at the small size picture 39 fills columns 312
  // to 319 and then 0 to 31.
  for (int y = size.height() / 4; y < size.height() / 4 + 12; ++y)
    for (int x = 0; x < 40; ++x) image.setPixel((x + n * 8) % size.width(), y, colours[n % 3]);
  return image;
}

// Pictures that no encoder can make small.
QImage noise(int n) {
  QImage image(Small, QImage::Format_RGB32);
  // Seeding with the frame number gives the same pixels on each run. The top byte is set to FF
  // below because Format_RGB32 expects it so.
  QRandomGenerator random(static_cast<quint32>(n));
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, random.generate() | 0xFF000000);
  return image;
}

class FilmWriterTest : public ::testing::Test {
 protected:
  // Sets only the path, size and rate; the rest keeps the plan's defaults unless a test changes
  // it. QDir::filePath returns an absolute name unchanged, which lets a failure case point outside
  // the folder.
  FilmPlan specFor(const QString& name) const {
    FilmPlan plan;
    plan.path = QDir(folder_.path()).filePath(name);
    plan.width = Small.width();
    plan.height = Small.height();
    plan.fps = Fps;
    return plan;
  }

  // ASSERT macros work only in functions returning void, so a refusal is recorded with ADD_FAILURE
  // and a null pointer goes back. Callers have to check for it.
  static std::unique_ptr<FilmWriter> open(const FilmPlan& plan) {
    auto opened = FilmWriter::open(plan);
    if (const auto* problem = std::get_if<QString>(&opened)) {
      ADD_FAILURE() << problem->toStdString();
      return nullptr;
    }
    // std::get gives a reference into the variant, and a unique_ptr cannot be copied, so it has to
    // be moved out.
    return std::move(std::get<std::unique_ptr<FilmWriter>>(opened));
  }

  // Frames 0 .. frames - 1 and the notes, finished and read back.
  static FilmProbe write(const FilmPlan& plan, int frames, const std::vector<Note>& notes = {}) {
    const auto writer = open(plan);
    if (!writer) return {};
    for (const Note& note : notes) writer->addNote(note.microseconds, note.word);
    for (int i = 0; i < frames; ++i) EXPECT_TRUE(writer->addFrame(picture(i), i));
    if (const auto problem = writer->finish()) ADD_FAILURE() << problem->toStdString();
    return probeFilm(plan.path.toStdString());
  }

  // Every file in the folder, hidden ones too.
  QStringList filesInFolder() const {
    // Without the Hidden flag entryList would pass over a temporary file whose name starts with a
    // dot.
    return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
  }

  // Each test gets a fixture and so an empty folder of its own, which is why the tests can compare
  // its whole contents.
  QTemporaryDir folder_;
};

struct StreamsOf {
  const char* name;
  bool withAudio;
  std::vector<std::string> kinds;
  const char* videoCodec;
  const char* audioCodec;
};

void PrintTo(const StreamsOf& c, std::ostream* os) { *os << c.name; }

// The parameter comes in through WithParamInterface because FilmWriterTest already derives from
// Test; TestWithParam would bring in a second Test base.
class FilmFormatsTest : public FilmWriterTest, public ::testing::WithParamInterface<StreamsOf> {};

TEST_P(FilmFormatsTest, FilmHoldsTheFramesAndStreamsOfItsFormat) {
  const StreamsOf& expected = GetParam();
  FilmPlan plan = specFor(QString::fromUtf8(expected.name));
  plan.withAudio = expected.withAudio;
  const auto writer = open(plan);
  ASSERT_TRUE(writer);
  writer->addNote(0, MusicBox);
  writer->addNote(100'000, NoteOn69);
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(writer->addFrame(picture(i), i));
  ASSERT_EQ(writer->finish(), std::nullopt);
  EXPECT_EQ(writer->finish(), std::nullopt) << "a second finish changes nothing";
  EXPECT_EQ(writer->framesWritten(), 6);
  EXPECT_EQ(filesInFolder(), QStringList{expected.name}) << "no temporary file is left beside it";

  const FilmProbe film = probeFilm(plan.path.toStdString());
  // Stops here on a film that could not be read, as the other fields would then tell nothing.
  ASSERT_EQ(film.problem, "");
  EXPECT_EQ(film.streamKinds, expected.kinds);
  EXPECT_EQ(film.videoCodec, expected.videoCodec);
  EXPECT_EQ(film.audioCodec, expected.audioCodec);
  EXPECT_EQ(film.width, Small.width());
  EXPECT_EQ(film.height, Small.height());
  EXPECT_EQ(film.pixelFormat, "yuv420p");
  EXPECT_EQ(film.matrix, "bt709");
  EXPECT_EQ(film.range, "tv");
  EXPECT_DOUBLE_EQ(film.frameRate, Fps);
  ASSERT_EQ(film.frames.size(), 6u);
  for (const auto& frame : film.frames) EXPECT_TRUE(frame.nonBlack());
  // Six frames at 10 a second last 0.6 s. The sound comes in whole packets that need not end with
  // the last picture: an AAC packet of 1024 samples lasts about 21 ms at 48000 Hz, which the
  // margin covers.
  EXPECT_NEAR(film.durationSeconds, 0.6, 0.03);
  if (expected.withAudio) {
    EXPECT_EQ(film.sampleRate, 48000);
    EXPECT_EQ(film.channels, 2);
  }
  // Only MP4 is asked for this: with its index in front, a player can start before it has the
  // whole file.
  if (plan.path.endsWith(".mp4")) {
    EXPECT_TRUE(film.indexBeforeMediaData) << "faststart";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, FilmFormatsTest,
    ::testing::Values(StreamsOf{"film.mp4", true, {"video", "audio"}, "h264", "aac"},
                      StreamsOf{"film.mkv", true, {"video", "audio"}, "h264", "aac"},
                      StreamsOf{"film.webm", true, {"video", "audio"}, "vp9", "opus"},
                      StreamsOf{"silent.mp4", false, {"video"}, "h264", ""}),
    [](const auto& info) { return QString(info.param.name).replace('.', '_').toStdString(); });

TEST_F(FilmWriterTest, H264CarriesTheBt709ColourTags) {
  const FilmProbe film = write(specFor("film.mkv"), 2);
  EXPECT_EQ(film.colourPrimaries, "bt709");
  EXPECT_EQ(film.transfer, "bt709");
  EXPECT_EQ(film.matrix, "bt709");
  EXPECT_EQ(film.range, "tv");
}

class FilmDeterminismTest : public FilmWriterTest, public ::testing::WithParamInterface<const char*> {};

// Writes the same film twice and then once more with only the second note changed. The third film
// shows that the audio digest reacts to a different note, so the equality of the first two means
// something, and that notes leave the pictures alone.
TEST_P(FilmDeterminismTest, SameFramesAndNotesGiveTheSameFilm) {
  const std::vector<Note> notes = {{0, MusicBox}, {200'000, NoteOn69}};
  const FilmProbe first = write(specFor(QStringLiteral("a%1").arg(GetParam())), 8, notes);
  const FilmProbe second = write(specFor(QStringLiteral("b%1").arg(GetParam())), 8, notes);
  const FilmProbe otherNote =
      write(specFor(QStringLiteral("c%1").arg(GetParam())), 8, {{0, MusicBox}, {200'000, NoteOn57}});
  ASSERT_EQ(first.frames.size(), 8u);
  EXPECT_EQ(first.framesDigest, second.framesDigest);
  EXPECT_EQ(first.audioDigest, second.audioDigest);
  EXPECT_EQ(first.framesDigest, otherNote.framesDigest);
  EXPECT_NE(first.audioDigest, otherNote.audioDigest);
}

// GoogleTest allows only letters, digits and underscores in such names, so adding 1 skips the dot
// of the extension.
INSTANTIATE_TEST_SUITE_P(Formats, FilmDeterminismTest, ::testing::Values(".mp4", ".mkv", ".webm"),
                         [](const auto& info) { return std::string(info.param + 1); });

TEST_F(FilmWriterTest, NoteSoundsFromItsTimeOn) {
  // Ten frames make one second. The program change at 0 makes no sound itself. The silent stretch
  // ends at 0.49 rather than 0.5 because lossy coding can spread a little sound ahead of a note.
  const FilmProbe film = write(specFor("note.mp4"), Fps, {{0, MusicBox}, {500'000, NoteOn69}});
  ASSERT_EQ(film.problem, "");
  EXPECT_LT(film.audioPeak(0, 0.49), 1e-3f) << "silent before the note";
  EXPECT_GT(film.audioPeak(0.5, 1.0), 1e-2f) << "the note after its time";
}

TEST_F(FilmWriterTest, WithoutSoundFontTheSoundIsThereAndSilent) {
  FilmPlan plan = specFor("nofont.mp4");
  plan.soundFonts = {folder_.filePath("missing.sf2").toStdString()};
  const FilmProbe film = write(plan, Fps, {{0, MusicBox}, {100'000, NoteOn69}});
  ASSERT_EQ(film.streamKinds, (std::vector<std::string>{"video", "audio"}));
  // Makes sure there are samples to measure, so that the low peak below speaks of silence and not
  // of an empty track.
  EXPECT_GT(film.samples.size(), 0u);
  EXPECT_LT(film.audioPeak(0, 1), 1e-4f);
}

TEST_F(FilmWriterTest, SkippedIndicesRepeatTheFrameBeforeAndBlackLeadsIn) {
  const FilmPlan plan = specFor("gaps.mp4");
  const auto writer = open(plan);
  ASSERT_TRUE(writer);
  // The first frame comes at index 2, so 0 and 1 are filled with black. The next at 5 makes 3 and
  // 4 repeat frame 2, which gives six frames in all. Index 4 is then already past, so that picture
  // is refused and counted as dropped.
  EXPECT_TRUE(writer->addFrame(picture(0), 2));
  EXPECT_TRUE(writer->addFrame(picture(1), 5));
  EXPECT_FALSE(writer->addFrame(picture(2), 4)) << "an index that goes back";
  ASSERT_EQ(writer->finish(), std::nullopt);
  EXPECT_EQ(writer->framesWritten(), 6);
  EXPECT_EQ(writer->droppedFrames(), 1);

  const FilmProbe film = probeFilm(plan.path.toStdString());
  ASSERT_EQ(film.frames.size(), 6u);
  std::vector<bool> nonBlack;
  for (const auto& frame : film.frames) nonBlack.push_back(frame.nonBlack());
  EXPECT_EQ(nonBlack, (std::vector<bool>{false, false, true, true, true, true}));
  EXPECT_NEAR(film.durationSeconds, 0.6, 0.03);
}

TEST_F(FilmWriterTest, FrameOfAnotherSizeIsScaledToTheFilms) {
  const FilmPlan plan = specFor("scaled.mp4");
  const auto writer = open(plan);
  ASSERT_TRUE(writer);
  EXPECT_TRUE(writer->addFrame(picture(0, Small * 2), 0));
  ASSERT_EQ(writer->finish(), std::nullopt);
  const FilmProbe film = probeFilm(plan.path.toStdString());
  EXPECT_EQ(film.width, Small.width());
  ASSERT_EQ(film.frames.size(), 1u);
  EXPECT_TRUE(film.frames[0].nonBlack());
}

TEST_F(FilmWriterTest, LiveRecordingDropsFramesWhileTheEncoderIsHeld) {
  FilmPlan plan = specFor("live.mp4");
  plan.whenBehind = FilmPlan::WhenBehind::DropFrame;
  plan.queueFrames = 1;
  std::promise<void> entered, release;
  std::shared_future<void> released = release.get_future().share();
  // The hook runs before each frame, but a promise can be set only once. The exchange lets just
  // the first call signal and wait.
  std::atomic<bool> first = true;
  plan.beforeEachFrame = [&] {
    if (!first.exchange(false)) return;
    entered.set_value();
    released.wait();
  };
  const auto writer = open(plan);
  ASSERT_TRUE(writer);
  ASSERT_TRUE(writer->addFrame(picture(0), 0));
  // Without this wait frame 0 might still fill the queue's single place, and frame 1 would be
  // refused instead of frame 2.
  entered.get_future().wait();  // the encoder holds frame 0
  EXPECT_TRUE(writer->addFrame(picture(1), 1)) << "waits in the queue";
  EXPECT_FALSE(writer->addFrame(picture(2), 2)) << "the queue is full";
  EXPECT_EQ(writer->droppedFrames(), 1);
  // Has to come before finish, which would otherwise wait for an encoder that is still held.
  release.set_value();
  ASSERT_EQ(writer->finish(), std::nullopt);
  EXPECT_EQ(writer->framesWritten(), 2);
}

TEST_F(FilmWriterTest, WriterNotFinishedLeavesNothing) {
  const FilmPlan plan = specFor("abandoned.webm");
  {
    // The inner block destroys the writer without a finish, so its clean-up is over before the
    // folder is listed.
    const auto writer = open(plan);
    ASSERT_TRUE(writer);
    for (int i = 0; i < 3; ++i) writer->addFrame(picture(i), i);
  }
  EXPECT_EQ(filesInFolder(), QStringList());
}

struct Failure {
  const char* name;
  QString path;  // in the test's folder unless absolute
  int frames;
  rlim_t diskBytes;  // 0: the disk takes everything
  QString reason;    // a part of it
};

void PrintTo(const Failure& c, std::ostream* os) { *os << c.name; }

class FilmFailureTest : public FilmWriterTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(FilmFailureTest, FailedFilmLeavesNothingAndSaysWhy) {
  const Failure& failure = GetParam();
  FilmPlan plan = specFor(failure.path);
  std::optional<swarm::testing::FullDisk> fullDisk;
  // The limit is in place before the film is opened, so it covers the first bytes written too.
  if (failure.diskBytes) fullDisk.emplace(failure.diskBytes);
  auto opened = FilmWriter::open(plan);
  QString reason;
  if (const auto* problem = std::get_if<QString>(&opened)) {
    reason = *problem;
  } else {
    // The variant keeps the writer alive to the end of the test. The folder must therefore be
    // clean once finish has failed, without help from the destructor.
    FilmWriter& writer = *std::get<std::unique_ptr<FilmWriter>>(opened);
    // The results of addFrame are ignored, since frames may be refused once the disk is full; the
    // reason is taken from finish.
    for (int i = 0; i < failure.frames; ++i) writer.addFrame(noise(i), i);
    reason = writer.finish().value_or(QString());
    EXPECT_EQ(writer.finish().value_or(QString()), reason) << "a second finish says the same";
  }
  // Lifts the limit so that the checks run on a normal disk.
  fullDisk.reset();
  EXPECT_TRUE(reason.contains(failure.reason)) << reason.toStdString();
  EXPECT_FALSE(reason.contains('\n'));
  EXPECT_FALSE(QFile::exists(plan.path));
  EXPECT_EQ(filesInFolder(), QStringList());
}

// Nothing can be created in /proc even by root, so that case holds whoever runs the tests.
// NoFrames opens well and fails only in finish.
INSTANTIATE_TEST_SUITE_P(
    Failures, FilmFailureTest,
    ::testing::Values(Failure{"UnknownExtension", "film.avi", 0, 0, ".mp4, .mkv or .webm"},
                      Failure{"FolderMissing", "missing/film.mp4", 0, 0, "does not exist"},
                      Failure{"FolderUnwritable", "/proc/film.mp4", 0, 0, "cannot be written to"},
                      Failure{"DiskFullMidWrite", "full.mp4", 20, 64 * 1024, "the disk is full"},
                      Failure{"DiskFullWebm", "full.webm", 20, 64 * 1024, "the disk is full"},
                      Failure{"NoFrames", "empty.mkv", 0, 0, "no frames"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace media
