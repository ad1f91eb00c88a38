/*
 * Wires the panel's controls to the form's handlers and defines those handlers that only pass
 * their control on. Sliders and buttons arrive through Qt connections, radio groups and clickable
 * boxes through an onClick callback. takeFrom finds the setting by comparing the control's pointer
 * and gives the value to the model; the view then writes the control back without waking its
 * handler, so a change does not come round again. settingsView_ must exist before one of these
 * controls changes.
 */
#include "settings/settings_model.h"
#include "ui/main_window.h"
#include "ui/panel/settings_view.h"

// Each handler hands its control's value to the settings model, whose effect changes the world
// and whose view shows the change (settings/world_effects.cpp, ui/panel/settings_view.cpp).

void TForm1::TrackBarSimSpeedChange() { settingsView_->takeFrom(TrackBarSimSpeed); }
void TForm1::TrackBarSizeChange() { settingsView_->takeFrom(TrackBarSize); }
void TForm1::TrackBarPopulationChange() { settingsView_->takeFrom(TrackBarPopulation); }
void TForm1::TrackBarRadiusChange() { settingsView_->takeFrom(TrackBarRadius); }
void TForm1::TrackBarIndependenceChange() { settingsView_->takeFrom(TrackBarIndependence); }
void TForm1::TrackBarVarianceChange() { settingsView_->takeFrom(TrackBarVariance); }
void TForm1::TrackBarDepthChange() { settingsView_->takeFrom(TrackBarDepth); }
// The group stores its new index before it calls onClick, so takeFrom already reads the item just
// chosen.
void TForm1::RadioGroupRulesClick() { settingsView_->takeFrom(RadioGroupRules); }
void TForm1::RadioGroupObstaclesClick() { settingsView_->takeFrom(RadioGroupObstacles); }

// Every control of the panel but the sound group and the Timers group, which
// sound_controls.cpp and drift_timers.cpp wire.
void TForm1::connectPanelHandlers() {
  // The signal's int is dropped, as the handlers read the control themselves. valueChanged also
  // fires when code moves the slider, which is how a typed value reaches the handler. Running this
  // method twice would connect each slider and button twice, and their handlers would then run
  // twice per change.
  const auto slider = [this](QSlider* control, void (TForm1::*handler)()) {
    connect(control, &QSlider::valueChanged, this, handler);
  };
  const auto button = [this](QPushButton* control, void (TForm1::*handler)()) {
    connect(control, &QPushButton::clicked, this, handler);
  };
  // onClick holds one callback, so a later assignment replaces this one. It runs on setItemIndex
  // when the index changes, but not on loadItemIndex.
  const auto group = [this](RadioGroup* control, void (TForm1::*handler)()) {
    control->onClick = [this, handler] { (this->*handler)(); };
  };

  LabelClose->onClick = [this] { LabelCloseClick(); };

  button(ButtonRun, &TForm1::ButtonRunClick);
  button(ButtonStep, &TForm1::ButtonStepClick);
  button(ButtonStop, &TForm1::ButtonStopClick);
  button(ButtonReset, &TForm1::ButtonResetClick);

  button(ButtonClear, &TForm1::ButtonClearClick);
  group(RadioGroupTrail, &TForm1::RadioGroupTrailClick);
  group(RadioGroupPenWidth, &TForm1::RadioGroupPenWidthClick);
  group(RadioGroupAgentViz, &TForm1::RadioGroupAgentVizClick);
  group(RadioGroupColor, &TForm1::RadioGroupColorClick);
  button(ButtonSelectColor, &TForm1::ButtonSelectColorClick);
  button(ButtonSetAllToCMYG, &TForm1::ButtonSetAllToCMYGClick);
  button(ButtonSetAllToGray, &TForm1::ButtonSetAllToGrayClick);
  slider(TrackBarCyan, &TForm1::TrackBarCyanChange);
  slider(TrackBarColorRange, &TForm1::TrackBarColorRangeChange);

  slider(TrackBarSimSpeed, &TForm1::TrackBarSimSpeedChange);
  slider(TrackBarSize, &TForm1::TrackBarSizeChange);
  slider(TrackBarPopulation, &TForm1::TrackBarPopulationChange);
  slider(TrackBarRadius, &TForm1::TrackBarRadiusChange);
  slider(TrackBarIndependence, &TForm1::TrackBarIndependenceChange);
  slider(TrackBarVariance, &TForm1::TrackBarVarianceChange);
  slider(TrackBarDepth, &TForm1::TrackBarDepthChange);
  group(RadioGroupRules, &TForm1::RadioGroupRulesClick);
  // The Space group has no handler of its own: the model takes its item.
  RadioGroupSpace->onClick = [this] { settingsView_->takeFrom(RadioGroupSpace); };
  group(RadioGroupObstacles, &TForm1::RadioGroupObstaclesClick);

  button(ButtonEqualizeSpeedRandomizeDirection,
         &TForm1::ButtonEqualizeSpeedRandomizeDirectionClick);
  slider(TrackBarSetDirection, &TForm1::TrackBarSetDirectionChange);
  slider(TrackBarSetVelocity, &TForm1::TrackBarSetVelocityChange);
  // These boxes carry a callback of their own rather than a signal, and the group helper takes
  // only a RadioGroup, so they are assigned directly.
  EditSetDirection->onClick = [this] { EditSetDirectionClick(); };
  EditSetVelocity->onClick = [this] { EditSetVelocityClick(); };
  button(ButtonFollowRandomAgent, &TForm1::ButtonFollowRandomAgentClick);
  button(ButtonFollowNext, &TForm1::ButtonFollowNextClick);
  button(ButtonFollowThree, &TForm1::ButtonFollowThreeClick);
  button(ButtonFollow139Hierarchy, &TForm1::ButtonFollow139HierarchyClick);
  group(RadioGroupAgent0Follows, &TForm1::RadioGroupAgent0FollowsClick);
}
