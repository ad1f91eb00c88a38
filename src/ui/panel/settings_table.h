#pragma once

#include <span>
#include <string>
#include <string_view>

#include "ui/panel/panel_layout.h"
#include "ui/panel/panel_settings.h"

// Every value a user can set on the panel, one row each, described once: where the settings
// file keeps it, the caption the panel shows for it, what it may be, how to read it off the
// panel and how to set it as the user's own click or drag would. The settings file, the
// command line, drift, scenes and remote control all reach the panel through these rows.
//
// Values are whole numbers in the settings file's own terms: a slider's position, a group's
// item index counting from 0, an obstacle's corner in pixels, 0 or 1 for its visibility, an
// agent's number, and the chosen colour as 0xRRGGBB.
struct Setting {
  std::string_view section;  // the settings file's section: "sliders", "groups", "obstacle_1"…
  std::string_view name;     // the key within it: "population", "rule", "left"…
  std::string_view caption;  // as the panel shows it: "Population", "Agent Behavioral Rules"…
  Range (*range)(const ControlPanel& panel);
  int (*read)(const ControlPanel& panel);
  // Sets a value within range() as the user would: the control's handlers run when the value
  // changes, and the panel shows it. The Timers row enters the run loop as its click does.
  void (*set)(ControlPanel& panel, int value);
  // How a person reads the value in the settings file: a number, true or false, or #rrggbb.
  enum class Written { Number, Truth, Colour };
  Written written = Written::Number;

  // How the setting is named outside the file: a slider's or a group's own name, and
  // "section/name" for the rest ("colour/chosen", "obstacle_2/top", "voiced_agents/first").
  std::string key() const;
  bool isTimers() const;
};

// In the order a whole panel is given back: the rule first, for choosing it presets other
// controls; then the other groups, the sliders, the colour, the obstacles after their switch
// (whose "No" hides all three), the voiced agents; the Timers group last, for a change of it
// enters the run loop.
std::span<const Setting> settingsTable();

// The row whose key() is `key`, or null.
const Setting* findSetting(std::string_view key);
