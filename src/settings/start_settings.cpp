/*
 * Hands values to the model one by one through set, so a later value overrides what an earlier
 * one's effect, such as a rule's preset, has set.
 */
#include "settings/start_settings.h"

#include <algorithm>

#include "settings/setting_rows.h"
#include "settings/settings_model.h"

namespace settings {

void applySavedValues(SettingsModel& model, std::span<const int> values) {
  const std::span<const SettingRow> rows = settingRows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (!rows[i].isTimers()) model.set(i, values[i]);
}

void applyChoices(SettingsModel& model, std::span<const StartChoice> choices) {
  for (const StartChoice& choice : choices) model.set(choice.key, choice.value);
}

int savedTimersItem(std::span<const int> values) {
  const std::span<const SettingRow> rows = settingRows();
  const auto timers = std::ranges::find_if(rows, &SettingRow::isTimers);
  // The row's position is also its index in values; a Timers row must exist, or this would index
  // past the last row.
  return values[static_cast<std::size_t>(timers - rows.begin())];
}

}  // namespace settings
