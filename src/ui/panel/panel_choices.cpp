/*
 * Carries the optional start choices over to the panel's controls through the settings table.
 */
#include "ui/panel/panel_choices.h"

#include <optional>
#include <string_view>

#include "ui/panel/settings_table.h"

namespace {

void setIfChosen(ControlPanel& panel, std::string_view key, const std::optional<int>& value) {
  // Tests presence, not value: a chosen 0 is set, an absent choice leaves the control alone. The
  // key must match a row.
  if (value) findSetting(key)->set(panel, *value);
}

}  // namespace

void applyPanelChoices(ControlPanel& panel, const desktop::PanelChoices& choices) {
  setIfChosen(panel, "rule", choices.rule);
  setIfChosen(panel, "population", choices.population);
  setIfChosen(panel, "color_mode", choices.colorMode);
  setIfChosen(panel, "trail", choices.trail);
  setIfChosen(panel, "sight_radius", choices.sightRadius);
}
