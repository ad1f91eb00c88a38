/*
 * Bundles the desktop's folders, clock, file dialogs and warning box into one table of functions.
 * Both choosers return an empty path when the user cancels.
 */
#include "ui/keep/user_file_access.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "desktop/user_files.h"

namespace {

const QString SettingsFilter = QStringLiteral("Settings (*.ini);;All files (*)");

QString chooseToSave(QWidget* parent, const QString& folder) {
  QFileDialog dialog(parent, QStringLiteral("Save Settings"), folder, SettingsFilter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without a suffix gets this one: "evening" becomes "evening.ini".
  dialog.setDefaultSuffix(QStringLiteral("ini"));
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString chooseToLoad(QWidget* parent, const QString& folder) {
  return QFileDialog::getOpenFileName(parent, QStringLiteral("Load Settings"), folder,
                                      SettingsFilter);
}

void warn(QWidget* parent, const QString& message) {
  QMessageBox::warning(parent, QCoreApplication::applicationName(), message);
}

}  // namespace

UserFileAccess desktopFileAccess() {
  // The functions are handed over uncalled, so the time is read at each use; their order must
  // match the fields of UserFileAccess.
  return {desktop::picturesFolder, desktop::settingsFolder, QDateTime::currentDateTime,
          chooseToSave, chooseToLoad, warn};
}
