/*
 * Records the canvas and the voices' messages into a film file. Once start() has opened a writer,
 * frameShown() hands it a frame whenever a new sixtieth of a second is reached, while the tap's
 * listener hands it notes timed from the same startedAt_. stop() moves the writer to a finishing
 * thread, which queues tell() back to this object's thread. A non-null film_ means a recording is
 * under way, and the menu item's check mark follows it; changing the mark calls start() or stop()
 * again, so both return at once when there is nothing to do.
 */
#include "ui/keep/video_recording.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <variant>

#include "desktop/user_files.h"
#include "media/film_writer.h"
#include "sound/midi_tap.h"

namespace {

// Films are stored at half resolution in colour, so their sides are even: a surface of an odd
// size loses its last column or row.
QImage evenSized(const QImage& image) {
  const int width = image.width() & ~1, height = image.height() & ~1;
  if (width == image.width() && height == image.height()) return image;
  return QImage(image.constBits(), width, height, image.bytesPerLine(), image.format());
}

// The timer starts at the first call, so only differences between two readings mean anything.
std::int64_t microsecondsSinceStart() {
  static QElapsedTimer sinceStart = [] {
    QElapsedTimer timer;
    timer.start();
    return timer;
  }();
  return sinceStart.nsecsElapsed() / 1000;
}

}  // namespace

VideoRecording::VideoRecording(swarm::MidiTap& tap, QWidget& window, Frame frame)
    : tap_(tap),
      window_(window),
      frame_(std::move(frame)),
      action_(new QAction("Record Video", &window)),
      clock_(microsecondsSinceStart),
      folder_(desktop::videosFolder) {
  action_->setObjectName("RecordVideo1");
  action_->setCheckable(true);
  action_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
  window.addAction(action_);
  QObject::connect(action_, &QAction::toggled, this,
                   [this](bool checked) { checked ? start() : stop(); });
}

VideoRecording::~VideoRecording() {
  stop();
  joinFinisher();
}

// Rounds to the nearest slot: 25,000 microseconds times 60, plus the half, is 2,000,000, so slot
// 2; 8,333 still gives slot 0.
std::int64_t VideoRecording::slotNow() const {
  const std::int64_t elapsed = clock_() - startedAt_;
  return (elapsed * FramesPerSecond + 500'000) / 1'000'000;
}

void VideoRecording::start() {
  if (film_) return;
  joinFinisher();  // the file of the recording before comes first
  const auto refuse = [this](const QString& problem) {
    action_->setChecked(false);
    if (onProblem) onProblem(problem);
  };
  const QString folder = folder_();
  if (!QDir().mkpath(folder))
    return refuse(QString("The video could not be recorded: the folder \"%1\" cannot be made.")
                      .arg(QDir::toNativeSeparators(folder)));
  const QImage first = evenSized(frame_());
  media::FilmPlan plan;
  plan.path = desktop::freshTimestampedPath(folder, "mp4", QDateTime::currentDateTime());
  plan.width = first.width();
  plan.height = first.height();
  plan.fps = FramesPerSecond;
  plan.whenBehind = whenBehind_;
  plan.live = true;
  auto opened = media::FilmWriter::open(plan);
  if (const auto* problem = std::get_if<QString>(&opened))
    return refuse("The video could not be recorded: " + *problem);
  film_ = std::move(std::get<std::unique_ptr<media::FilmWriter>>(opened));
  path_ = plan.path;
  // Set before the listener goes in, since the time of every note is counted from it.
  startedAt_ = clock_();
  lastSlot_ = -1;
  tap_.setListener(this, [this](std::uint32_t word) { film_->addNote(clock_() - startedAt_, word); });
  keepFrame(0);
  action_->setChecked(true);
}

void VideoRecording::frameShown() {
  if (!film_) return;
  const std::int64_t slot = slotNow();
  // At most one frame per slot: a screen faster than 60 a second has its extra frames skipped,
  // while one showing 30 gives slots 0, 2, 4.
  if (slot > lastSlot_) keepFrame(slot);
}

// A frame of another size than the film's (the window was resized) is fitted to it by the
// writer, on its own thread.
void VideoRecording::keepFrame(std::int64_t slot) {
  film_->addFrame(evenSized(frame_()), slot);
  lastSlot_ = slot;
}

void VideoRecording::stop() {
  if (!film_) return;
  // The listener writes through film_, so it is taken off before film_ is moved away.
  tap_.setListener(this, {});
  // The film lasts as long as the recording did, also when the picture stood still at the end.
  const std::int64_t last = slotNow();
  if (last > lastSlot_) keepFrame(last);
  // Taken first: unchecking the item calls this again.
  std::unique_ptr<media::FilmWriter> film = std::move(film_);
  action_->setChecked(false);
  // Assigning to a std::thread that is still joinable would end the program.
  joinFinisher();
  finisher_ = std::thread([this, film = std::move(film), path = path_]() mutable {
    const std::optional<QString> problem = film->finish();
    const std::int64_t dropped = film->droppedFrames();
    film.reset();
    // Queued, so that tell() and the callbacks it makes run on the window's thread and not on this
    // one.
    QMetaObject::invokeMethod(
        this, [=, this] { tell(path, dropped, problem); }, Qt::QueuedConnection);
  });
}

void VideoRecording::joinFinisher() {
  if (finisher_.joinable()) finisher_.join();
}

// Once the thread is joined its result is already posted, so delivering this object's events here
// tells it without waiting for the event loop.
void VideoRecording::waitUntilWritten() {
  joinFinisher();
  QCoreApplication::sendPostedEvents(this);
}

// After a failure, lastFile_ and lastDropped_ keep the values of the last film that was saved.
void VideoRecording::tell(const QString& path, std::int64_t dropped,
                          const std::optional<QString>& problem) {
  if (problem) {
    if (onProblem) onProblem("The video could not be saved: " + *problem);
    return;
  }
  lastFile_ = path;
  lastDropped_ = dropped;
  QString line = "Video saved: " + QDir::toNativeSeparators(path);
  if (dropped > 0) line += QString(" (%1 frames dropped)").arg(dropped);
  if (onWritten) onWritten(line);
}
