#pragma once

#include <array>
#include <vector>

#include "settings/settings_file.h"
#include "ui/panel/panel_layout.h"

// Everything on the panel that a user sets, as one value that can be kept in a file and given
// back: the nine parameter sliders, every radio group, the chosen colour, the three obstacles'
// places and visibility, and the two voiced agents. The command sliders (Set Direction, Set
// Velocity) are not among them: moving one turns or speeds up every agent, an act rather than
// a setting.

struct SliderSetting {
  const char* key;
  QSlider* ControlPanel::*control;
  const char* caption;  // the label beside the slider
};

inline constexpr std::array<SliderSetting, 9> sliderSettings{{
    {"sim_speed", &ControlPanel::TrackBarSimSpeed, "Sim Delay"},
    {"agent_size", &ControlPanel::TrackBarSize, "Agent Size"},
    {"population", &ControlPanel::TrackBarPopulation, "Population"},
    {"sight_radius", &ControlPanel::TrackBarRadius, "Sight Radius"},
    {"independence", &ControlPanel::TrackBarIndependence, "Independence"},
    {"variation", &ControlPanel::TrackBarVariance, "Variation"},
    {"depth_3d", &ControlPanel::TrackBarDepth, "3D Depth"},
    {"cyan_3d", &ControlPanel::TrackBarCyan, "3D Cyan"},
    {"color_range", &ControlPanel::TrackBarColorRange, "Color Range"},
}};

struct GroupSetting {
  const char* key;
  RadioGroup* ControlPanel::*control;
  const char* caption;  // the group's title, without its padding
};

// In the order they are given back: the rule first, for choosing it presets other controls;
// the Timers group last, for a change of it enters the run loop.
inline constexpr std::array<GroupSetting, 15> groupSettings{{
    {"rule", &ControlPanel::RadioGroupRules, "Agent Behavioral Rules"},
    {"space", &ControlPanel::RadioGroupSpace, "Space"},
    {"trail", &ControlPanel::RadioGroupTrail, "Trail Outline Color"},
    {"pen_width", &ControlPanel::RadioGroupPenWidth, "Pen Width"},
    {"obstacles", &ControlPanel::RadioGroupObstacles, "Enable Obstacles"},
    {"color_mode", &ControlPanel::RadioGroupColor, "Agent Color Visualization"},
    {"agent_shape", &ControlPanel::RadioGroupAgentViz, "Agent Shape Visualization"},
    {"seek_cursor", &ControlPanel::RadioGroupAgent0Follows, "Seek Cursor"},
    {"sound", &ControlPanel::RadioGroupSound, "Sound"},
    {"notes", &ControlPanel::RadioGroupKeyboard, "Notes"},
    {"voices", &ControlPanel::RadioGroupVoices, "Voices"},
    {"instrument_1", &ControlPanel::RadioGroupInstrument1, "Instrument 1"},
    {"instrument_2", &ControlPanel::RadioGroupInstrument2, "Instrument 2"},
    {"beats_per_second", &ControlPanel::RadioGroupBeatsPerSecond, "Beats per Second"},
    {"timers", &ControlPanel::RadioGroupTimers, "Timers"},
}};

inline constexpr std::array<ShapeWidget* ControlPanel::*, 3> obstacleSettings{
    &ControlPanel::Shape1, &ControlPanel::Shape2, &ControlPanel::Shape3};

using Range = settings::Range;

PanelSettings readPanel(const ControlPanel& panel);
SettingsLimits limitsOf(const ControlPanel& panel);

// Sets every row but the Timers group as a user would, in the table's order, so that each
// handler runs when its value changes and the world follows.
void applyToPanel(ControlPanel& panel, const PanelSettings& settings);

// The saved Timers item. A change of it toggles drift mode and enters the run loop, so the
// window clicks it once the load is over, as the user would.
int savedTimersItem(const PanelSettings& settings);
