#include "media/film_writer.h"

extern "C" {
#include <libavutil/log.h>
}

#include <sys/resource.h>

#include <cstring>

#include "media/film_encoding.h"
#include "media/film_failure.h"

namespace media {
namespace {

constexpr int MaxFps = 240;
constexpr int LiveNiceness = 10;

std::optional<QString> problemWith(const FilmPlan& plan) {
  if (!filmFormatFor(plan.path))
    return QStringLiteral("a film's name must end in %1").arg(knownFilmExtensions());
  if (plan.width <= 0 || plan.height <= 0 || plan.width % 2 || plan.height % 2)
    return QStringLiteral("a film's width and height must be even and above zero, not %1 x %2")
        .arg(plan.width)
        .arg(plan.height);
  if (plan.fps < 1 || plan.fps > MaxFps)
    return QStringLiteral("a film's frame rate must be from 1 to %1, not %2").arg(MaxFps).arg(plan.fps);
  if (plan.queueFrames < 1) return QStringLiteral("a film needs room for at least one frame");
  return std::nullopt;
}

// Out of memory, say, as well as the module's own failures.
QString reasonFor(const std::exception& failure) {
  if (const auto* film = dynamic_cast<const FilmFailure*>(&failure)) return film->reason();
  return QString::fromLocal8Bit(failure.what());
}

}  // namespace

std::variant<std::unique_ptr<FilmWriter>, QString> FilmWriter::open(const FilmPlan& plan) {
  // The libraries would otherwise write their statistics and complaints to the terminal; the
  // writer reports a failure itself.
  av_log_set_level(AV_LOG_QUIET);
  if (const auto problem = problemWith(plan)) return *problem;
  if (!plan.live) return openHere(plan);
  // A live film's threads (the writer's and those libavcodec starts when the encoder opens)
  // take the processor only where the swarm and the display leave it: they are made by a
  // thread of lower priority, and a thread is born with its maker's.
  std::variant<std::unique_ptr<FilmWriter>, QString> opened;
  std::thread opener([&] {
    setpriority(PRIO_PROCESS, 0, LiveNiceness);  // this thread alone, on Linux
    opened = openHere(plan);
  });
  opener.join();
  return opened;
}

std::variant<std::unique_ptr<FilmWriter>, QString> FilmWriter::openHere(const FilmPlan& plan) {
  try {
    auto encoding = std::make_unique<FilmEncoding>(plan, *filmFormatFor(plan.path));
    return std::unique_ptr<FilmWriter>(new FilmWriter(plan, std::move(encoding)));
  } catch (const std::exception& failure) {
    return reasonFor(failure);
  }
}

FilmWriter::FilmWriter(const FilmPlan& plan, std::unique_ptr<FilmEncoding> encoding)
    : plan_(plan), encoding_(std::move(encoding)), queue_(plan.queueFrames) {
  encoder_ = std::thread([this] { encodeQueuedFrames(); });
}

FilmWriter::~FilmWriter() {
  queue_.abandon();
  if (encoder_.joinable()) encoder_.join();
  // encoding_ goes last, with the temporary file of a film not kept.
}

bool FilmWriter::addFrame(const QImage& frame, std::int64_t index) {
  const bool wait = plan_.whenBehind == FilmPlan::WhenBehind::Wait;
  const bool taken = !frame.isNull() && index > lastIndex_ && (wait || !queue_.full()) &&
                     queue_.push({copyOf(frame), index}, wait);
  if (!taken) {
    ++dropped_;
    return false;
  }
  lastIndex_ = index;
  return true;
}

// Into a spare picture where one fits, so that the writer's copy needs no fresh memory and
// the caller's image stays its own.
QImage FilmWriter::copyOf(const QImage& frame) {
  if (frame.format() != QImage::Format_RGB32) return frame.convertToFormat(QImage::Format_RGB32);
  QImage copy = queue_.spare();
  if (copy.size() != frame.size()) copy = QImage(frame.size(), QImage::Format_RGB32);
  const auto rowBytes = static_cast<std::size_t>(frame.width()) * 4;
  for (int y = 0; y < frame.height(); ++y) std::memcpy(copy.scanLine(y), frame.constScanLine(y), rowBytes);
  return copy;
}

void FilmWriter::addNote(std::int64_t microseconds, std::uint32_t word) {
  encoding_->addNote(microseconds, word);
}

std::optional<QString> FilmWriter::finish() {
  if (finished_) return *finished_;
  queue_.close();
  encoder_.join();
  try {
    if (!failure() && written_ == 0) failWith(QStringLiteral("the film has no frames"));
    if (!failure()) encoding_->finish();
  } catch (const std::exception& failure) {
    failWith(reasonFor(failure));
  }
  if (failure()) encoding_->discard();
  finished_ = failure();
  return *finished_;
}

void FilmWriter::encodeQueuedFrames() {
  while (std::optional<QueuedFrame> frame = queue_.take()) {
    if (plan_.beforeEachFrame) plan_.beforeEachFrame();
    try {
      encoding_->addFrame(frame->image, frame->index);
      written_ = encoding_->framesWritten();
      queue_.giveBack(std::move(frame->image));
    } catch (const std::exception& failure) {
      failWith(reasonFor(failure));
      queue_.abandon();
    }
  }
}

void FilmWriter::failWith(const QString& reason) {
  std::lock_guard lock(failureMutex_);
  if (!failure_) failure_ = reason;
}

std::optional<QString> FilmWriter::failure() {
  std::lock_guard lock(failureMutex_);
  return failure_;
}

}  // namespace media
