#pragma once

#include <span>
#include <string>
#include <vector>

namespace settings {

class SettingsModel;

// One setting chosen when the program starts, by its key ("rule", "population",
// "obstacle_1/left"…).
struct StartChoice {
  std::string key;
  int value = 0;
  bool operator==(const StartChoice&) const = default;
};

// A settings file's values, one per row, given to the model as the user would set them, in the
// rows' order; all but the Timers group, whose change enters the run loop: the caller chooses
// it once the rest is in place.
void applySavedValues(SettingsModel& model, std::span<const int> values);

// The choices in their order, each as the user's own change.
void applyChoices(SettingsModel& model, std::span<const StartChoice> choices);

// The saved Timers item of a settings file's values.
int savedTimersItem(std::span<const int> values);

}  // namespace settings
