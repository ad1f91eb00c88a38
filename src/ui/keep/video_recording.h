#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

class QAction;
class QImage;
class QWidget;

#include "media/film_plan.h"

namespace media {
class FilmWriter;
}
namespace swarm {
class MidiTap;
}

// "Record Video": from the moment its menu item is checked until it is unchecked or the window
// closes, every frame the window shows of the canvas is kept with its time, and so is every
// message the voices send; the film is written to the user's Videos folder at a constant 60
// frames a second, its sound synthesised from the kept notes.
//
// The window never waits for the encoder: frames go to it through a short queue, and a frame
// that finds the queue full is dropped (the passing line says how many). Finishing the file
// (the last frames, the trailer) runs on a thread of its own, and its result comes back to the
// window thread.
class VideoRecording : public QObject {
 public:
  static constexpr int FramesPerSecond = 60;

  // Microseconds that never go back; a test sets its own to keep time in its hands.
  using Clock = std::function<std::int64_t()>;
  using Folder = std::function<QString()>;
  // The frame the window shows at this moment.
  using Frame = std::function<QImage()>;

  VideoRecording(swarm::MidiTap& tap, QWidget& window, Frame frame);
  ~VideoRecording() override;  // a recording under way is finished before the window goes

  QAction* action() const { return action_; }
  bool isRecording() const { return film_ != nullptr; }

  void start();
  // Ends the recording; its file is finished beside the window.
  void stop();
  // The window has put a new frame on the screen.
  void frameShown();
  // Waits until the last recording's file is finished and its result told.
  void waitUntilWritten();

  void setClock(Clock clock) { clock_ = std::move(clock); }
  void setFolder(Folder folder) { folder_ = std::move(folder); }
  // Waiting for the encoder instead of dropping frames keeps a test's film whole however slow
  // the machine.
  void setWhenBehind(media::FilmPlan::WhenBehind whenBehind) { whenBehind_ = whenBehind; }
  // Told on the window thread: the line to show once a film is written, or why it was not.
  std::function<void(const QString& line)> onWritten;
  std::function<void(const QString& problem)> onProblem;

  QString lastFile() const { return lastFile_; }
  // Frames the last recording dropped because the encoder was behind.
  std::int64_t lastDropped() const { return lastDropped_; }

 private:
  std::int64_t slotNow() const;
  void keepFrame(std::int64_t slot);
  void tell(const QString& path, std::int64_t dropped, const std::optional<QString>& problem);
  void joinFinisher();

  swarm::MidiTap& tap_;
  QWidget& window_;
  Frame frame_;
  QAction* action_;
  Clock clock_;
  Folder folder_;
  media::FilmPlan::WhenBehind whenBehind_ = media::FilmPlan::WhenBehind::DropFrame;
  std::unique_ptr<media::FilmWriter> film_;
  std::int64_t startedAt_ = 0;  // on the clock
  std::int64_t lastSlot_ = -1;
  QString path_;
  QString lastFile_;
  std::int64_t lastDropped_ = 0;
  std::thread finisher_;
};
