#pragma once

#include <array>

#include "settings/setting_rows.h"
#include "ui/panel/panel_layout.h"

// Which control of the panel shows which setting: the panel is a view of the settings model,
// and these tables bind each row to its widgets. A row's range, start, ticks and captions are
// the row's own (settings/setting_rows.h). The command sliders (Set Direction, Set Velocity)
// are not among them: moving one turns or speeds up every agent, an act rather than a setting.

using Range = settings::Range;

// A parameter slider, the box beside it that shows its value, and the label that names it.
struct SliderSetting {
  const char* key;
  QSlider* ControlPanel::*control;
  QLineEdit* ControlPanel::*edit;
  QLabel* ControlPanel::*label;
};

inline constexpr std::array<SliderSetting, 9> sliderSettings{{
    {"sim_speed", &ControlPanel::TrackBarSimSpeed, &ControlPanel::EditDelay, &ControlPanel::Label2},
    {"agent_size", &ControlPanel::TrackBarSize, &ControlPanel::EditSize, &ControlPanel::Label11},
    {"population", &ControlPanel::TrackBarPopulation, &ControlPanel::EditPop, &ControlPanel::Label3},
    {"sight_radius", &ControlPanel::TrackBarRadius, &ControlPanel::EditRadius,
     &ControlPanel::Label4},
    {"independence", &ControlPanel::TrackBarIndependence, &ControlPanel::EditStubbornness,
     &ControlPanel::Label5},
    {"variation", &ControlPanel::TrackBarVariance, &ControlPanel::EditVariance,
     &ControlPanel::Label6},
    {"depth_3d", &ControlPanel::TrackBarDepth, &ControlPanel::EditDepth, &ControlPanel::Label8},
    {"cyan_3d", &ControlPanel::TrackBarCyan, &ControlPanel::EditCyan, &ControlPanel::Label13},
    {"color_range", &ControlPanel::TrackBarColorRange, &ControlPanel::EditColorRange,
     &ControlPanel::Label10},
}};

struct GroupSetting {
  const char* key;
  RadioGroup* ControlPanel::*control;
};

inline constexpr std::array<GroupSetting, 15> groupSettings{{
    {"rule", &ControlPanel::RadioGroupRules},
    {"space", &ControlPanel::RadioGroupSpace},
    {"trail", &ControlPanel::RadioGroupTrail},
    {"pen_width", &ControlPanel::RadioGroupPenWidth},
    {"obstacles", &ControlPanel::RadioGroupObstacles},
    {"color_mode", &ControlPanel::RadioGroupColor},
    {"agent_shape", &ControlPanel::RadioGroupAgentViz},
    {"seek_cursor", &ControlPanel::RadioGroupAgent0Follows},
    {"sound", &ControlPanel::RadioGroupSound},
    {"notes", &ControlPanel::RadioGroupKeyboard},
    {"voices", &ControlPanel::RadioGroupVoices},
    {"instrument_1", &ControlPanel::RadioGroupInstrument1},
    {"instrument_2", &ControlPanel::RadioGroupInstrument2},
    {"beats_per_second", &ControlPanel::RadioGroupBeatsPerSecond},
    {"timers", &ControlPanel::RadioGroupTimers},
}};

inline constexpr std::array<ShapeWidget* ControlPanel::*, settings::ObstacleCount>
    obstacleSettings{&ControlPanel::Shape1, &ControlPanel::Shape2, &ControlPanel::Shape3};

// The row a slider or a group of the tables shows.
const settings::SettingRow& rowOf(const SliderSetting& slider);
const settings::SettingRow& rowOf(const GroupSetting& group);
