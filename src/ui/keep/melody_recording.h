#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QWidget;

namespace swarm {
class MidiFileWriter;
class MidiTap;
}  // namespace swarm

// "Record Melody": from the moment its menu item is checked until it is unchecked or the window
// closes, every message the voices send is kept, with its time, and then written as a MIDI file
// named after the moment the recording began in the user's Music folder.
//
// The recording stays in memory until it ends (an hour is a few hundred kilobytes) and is then
// written in one go to a fresh name, through a temporary file that replaces nothing until it is
// complete. A disk error therefore cannot damage an earlier file, and the melody is not lost
// with it: the user is told what went wrong and may try again once the disk has room.
class MelodyRecording {
 public:
  // Milliseconds that never go back; a test sets its own to keep time in its hands.
  using Clock = std::function<std::int64_t()>;
  using Folder = std::function<QString()>;
  // Shown when the file could not be written: true tries again, false gives the melody up.
  using RetryQuestion = std::function<bool(const QString& problem)>;

  // Listens to `tap` while recording. The checkable menu item, with its key, answers in
  // `window`, also while the menu is closed.
  MelodyRecording(swarm::MidiTap& tap, QWidget& window);
  ~MelodyRecording();  // a recording still under way is dropped: the window's close ends it

  QAction* action() const { return action_; }
  bool isRecording() const { return writer_ != nullptr; }

  void start();
  // Ends the recording and writes its file; nothing happens when none is under way.
  void stop();

  void setClock(Clock clock) { clock_ = std::move(clock); }
  void setFolder(Folder folder) { folder_ = std::move(folder); }
  void setRetryQuestion(RetryQuestion ask) { askRetry_ = std::move(ask); }

  // The file the last recording went into; empty until one has been written.
  QString lastFile() const { return lastFile_; }

 private:
  void keep(const std::vector<std::uint8_t>& file);
  std::optional<QString> write(const std::vector<std::uint8_t>& file, QString& problem) const;
  bool askRetry(const QString& problem) const;

  swarm::MidiTap& tap_;
  QWidget& window_;
  QAction* action_;
  QElapsedTimer sinceStart_;
  Clock clock_;
  Folder folder_;
  RetryQuestion askRetry_;
  std::unique_ptr<swarm::MidiFileWriter> writer_;
  QDateTime startedAt_;
  QString lastFile_;
};
