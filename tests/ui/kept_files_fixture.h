#pragma once

// The real window with its kept files pointed into a temporary home: the folders, the moment
// that names a picture, the file a dialog would return and the messages it would show are the
// test's own, so no modal dialog waits and nothing lands in the user's folders.

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

#include "ui/form_fixture.h"
#include "ui/main_window.h"

namespace ui_testing {

// Public throughout, so that the rows of a table of cases can arrange the fixture.
class KeptFilesTest : public FormTest {
 public:
  void SetUp() override {
    FormTest::SetUp();
    ASSERT_TRUE(home_.isValid());
    UserFileAccess& access = Form1->fileAccess;
    access.picturesFolder = [this] { return picturesFolder; };
    access.settingsFolder = [this] { return settingsFolder; };
    access.now = [this] { return now; };
    access.chooseSettingsToSave = [this](QWidget*, const QString& folder) {
      dialogFolders << folder;
      return chosenFile;
    };
    access.chooseSettingsToLoad = access.chooseSettingsToSave;
    access.tellProblem = [this](QWidget*, const QString& message) { told << message; };
  }

  QString inHome(const QString& name) const { return QDir(home_.path()).filePath(name); }

  // Lets the window's events run until `done` holds, for at most a minute: a picture is
  // written on a thread of its own and its result comes back as an event.
  static bool waitUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }

  static QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  static void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
  }

  QTemporaryDir home_;
  QString picturesFolder = inHome("Pictures");
  QString settingsFolder = inHome(".config/vantrell");
  QDateTime now{QDate(2026, 3, 4), QTime(5, 6, 7)};
  QString chosenFile;          // what a file dialog returns; empty is a cancel
  QStringList dialogFolders;   // the folder each file dialog opened in
  QStringList told;            // every message shown, in order
};

}  // namespace ui_testing
