/*
 * Maps the desktop's standard locations to the folders the program uses, with the home folder as
 * fallback, and finds unused file names in a folder, creating neither folders nor files.
 */
#include "desktop/user_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace desktop {
namespace {

// A desktop without the folder configured still has a home.
QString folderOr(QStandardPaths::StandardLocation location) {
  const QString folder = QStandardPaths::writableLocation(location);
  return folder.isEmpty() ? QDir::homePath() : folder;
}

}  // namespace

QString picturesFolder() { return folderOr(QStandardPaths::PicturesLocation); }

QString musicFolder() { return folderOr(QStandardPaths::MusicLocation); }

QString videosFolder() { return folderOr(QStandardPaths::MoviesLocation); }

QString settingsFolder() {
  return QDir(folderOr(QStandardPaths::GenericConfigLocation)).filePath("vantrell");
}

QString dataFolder() {
  return QDir(folderOr(QStandardPaths::GenericDataLocation)).filePath("vantrell");
}

QString freshTimestampedPath(const QString& folder, const QString& extension,
                             const QDateTime& at) {
  const QDir dir(folder);
  const QString stem = "vantrell-" + at.toString("yyyyMMdd-HHmmss");
  QString path = dir.filePath(stem + '.' + extension);
  // Counting starts at 2 because the plain name is the first: with it and "-2" taken, "-3" is
  // returned. Nothing is reserved, so a second call for the same time returns the same path until
  // the file exists.
  for (int suffix = 2; QFileInfo::exists(path); ++suffix)
    path = dir.filePath(stem + '-' + QString::number(suffix) + '.' + extension);
  return path;
}

}  // namespace desktop
