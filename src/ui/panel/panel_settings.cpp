#include "ui/panel/panel_settings.h"

#include <algorithm>

#include "ui/panel/settings_table.h"

PanelSettings readPanel(const ControlPanel& panel) {
  PanelSettings settings;
  for (const Setting& row : settingsTable()) settings.values.push_back(row.read(panel));
  return settings;
}

SettingsLimits limitsOf(const ControlPanel& panel) {
  SettingsLimits limits;
  for (const Setting& row : settingsTable()) limits.ranges.push_back(row.range(panel));
  return limits;
}

void applyToPanel(ControlPanel& panel, const PanelSettings& settings) {
  const std::span<const Setting> rows = settingsTable();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (!rows[i].isTimers()) rows[i].set(panel, settings.values[i]);
}

int savedTimersItem(const PanelSettings& settings) {
  const std::span<const Setting> rows = settingsTable();
  const auto timers = std::ranges::find_if(rows, &Setting::isTimers);
  return settings.values[static_cast<std::size_t>(timers - rows.begin())];
}
