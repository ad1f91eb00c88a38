#pragma once

#include <string>
#include <vector>

#include "ui/window_commands.h"

namespace ui_testing {

// Menu commands that only note, in order, which of them were given: "run", "step", "stop",
// "reset", "clear", "show" and "hide".
class NotedCommands {
 public:
  WindowCommands commands() {
    const auto noting = [this](const char* command) {
      return [this, command] { given.push_back(command); };
    };
    return {noting("run"), noting("step"), noting("stop"), noting("reset"), noting("clear"),
            [this](bool shown) { given.push_back(shown ? "show" : "hide"); }};
  }

  std::vector<std::string> given;
};

}  // namespace ui_testing
