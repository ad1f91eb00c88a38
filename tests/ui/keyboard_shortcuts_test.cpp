// The Space key on its own, on a bare panel without the window's handlers: it runs a stopped
// swarm and stops a running one, unless a control of the panel has the focus or the key is
// another's.

#include "ui/keyboard_shortcuts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sim/world.h"
#include "ui/noted_commands.h"
#include "ui/panel/panel_layout.h"

namespace {

using swarm::world;

// The command and the answer are expected separately because they can differ: a key taken first
// counts as answered, yet gives no menu command.
struct SpaceCase {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
  bool autoRepeat;
  bool focusInPanel;
  bool stopped;
  bool takenFirst;        // another of the window's keys (a scene's) answers it before Space
  const char* expected;   // the menu command it gives, or "" for none
  bool answered;
};

void PrintTo(const SpaceCase& c, std::ostream* os) { *os << c.name; }

// Each later row changes a single input of the first one, so a failing row points at the condition
// it changed.
const SpaceCase spaceCases[] = {
    {"SpaceRunsAStoppedSwarm", Qt::Key_Space, Qt::NoModifier, false, false, true, false, "run",
     true},
    {"SpaceStopsARunningSwarm", Qt::Key_Space, Qt::NoModifier, false, false, false, false, "stop",
     true},
    {"SpaceInThePanelIsTheControls", Qt::Key_Space, Qt::NoModifier, false, true, true, false, "",
     false},
    {"AHeldSpaceDoesNothingMore", Qt::Key_Space, Qt::NoModifier, true, false, true, false, "",
     false},
    {"ShiftSpaceIsNotSpace", Qt::Key_Space, Qt::ShiftModifier, false, false, true, false, "",
     false},
    {"AnotherKeyIsLeftToTheWindow", Qt::Key_A, Qt::NoModifier, false, false, true, false, "",
     false},
    {"AKeyTakenFirstGoesNoFurther", Qt::Key_Space, Qt::NoModifier, false, false, true, true, "",
     true},
};

class KeyboardShortcutsAloneTest : public ::testing::TestWithParam<SpaceCase> {
 protected:
  // The world is global, so each case starts from a fresh one. The window has to be active before
  // the focus is set, since Qt reports a focus widget only for the active window.
  void SetUp() override {
    world = swarm::World{};
    buildControlPanel(panel_, &window_);
    window_.show();
    window_.activateWindow();
    QApplication::processEvents();
  }
  void TearDown() override { world = swarm::World{}; }

  // All six are QAction pointers, so a swapped pair would still compile; the order here alone ties
  // each action to its role.
  KeyboardShortcuts::MenuItems items() {
    return {&run_, &stop_, &exit_, &hidden_, &visible_, &fullScreen_};
  }

  // Declared before the surface, which is its child: the window must exist first, and it deletes
  // the surface when it goes.
  QWidget window_;
  QWidget* surface_ = new QWidget(&window_);
  ControlPanel panel_;
  QAction run_, stop_, exit_, hidden_, visible_, fullScreen_;
  ui_testing::NotedCommands noted_;
};

TEST_P(KeyboardShortcutsAloneTest, AnswersSpaceAsTheMenuWould) {
  const SpaceCase& c = GetParam();
  KeyboardShortcuts keys({window_, *surface_, panel_, noted_.commands(),
                          [&c](const QKeyEvent&) { return c.takenFirst; }},
                         items());
  if (c.focusInPanel) panel_.EditPop->setFocus();
  // Had the focus not moved, the panel row would test the same thing as the first row, so the case
  // ends here.
  ASSERT_EQ(panel_.GroupBoxControls->isAncestorOf(QApplication::focusWidget()), c.focusInPanel)
      << "the focus where the case puts it";
  world.stopped = c.stopped;

  // Handed straight to the shortcuts instead of being sent through Qt, so no focused widget can
  // consume the key first.
  const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString(), c.autoRepeat);
  EXPECT_EQ(keys.answer(event), c.answered);
  // An empty name stands for an empty list, so a row without a command fails if one is given, and
  // "run" fails if it is given twice.
  const std::vector<std::string> expected =
      *c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{};
  EXPECT_EQ(noted_.given, expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardShortcutsAloneTest, ::testing::ValuesIn(spaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
