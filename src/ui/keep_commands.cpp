// Keeping what the user made: the picture on the surface, and the panel's settings saved to a
// file and loaded from one. The items follow the first ones in the context menu, after a
// separator; their keys work with the menu closed as well.

#include <QDir>
#include <QScopedValueRollback>

#include "ui/canvas_widget.h"
#include "ui/confirmation_overlay.h"
#include "ui/film/film_frame.h"
#include "ui/main_window.h"
#include "ui/keep/melody_recording.h"
#include "ui/panel/panel_settings.h"
#include "ui/keep/picture_writer.h"
#include "ui/keep/settings_file.h"
#include "ui/keep/video_recording.h"

void TForm1::addKeepCommands() {
  fileAccess = desktopFileAccess();
  confirmation_ = new ConfirmationOverlay(this);
  pictureWriter_ = new PictureWriter(this);
  pictureWriter_->onDone = [this](const PictureResult& result) {
    if (result.problem.isEmpty())
      confirmation_->showLine("Picture saved: " + QDir::toNativeSeparators(result.path));
    else
      fileAccess.tellProblem(this, result.problem);
  };

  const auto item = [this](const char* name, const QString& caption, QKeySequence key,
                           void (TForm1::*handler)()) {
    QAction* action = PopupMenu1->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, handler);
    addAction(action);  // the key works with the menu closed
    return action;
  };
  PopupMenu1->addSeparator();
  SavePicture1 = item("SavePicture1", "Save Picture", QKeySequence(Qt::CTRL | Qt::Key_S),
                      &TForm1::SavePicture1Click);
  SaveSettings1 = item("SaveSettings1", "Save Settings…",
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &TForm1::SaveSettings1Click);
  LoadSettings1 = item("LoadSettings1", "Load Settings…", QKeySequence(Qt::CTRL | Qt::Key_O),
                       &TForm1::LoadSettings1Click);
}

// "Record Melody" and "Record Video" follow, each a checkable item that starts and ends its
// recording; a video is written beside the window, and its passing line comes when it is done.
void TForm1::addRecordings() {
  melody_ = std::make_unique<MelodyRecording>(*midi_, *this);
  RecordMelody1 = melody_->action();
  PopupMenu1->addAction(RecordMelody1);
  video_ = std::make_unique<VideoRecording>(*midi_, *this,
                                            [this] { return filmFrame(*PaintBox1, *this); });
  video_->onWritten = [this](const QString& line) { confirmation_->showLine(line); };
  video_->onProblem = [this](const QString& problem) { fileAccess.tellProblem(this, problem); };
  RecordVideo1 = video_->action();
  PopupMenu1->addAction(RecordVideo1);
  PaintBox1->onFrameShown = [this] { video_->frameShown(); };
}

// Only the copy is made here, a few milliseconds; the encoding runs beside the swarm.
void TForm1::SavePicture1Click() {
  pictureWriter_->save(PaintBox1->image().copy(), fileAccess.picturesFolder(), fileAccess.now());
}

namespace {

// The dialogs open in the program's own folder, made at the first need.
QString settingsFolderMade(const UserFileAccess& access) {
  const QString folder = access.settingsFolder();
  QDir().mkpath(folder);
  return folder;
}

}  // namespace

void TForm1::SaveSettings1Click() {
  const QString path = fileAccess.chooseSettingsToSave(this, settingsFolderMade(fileAccess));
  if (path.isEmpty()) return;
  if (const auto problem = writeSettingsFile(path, readPanel(*this)))
    fileAccess.tellProblem(this, *problem);
  else
    confirmation_->showLine("Settings saved: " + QDir::toNativeSeparators(path));
}

// A load under way (its dialog, or its handlers, let other events run) is not interrupted by
// another.
void TForm1::LoadSettings1Click() {
  if (loadingSettings_) return;
  const QScopedValueRollback loading(loadingSettings_, true);
  const QString path = fileAccess.chooseSettingsToLoad(this, settingsFolderMade(fileAccess));
  if (path.isEmpty()) return;
  if (const auto problem = loadSettingsFile(path)) fileAccess.tellProblem(this, *problem);
}

std::optional<QString> TForm1::loadSettingsFile(const QString& path) {
  const auto read = readSettingsFile(path, limitsOf(*this));
  if (const QString* problem = std::get_if<QString>(&read)) return *problem;
  giveSettingsToPanel(std::get<PanelSettings>(read));
  return std::nullopt;
}

void TForm1::giveSettingsToPanel(const PanelSettings& settings) {
  const QScopedValueRollback loading(loadingSettings_, true);
  applyToPanel(*this, settings);
  const int timersItem = savedTimersItem(settings);
  startFromEventLoop([this, timersItem] { RadioGroupTimers->setItemIndex(timersItem); });
}
