#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

class QWidget;

// What keeping a picture or the settings asks of the desktop and of the user: the folders the
// files go to, the moment that names a picture, the file chosen in a dialog (empty when the
// user cancels) and the telling of a problem. The window uses the real ones; tests put their
// own in place, so that no modal dialog waits for a hand and no file lands in a real home.
struct UserFileAccess {
  std::function<QString()> picturesFolder;
  std::function<QString()> settingsFolder;
  std::function<QDateTime()> now;
  std::function<QString(QWidget* parent, const QString& folder)> chooseSettingsToSave;
  std::function<QString(QWidget* parent, const QString& folder)> chooseSettingsToLoad;
  std::function<void(QWidget* parent, const QString& message)> tellProblem;
};

// The desktop's folders, the clock, the file dialogs and a warning box.
UserFileAccess desktopFileAccess();
