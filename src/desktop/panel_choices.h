#pragma once

#include <optional>
#include <vector>

#include "settings/start_settings.h"

namespace desktop {

// Controls set from the command line, each through the panel's own row of its settings.
struct PanelChoices {
  std::optional<int> rule;        // "Agent Behavioral Rules" item, 0 to 18
  std::optional<int> population;  // Population slider, 5 to the maximum population
  std::optional<int> colorMode;   // colour mode item, 0 to 12
  std::optional<int> trail;       // " Trail Outline Color " item, 0 to 3
  std::optional<int> sightRadius; // Sight Radius slider, 1 to 400
  bool operator==(const PanelChoices&) const = default;
};

// The choices as settings to apply, in the order a start applies them.
std::vector<settings::StartChoice> startChoicesOf(const PanelChoices& choices);

}  // namespace desktop
