#pragma once

#include <functional>

#include "ui/window_commands.h"

class QAction;
class QKeyEvent;
class QWidget;
struct ControlPanel;

// The keys of a full-screen program: Ctrl+Q, F1, Space and F11 beside their menu items, Tab
// through the panel in reading order, and the keyboard focus that never stays where it cannot
// be seen.
class KeyboardShortcuts {
 public:
  // The context menu's items that show a key.
  struct MenuItems {
    QAction* run;         // "Run", Space
    QAction* stop;        // "Stop", Space
    QAction* exit;        // "Exit", Ctrl+Q
    QAction* hidden;      // "Hidden", F1
    QAction* visible;     // "Visible", F1
    QAction* fullScreen;  // "Full Screen", F11
  };
  // What it needs of the window whose keys it answers.
  struct Window {
    QWidget& window;
    QWidget& surface;
    ControlPanel& panel;
    WindowCommands commands;
    // Asked first about every key the window receives: true when it took the key.
    std::function<bool(const QKeyEvent&)> answerFirst;
  };

  KeyboardShortcuts(Window window, const MenuItems& items);

  // A key that reached the window; false when it is not one of the window's keys.
  bool answer(const QKeyEvent& event);

 private:
  Window window_;
};
