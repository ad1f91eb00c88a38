#include <optional>

#include "render/canvas.h"
#include "sim/panel_view.h"
#include "sim/step.h"
#include "sim/world.h"
#include "ui/panel/accessible_names.h"
#include "ui/main_window.h"

using swarm::world;

namespace {

void showInteger(QLineEdit* edit, int value) { edit->setText(QString::number(value)); }

// What a change of rule does to the rest of the panel. Every control is set through its
// value, so a control's handler runs only when the preset actually changes it.
struct RulePreset {
  int space;
  const char* independenceCaption;
  int agentShape;
  int agentSize;
  int trail;
  std::optional<int> independence;  // left alone when empty
  int colourMode;
  std::optional<int> sound;  // left alone when empty
};

// The gravitation rules fly in open space and draw each agent's path in its own tag colour;
// the slider beside "Gravitation" becomes their attraction constant.
constexpr RulePreset gravitationPreset{swarm::Infinite, "Gravitation", 2, 1, 3, 1000, 12, 0};
constexpr RulePreset otherRulesPreset{swarm::Wrap, "Independence", 0, 10, 0, {}, 1, {}};

bool isGravitationRule(int rule) { return rule == 12 || rule == 18; }

void applyPreset(ControlPanel& panel, const RulePreset& preset) {
  panel.RadioGroupSpace->setItemIndex(preset.space);
  panel.Label5->setText(preset.independenceCaption);
  nameSlidersAfterTheirLabels(panel);
  panel.RadioGroupAgentViz->setItemIndex(preset.agentShape);
  panel.TrackBarSize->setValue(preset.agentSize);
  panel.RadioGroupTrail->setItemIndex(preset.trail);
  if (preset.independence) panel.TrackBarIndependence->setValue(*preset.independence);
  panel.RadioGroupColor->setItemIndex(preset.colourMode);
  if (preset.sound) panel.RadioGroupSound->setItemIndex(*preset.sound);
}

}  // namespace

void TForm1::TrackBarSimSpeedChange() {
  // The slider reads as speed: its right end is no delay at all.
  world.simDelay = TrackBarSimSpeed->maximum() - TrackBarSimSpeed->value();
  showInteger(EditDelay, world.simDelay);
}

void TForm1::TrackBarSizeChange() {
  world.agentSize = TrackBarSize->value();
  showInteger(EditSize, world.agentSize);
}

void TForm1::TrackBarPopulationChange() {
  world.previousPopulation = world.population;
  world.population = TrackBarPopulation->value();
  showInteger(EditPop, world.population);
  // Agents that are no longer live would otherwise stay on the surface.
  if (world.population < world.previousPopulation) swarm::host.canvas->refresh();
  swarm::randomizeAll();
}

void TForm1::TrackBarRadiusChange() {
  world.sightRadius = TrackBarRadius->value();
  showInteger(EditRadius, world.sightRadius);
}

void TForm1::TrackBarIndependenceChange() {
  // One slider serves both: the gravitation rules read it as their attraction constant.
  world.independence = TrackBarIndependence->value();
  world.gravityConstant = static_cast<swarm::Extended>(world.independence);
  showInteger(EditStubbornness, world.independence);
}

void TForm1::TrackBarVarianceChange() {
  world.variance = TrackBarVariance->value();
  showInteger(EditVariance, world.variance);
}

// The run loop and randomizeAll read the depth from the slider itself.
void TForm1::TrackBarDepthChange() { showInteger(EditDepth, TrackBarDepth->value()); }

void TForm1::RadioGroupRulesClick() {
  world.rule = RadioGroupRules->itemIndex();
  applyPreset(*this, isGravitationRule(world.rule) ? gravitationPreset : otherRulesPreset);
}

void TForm1::RadioGroupObstaclesClick() {
  world.obstaclesEnabled = RadioGroupObstacles->itemIndex() != 0;
  if (RadioGroupObstacles->itemIndex() == 0) {
    for (ShapeWidget* shape : {Shape1, Shape2, Shape3}) shape->hide();
  }
}

// Every control of the panel but the sound group and the Timers group, which
// sound_controls.cpp and drift_timers.cpp wire.
void TForm1::connectPanelHandlers() {
  const auto slider = [this](QSlider* control, void (TForm1::*handler)()) {
    connect(control, &QSlider::valueChanged, this, handler);
  };
  const auto button = [this](QPushButton* control, void (TForm1::*handler)()) {
    connect(control, &QPushButton::clicked, this, handler);
  };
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
  group(RadioGroupObstacles, &TForm1::RadioGroupObstaclesClick);

  button(ButtonEqualizeSpeedRandomizeDirection,
         &TForm1::ButtonEqualizeSpeedRandomizeDirectionClick);
  slider(TrackBarSetDirection, &TForm1::TrackBarSetDirectionChange);
  slider(TrackBarSetVelocity, &TForm1::TrackBarSetVelocityChange);
  EditSetDirection->onClick = [this] { EditSetDirectionClick(); };
  EditSetVelocity->onClick = [this] { EditSetVelocityClick(); };
  button(ButtonFollowRandomAgent, &TForm1::ButtonFollowRandomAgentClick);
  button(ButtonFollowNext, &TForm1::ButtonFollowNextClick);
  button(ButtonFollowThree, &TForm1::ButtonFollowThreeClick);
  button(ButtonFollow139Hierarchy, &TForm1::ButtonFollow139HierarchyClick);
  group(RadioGroupAgent0Follows, &TForm1::RadioGroupAgent0FollowsClick);
}
