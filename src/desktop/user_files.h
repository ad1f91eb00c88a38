#pragma once

#include <QDateTime>
#include <QString>

// Where the program keeps what the user asks it to keep: pictures, melodies and settings go to
// the folders the desktop names for them, under names that never replace an earlier file.
namespace desktop {

QString picturesFolder();
QString musicFolder();
QString videosFolder();
// The program's own folder for saved settings, under the user's configuration folder.
QString settingsFolder();
// The program's own folder for what it keeps by itself (the scenes), under the user's data
// folder: ~/.local/share/vantrell unless XDG_DATA_HOME says otherwise.
QString dataFolder();

// "vantrell-YYYYMMDD-HHMMSS.<extension>" in `folder` for the local time `at`; when that name
// is taken, the first free one of "...-2.<extension>", "...-3.<extension>" and so on.
QString freshTimestampedPath(const QString& folder, const QString& extension,
                             const QDateTime& at);

}  // namespace desktop
