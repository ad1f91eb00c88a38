/*
 * Checking the menu item creates a writer and a tap listener that feeds it timed messages;
 * unchecking takes the listener away, turns the writer's content into bytes and tries to store
 * them until that succeeds or the user gives up. The presence of the writer is what marks a
 * recording as under way.
 */
#include "ui/keep/melody_recording.h"

#include <QAction>
#include <QDir>
#include <QMessageBox>
#include <QWidget>

#include "desktop/user_files.h"
#include "desktop/whole_file.h"
#include "sound/midi_file_writer.h"
#include "sound/midi_tap.h"

MelodyRecording::MelodyRecording(swarm::MidiTap& tap, QWidget& window)
    : tap_(tap), window_(window), action_(new QAction("Record Melody", &window)) {
  // Readings count from construction, not from the recording's start, so the writer is given the
  // starting reading too: 5000 at the start and 5200 at a message lie 200 ms apart.
  sinceStart_.start();
  clock_ = [this] { return sinceStart_.elapsed(); };
  folder_ = desktop::musicFolder;

  action_->setObjectName("RecordMelody1");
  action_->setCheckable(true);
  action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  window.addAction(action_);
  // A direct call of start or stop also changes the check mark and so comes back through here; the
  // test of writer_ at the top of each ends that second call.
  QObject::connect(action_, &QAction::toggled, action_,
                   [this](bool checked) { checked ? start() : stop(); });
}

MelodyRecording::~MelodyRecording() { tap_.setListener(this, {}); }

void MelodyRecording::start() {
  if (writer_) return;
  startedAt_ = QDateTime::currentDateTime();
  writer_ = std::make_unique<swarm::MidiFileWriter>(clock_());
  tap_.setListener(this, [this](std::uint32_t word) { writer_->add(word, clock_()); });
  action_->setChecked(true);
}

void MelodyRecording::stop() {
  if (!writer_) return;
  // The listener uses writer_, so it must be gone before the writer is finished and reset.
  tap_.setListener(this, {});
  const std::vector<std::uint8_t> file = writer_->finish(clock_());
  writer_.reset();
  action_->setChecked(false);
  keep(file);
}

void MelodyRecording::keep(const std::vector<std::uint8_t>& file) {
  QString problem;
  while (true) {
    // Each retry goes through write from the beginning, so the folder is made and a free name is
    // looked for again.
    if (const auto path = write(file, problem)) {
      lastFile_ = *path;
      return;
    }
    if (!askRetry(problem)) return;
  }
}

std::optional<QString> MelodyRecording::write(const std::vector<std::uint8_t>& file,
                                              QString& problem) const {
  const QString folder = folder_();
  if (!QDir().mkpath(folder)) {
    problem = QString("The melody could not be saved: the folder \"%1\" cannot be made.")
                  .arg(QDir::toNativeSeparators(folder));
    return std::nullopt;
  }
  const QString path = desktop::freshTimestampedPath(folder, "mid", startedAt_);
  const QByteArray bytes(reinterpret_cast<const char*>(file.data()),
                         static_cast<qsizetype>(file.size()));
  const std::optional<QString> why = desktop::replaceFileWhole(path, bytes);
  if (!why) return path;
  problem = QString("The melody could not be saved as \"%1\": %2.")
                .arg(QDir::toNativeSeparators(path), *why);
  return std::nullopt;
}

bool MelodyRecording::askRetry(const QString& problem) const {
  if (askRetry_) return askRetry_(problem);
  const QString advice = "\n\nThe melody is kept until you choose: Retry once there is room "
                         "on the disk, or Discard to give it up.";
  return QMessageBox::warning(&window_, "Record Melody", problem + advice,
                              QMessageBox::Retry | QMessageBox::Discard,
                              QMessageBox::Retry) == QMessageBox::Retry;
}
