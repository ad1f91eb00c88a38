#pragma once

#include <functional>

// The context menu's commands, for what gives them to the window other than the menu itself
// (its keys, remote controllers): each does exactly what its item does.
struct WindowCommands {
  std::function<void()> run;    // "Run"
  std::function<void()> step;   // "Step"
  std::function<void()> stop;   // "Stop"
  std::function<void()> reset;  // "Reset"
  std::function<void()> clear;  // "Clear Screen"
  std::function<void(bool shown)> showPanel;  // "Visible" or "Hidden"
};
