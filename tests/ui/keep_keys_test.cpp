// The keys of the commands that keep a picture or the settings work with the menu closed and
// wherever the focus is in the window.

#include <QTest>

#include "kept_files_fixture.h"

namespace ui_testing {
namespace {

// The real window, shown and active; the file dialogs count how often they are asked.
class KeepKeysTest : public KeptFilesTest {
 public:
  void SetUp() override {
    KeptFilesTest::SetUp();
    Form1->fileAccess.chooseSettingsToSave = [this](QWidget*, const QString&) {
      ++savesAsked;
      return QString();
    };
    Form1->fileAccess.chooseSettingsToLoad = [this](QWidget*, const QString&) {
      ++loadsAsked;
      return QString();
    };
    Form1->show();
    Form1->activateWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Form1->isActiveWindow());
  }

  int savesAsked = 0;
  int loadsAsked = 0;
};

struct KeepKey {
  const char* name;
  Qt::KeyboardModifiers modifiers;
  Qt::Key key;
  // Whether the key's command has run.
  bool (*ran)(KeepKeysTest& t);
};

void PrintTo(const KeepKey& c, std::ostream* os) { *os << c.name; }

class KeepKeyTest : public KeepKeysTest, public ::testing::WithParamInterface<KeepKey> {};

TEST_P(KeepKeyTest, RunsItsCommandFromAnyFocus) {
  for (const char* focused : {"PaintBox1", "EditPop", "TrackBarSize"}) {
    SCOPED_TRACE(focused);
    Form1->findChild<QWidget*>(focused)->setFocus();
    QTest::keyClick(Form1->windowHandle(), GetParam().key, GetParam().modifiers);
    EXPECT_TRUE(waitUntil([this] { return GetParam().ran(*this); }));
    savesAsked = loadsAsked = 0;
    QDir(picturesFolder).removeRecursively();
  }
  EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeepKeyTest,
    ::testing::Values(
        KeepKey{"SavePicture_CtrlS", Qt::ControlModifier, Qt::Key_S,
                [](KeepKeysTest& t) {
                  return !QDir(t.picturesFolder).entryList({"*.png"}, QDir::Files).isEmpty();
                }},
        KeepKey{"SaveSettings_CtrlShiftS", Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_S,
                [](KeepKeysTest& t) { return t.savesAsked > 0; }},
        KeepKey{"LoadSettings_CtrlO", Qt::ControlModifier, Qt::Key_O,
                [](KeepKeysTest& t) { return t.loadsAsked > 0; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ui_testing
