#pragma once

#include <cstddef>

#include "ui/panel/panel_layout.h"

namespace settings {
class SettingsModel;
}

// Shows the settings model on the panel: a change of the model moves its slider or selects its
// group's item (without running the control's handler again), writes the read-out beside a
// slider, places or hides an obstacle, paints the colour swatch and names the Independence
// slider after the rule. A change that a control makes goes the other way, through takeFrom.
class SettingsView {
 public:
  SettingsView(ControlPanel& panel, settings::SettingsModel& model);
  ~SettingsView();
  SettingsView(const SettingsView&) = delete;
  SettingsView& operator=(const SettingsView&) = delete;

  // The user moved a slider or clicked a group: the model takes the control's value.
  void takeFrom(const QSlider* slider);
  void takeFrom(const RadioGroup* group);

 private:
  void show(std::size_t row, int value);

  ControlPanel& panel_;
  settings::SettingsModel& model_;
  int listening_;
};
