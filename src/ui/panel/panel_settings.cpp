/*
 * Looks up a control's setting by key, which must name an existing row.
 */
#include "ui/panel/panel_settings.h"

const settings::SettingRow& rowOf(const SliderSetting& slider) {
  return *settings::findRow(slider.key);
}

const settings::SettingRow& rowOf(const GroupSetting& group) {
  return *settings::findRow(group.key);
}
