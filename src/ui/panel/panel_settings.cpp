#include "ui/panel/panel_settings.h"

#include <algorithm>

#include "render/draw.h"
#include "sim/world.h"
#include "ui/qt_colour.h"

using swarm::world;

namespace {

// A Ctrl+click at the surface's top or left edge puts the shape's corner 15 pixels beyond
// it. The places are not bound to this screen: the starting places lie off a small one, and a
// file may come from a larger one; the end is the farthest a window system places anything.
constexpr int ObstacleGrip = 15;
constexpr int FarthestPlace = 32767;

bool isTimersGroup(const GroupSetting& setting) {
  return setting.control == &ControlPanel::RadioGroupTimers;
}

void redrawIfLive(int index) {
  if (index >= 0 && index < world.population) swarm::drawAgent(world.agents[index]);
}

// As a Shift+click does: the agents that lose their voice and those that gain one are drawn
// again, so the white highlight moves with the voices.
void setVoicedAgents(int first, int second) {
  const int formerFirst = world.voicedAgent1, formerSecond = world.voicedAgent2;
  world.voicedAgent1 = first;
  world.voicedAgent2 = second;
  for (int index : {formerFirst, formerSecond, second, first}) redrawIfLive(index);
}

}  // namespace

PanelSettings readPanel(const ControlPanel& panel) {
  PanelSettings settings;
  for (std::size_t i = 0; i < sliderSettings.size(); ++i)
    settings.sliders[i] = (panel.*sliderSettings[i].control)->value();
  for (std::size_t i = 0; i < groupSettings.size(); ++i)
    settings.groups[i] = (panel.*groupSettings[i].control)->itemIndex();
  settings.chosenColour = world.chosenColor;
  for (std::size_t i = 0; i < obstacleSettings.size(); ++i) {
    const ShapeWidget* shape = panel.*obstacleSettings[i];
    settings.obstacles[i] = {shape->x(), shape->y(), !shape->isHidden()};
  }
  settings.voicedAgent1 = world.voicedAgent1;
  settings.voicedAgent2 = world.voicedAgent2;
  return settings;
}

SettingsLimits limitsOf(const ControlPanel& panel) {
  SettingsLimits limits;
  for (std::size_t i = 0; i < sliderSettings.size(); ++i) {
    const QSlider* slider = panel.*sliderSettings[i].control;
    limits.sliders[i] = {slider->minimum(), slider->maximum()};
  }
  for (std::size_t i = 0; i < groupSettings.size(); ++i)
    limits.groups[i] = {0, (panel.*groupSettings[i].control)->count() - 1};
  limits.obstacleLeft = {-ObstacleGrip, FarthestPlace};
  limits.obstacleTop = {-ObstacleGrip, FarthestPlace};
  limits.agent = {0, swarm::MaxAgents - 1};
  return limits;
}

void applyToPanel(ControlPanel& panel, const PanelSettings& settings) {
  for (std::size_t i = 0; i < groupSettings.size(); ++i)
    if (!isTimersGroup(groupSettings[i]))
      (panel.*groupSettings[i].control)->setItemIndex(settings.groups[i]);
  for (std::size_t i = 0; i < sliderSettings.size(); ++i)
    (panel.*sliderSettings[i].control)->setValue(settings.sliders[i]);

  world.chosenColor = settings.chosenColour;
  panel.ShapeColor->setBrushColor(toQColor(settings.chosenColour));

  // After the obstacle switch, whose "No" hides all three.
  for (std::size_t i = 0; i < obstacleSettings.size(); ++i) {
    ShapeWidget* shape = panel.*obstacleSettings[i];
    shape->move(settings.obstacles[i].left, settings.obstacles[i].top);
    shape->setVisible(settings.obstacles[i].visible);
  }
  setVoicedAgents(settings.voicedAgent1, settings.voicedAgent2);
}

int savedTimersItem(const PanelSettings& settings) {
  const auto timers = std::find_if(groupSettings.begin(), groupSettings.end(), isTimersGroup);
  return settings.groups[static_cast<std::size_t>(timers - groupSettings.begin())];
}
