/*
 * Checks where the program puts a user's files: the timestamped name it picks in a folder, and the
 * folders it derives from the environment. The name tests fill a temporary folder and pass a fixed
 * moment, so the expected names can be written out. The folder tests change environment variables,
 * which the whole process shares, before they ask for a path.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "desktop/user_files.h"
#include "support/temporary_home.h"

namespace {

const QDateTime at(QDate(2026, 3, 4), QTime(5, 6, 7));

// A failed assertion returns from this helper alone, and the calling test runs on.
void touch(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(FreshTimestampedPath, NamesTheFileAfterTheMomentInTheFolder) {
  QTemporaryDir folder;
  EXPECT_EQ(desktop::freshTimestampedPath(folder.path(), "png", at),
            QDir(folder.path()).filePath("vantrell-20260304-050607.png"));
}

// The search stops at the first gap, not after the highest suffix: with the plain name, -2 and -4
// taken, the answer is -3.
TEST(FreshTimestampedPath, TakesTheFirstFreeSuffixRatherThanReplaceAFile) {
  QTemporaryDir folder;
  const QDir dir(folder.path());
  touch(dir.filePath("vantrell-20260304-050607.mid"));
  touch(dir.filePath("vantrell-20260304-050607-2.mid"));
  touch(dir.filePath("vantrell-20260304-050607-4.mid"));
  EXPECT_EQ(desktop::freshTimestampedPath(folder.path(), "mid", at),
            dir.filePath("vantrell-20260304-050607-3.mid"));
  touch(dir.filePath("vantrell-20260304-050607.png"));
  EXPECT_EQ(desktop::freshTimestampedPath(folder.path(), "png", at),
            dir.filePath("vantrell-20260304-050607-2.png"))
      << "other kinds of file do not take the name";
}

TEST(UserFolders, FollowTheDesktopsFoldersUnderHome) {
  QTemporaryDir home;
  const QByteArray oldHome = qgetenv("HOME");
  qputenv("HOME", home.path().toLocal8Bit());
  // Where it is set, this variable takes precedence over .config under HOME, and the expected
  // settings path would not hold.
  qunsetenv("XDG_CONFIG_HOME");
  EXPECT_TRUE(desktop::picturesFolder().startsWith(home.path()));
  EXPECT_TRUE(desktop::musicFolder().startsWith(home.path()));
  EXPECT_EQ(desktop::settingsFolder(), QDir(home.path()).filePath(".config/vantrell"));
  qputenv("HOME", oldHome);
}

// The scenes live under the data folder, where the desktop's own setting puts it.
TEST(UserFolders, TheDataFolderHonoursTheDesktopsSetting) {
  const ui_testing::TemporaryHome home;
  EXPECT_EQ(desktop::dataFolder(), home.dir().filePath(".local/share/vantrell"));
  const QString elsewhere = home.dir().filePath("data");
  // The folder was already asked for once above, so an answer remembered from that call would fail
  // here.
  qputenv("XDG_DATA_HOME", elsewhere.toLocal8Bit());
  EXPECT_EQ(desktop::dataFolder(), QDir(elsewhere).filePath("vantrell"));
}

}  // namespace
