#pragma once

#include <array>

#include "ui/panel/panel_layout.h"

// A parameter slider, the box beside it that shows its value, and the label that names it.
struct SliderReadOut {
  QSlider* ControlPanel::*slider;
  QLineEdit* ControlPanel::*edit;
  QLabel* ControlPanel::*label;
  bool fromMaximum;  // the box shows the slider's maximum minus its position
};

inline constexpr std::array<SliderReadOut, 9> parameterReadOuts{{
    {&ControlPanel::TrackBarSimSpeed, &ControlPanel::EditDelay, &ControlPanel::Label2, true},
    {&ControlPanel::TrackBarSize, &ControlPanel::EditSize, &ControlPanel::Label11, false},
    {&ControlPanel::TrackBarPopulation, &ControlPanel::EditPop, &ControlPanel::Label3, false},
    {&ControlPanel::TrackBarRadius, &ControlPanel::EditRadius, &ControlPanel::Label4, false},
    {&ControlPanel::TrackBarIndependence, &ControlPanel::EditStubbornness, &ControlPanel::Label5,
     false},
    {&ControlPanel::TrackBarVariance, &ControlPanel::EditVariance, &ControlPanel::Label6, false},
    {&ControlPanel::TrackBarDepth, &ControlPanel::EditDepth, &ControlPanel::Label8, false},
    {&ControlPanel::TrackBarCyan, &ControlPanel::EditCyan, &ControlPanel::Label13, true},
    {&ControlPanel::TrackBarColorRange, &ControlPanel::EditColorRange, &ControlPanel::Label10,
     false},
}};
