#include "ui/keep/kept_files.h"

#include <QAction>
#include <QDir>
#include <QKeySequence>
#include <QMenu>
#include <QScopedValueRollback>
#include <QWidget>

#include "ui/canvas_widget.h"
#include "ui/film/film_frame.h"
#include "ui/keep/melody_recording.h"
#include "ui/keep/picture_writer.h"
#include "settings/settings_file.h"
#include "settings/settings_model.h"
#include "settings/start_settings.h"
#include "ui/keep/video_recording.h"
#include "ui/panel/panel_layout.h"
#include "ui/panel/panel_settings.h"

KeptFiles::KeptFiles(Window window, QMenu& menu)
    : window_(std::move(window)), pictureWriter_(std::make_unique<PictureWriter>()) {
  pictureWriter_->onDone = [this](const PictureResult& result) {
    if (result.problem.isEmpty())
      window_.tell("Picture saved: " + QDir::toNativeSeparators(result.path));
    else
      window_.access.tellProblem(&window_.widget, result.problem);
  };
  menu.addSeparator();
  savePicture_ = addItem(menu, "SavePicture1", "Save Picture", QKeySequence(Qt::CTRL | Qt::Key_S));
  saveSettings_ = addItem(menu, "SaveSettings1", "Save Settings…",
                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  loadSettings_ =
      addItem(menu, "LoadSettings1", "Load Settings…", QKeySequence(Qt::CTRL | Qt::Key_O));
  addRecordings(menu);
}

KeptFiles::~KeptFiles() = default;

QAction* KeptFiles::addItem(QMenu& menu, const char* name, const QString& caption,
                            const QKeySequence& key) {
  QAction* action = menu.addAction(caption);
  action->setObjectName(name);
  action->setShortcut(key);
  window_.widget.addAction(action);  // the key works with the menu closed
  return action;
}

// "Record Melody" and "Record Video" follow, each a checkable item that starts and ends its
// recording; a video is written beside the window, and its passing line comes when it is done.
void KeptFiles::addRecordings(QMenu& menu) {
  melody_ = std::make_unique<MelodyRecording>(window_.voices, window_.widget);
  menu.addAction(melody_->action());
  video_ = std::make_unique<VideoRecording>(
      window_.voices, window_.widget, [this] { return filmFrame(window_.surface, window_.panel); });
  video_->onWritten = window_.tell;
  video_->onProblem = [this](const QString& problem) {
    window_.access.tellProblem(&window_.widget, problem);
  };
  menu.addAction(video_->action());
  window_.surface.onFrameShown = [this] { video_->frameShown(); };
}

void KeptFiles::stopRecordings() {
  melody_->stop();
  video_->stop();
}

// Only the copy is made here, a few milliseconds; the encoding runs beside the swarm.
void KeptFiles::savePicture() {
  pictureWriter_->save(window_.surface.image().copy(), window_.access.picturesFolder(),
                       window_.access.now());
}

namespace {

// The dialogs open in the program's own folder, made at the first need.
QString settingsFolderMade(const UserFileAccess& access) {
  const QString folder = access.settingsFolder();
  QDir().mkpath(folder);
  return folder;
}

}  // namespace

void KeptFiles::saveSettings() {
  UserFileAccess& access = window_.access;
  const QString path = access.chooseSettingsToSave(&window_.widget, settingsFolderMade(access));
  if (path.isEmpty()) return;
  if (const auto problem = writeSettingsFile(path, {settings::model().values()}))
    access.tellProblem(&window_.widget, *problem);
  else
    window_.tell("Settings saved: " + QDir::toNativeSeparators(path));
}

// A load under way (its dialog, or its handlers, let other events run) is not interrupted by
// another.
void KeptFiles::loadSettings() {
  if (loadingSettings_) return;
  const QScopedValueRollback loading(loadingSettings_, true);
  UserFileAccess& access = window_.access;
  const QString path = access.chooseSettingsToLoad(&window_.widget, settingsFolderMade(access));
  if (path.isEmpty()) return;
  if (const auto problem = loadSettingsFile(path)) access.tellProblem(&window_.widget, *problem);
}

std::optional<QString> KeptFiles::loadSettingsFile(const QString& path) {
  const auto read = readSettingsFile(path, rowLimits());
  if (const QString* problem = std::get_if<QString>(&read)) return *problem;
  giveSettingsToPanel(std::get<PanelSettings>(read));
  return std::nullopt;
}

void KeptFiles::giveSettingsToPanel(const PanelSettings& saved) {
  const QScopedValueRollback loading(loadingSettings_, true);
  settings::applySavedValues(settings::model(), saved.values);
  const int timersItem = settings::savedTimersItem(saved.values);
  window_.startFromEventLoop(
      [this, timersItem] { window_.panel.RadioGroupTimers->setItemIndex(timersItem); });
}
