/*
 * Lists the controls that were set as key and value pairs, in a fixed order, leaving out the empty
 * ones.
 */
#include "desktop/panel_choices.h"

namespace desktop {

std::vector<settings::StartChoice> startChoicesOf(const PanelChoices& choices) {
  std::vector<settings::StartChoice> chosen;
  const auto add = [&chosen](const char* key, const std::optional<int>& value) {
    // Tests for presence, so 0 is passed on.
    if (value) chosen.push_back({key, *value});
  };
  add("rule", choices.rule);
  add("population", choices.population);
  add("color_mode", choices.colorMode);
  add("trail", choices.trail);
  add("sight_radius", choices.sightRadius);
  return chosen;
}

}  // namespace desktop
