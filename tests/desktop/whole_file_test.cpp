#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "desktop/whole_file.h"
#include "support/full_disk.h"

namespace {

QByteArray contentsOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

struct Replacement {
  const char* name;
  rlim_t diskRoom;  // bytes a file may grow to; RLIM_INFINITY for a disk with room
  bool replaced;
};

void PrintTo(const Replacement& c, std::ostream* os) { *os << c.name; }

class ReplaceFileWholeTest : public ::testing::TestWithParam<Replacement> {};

// A disk that fills up part way is imitated by the limit on the size of files this process
// writes: the write is cut short as it would be on a full disk.
TEST_P(ReplaceFileWholeTest, GivesTheNewFileWholeOrKeepsTheOldOne) {
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath("kept.ini");
  const QByteArray old(300, 'o'), fresh(800, 'n');
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(old);
  }
  const std::optional<QString> problem = [&] {
    const swarm::testing::FullDisk disk(GetParam().diskRoom);
    return desktop::replaceFileWhole(path, fresh);
  }();

  EXPECT_EQ(problem.has_value(), !GetParam().replaced) << problem.value_or("").toStdString();
  EXPECT_EQ(contentsOf(path), GetParam().replaced ? fresh : old);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.ini"});
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceFileWholeTest,
                         ::testing::Values(Replacement{"room_enough", RLIM_INFINITY, true},
                                           Replacement{"full_part_way", 500, false},
                                           Replacement{"full_at_once", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReplaceFileWhole, IntoAFolderThatIsNotThereTellsWhy) {
  QTemporaryDir folder;
  const auto problem = desktop::replaceFileWhole(folder.filePath("missing/kept.ini"), "x");
  ASSERT_TRUE(problem.has_value());
  EXPECT_FALSE(problem->isEmpty());
}

}  // namespace
