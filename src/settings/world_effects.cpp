#include "settings/world_effects.h"

#include <optional>
#include <string>
#include <string_view>

#include "render/canvas.h"
#include "render/colour_commands.h"
#include "render/draw.h"
#include "sim/message_pump.h"
#include "sim/panel_view.h"
#include "sim/step.h"
#include "sim/world.h"
#include "settings/settings_model.h"

using swarm::world;

namespace settings {
namespace {

using Effect = int (*)(SettingsModel& model, int value);

bool isGravitationRule(int rule) { return rule == 12 || rule == 18; }

// What a change of rule does to the rest of the panel. Every value is set through the model,
// so a setting's effect runs only when the preset actually changes it.
struct RulePreset {
  int space;
  int agentShape;
  int agentSize;
  int trail;
  std::optional<int> independence;  // left alone when empty
  int colourMode;
  std::optional<int> sound;  // left alone when empty
};

// The gravitation rules fly in open space and draw each agent's path in its own tag colour;
// the slider beside "Gravitation" becomes their attraction constant.
constexpr RulePreset gravitationPreset{swarm::Infinite, 2, 1, 3, 1000, 12, 0};
constexpr RulePreset otherRulesPreset{swarm::Wrap, 0, 10, 0, {}, 1, {}};

int chooseRule(SettingsModel& model, int rule) {
  world.rule = rule;
  const RulePreset& preset = isGravitationRule(rule) ? gravitationPreset : otherRulesPreset;
  model.set("space", preset.space);
  model.set("agent_shape", preset.agentShape);
  model.set("agent_size", preset.agentSize);
  model.set("trail", preset.trail);
  if (preset.independence) model.set("independence", *preset.independence);
  model.set("color_mode", preset.colourMode);
  if (preset.sound) model.set("sound", *preset.sound);
  return rule;
}

int switchObstacles(SettingsModel& model, int item) {
  world.obstaclesEnabled = item != 0;
  if (item == 0) {
    for (int i = 0; i < ObstacleCount; ++i)
      model.set(std::string(obstacleShape(i).section) + "/visible", 0);
  }
  return item;
}

int changePopulation(SettingsModel&, int position) {
  world.previousPopulation = world.population;
  world.population = position;
  // Agents that are no longer live would otherwise stay on the surface.
  if (world.population < world.previousPopulation) swarm::host.canvas->refresh();
  swarm::randomizeAll();
  return world.population;
}

void redrawIfLive(int index) {
  if (index < 0 || index >= world.population) return;
  swarm::drawAgent(world.agents[index]);
  swarm::yieldBetweenAgents();
}

// As a Shift+click does: the agents that lose their voice and those that gain one are drawn
// again, so the white highlight moves with the voices.
void setVoicedAgents(int first, int second) {
  const int formerFirst = world.voicedAgent1, formerSecond = world.voicedAgent2;
  world.voicedAgent1 = first;
  world.voicedAgent2 = second;
  for (int index : {formerFirst, formerSecond, second, first}) redrawIfLive(index);
}

// 0xRRGGBB, as people write colours; the world keeps 0x00BBGGRR.
swarm::TColor colourOfRgb(int rgb) {
  const auto r = static_cast<swarm::TColor>((rgb >> 16) & 0xFF);
  const auto g = static_cast<swarm::TColor>((rgb >> 8) & 0xFF);
  const auto b = static_cast<swarm::TColor>(rgb & 0xFF);
  return r | (g << 8) | (b << 16);
}

// A setting that only a feature of the window follows, or that the simulation reads from the
// model itself (the space, the trail, the depth, the obstacles).
int noEffect(SettingsModel&, int value) { return value; }

struct KeyedEffect {
  std::string_view key;
  Effect effect;
};

const KeyedEffect effects[] = {
    {"rule", chooseRule},
    {"obstacles", switchObstacles},
    {"pen_width",
     [](SettingsModel&, int item) {
       swarm::host.canvas->setPenWidth(item + 1);
       return item;
     }},
    {"color_mode",
     [](SettingsModel&, int item) {
       swarm::colourModeChanged(item);
       return item;
     }},
    {"agent_shape", [](SettingsModel&, int item) { return world.agentShape = item; }},
    {"seek_cursor",
     [](SettingsModel&, int item) {
       constexpr int Yes = 0;
       world.agent0SeeksCursor = item == Yes;
       return item;
     }},
    {"sim_speed",
     [](SettingsModel&, int position) {
       // The slider reads as speed: its right end is no delay at all.
       return world.simDelay = findRow("sim_speed")->range.max - position;
     }},
    {"agent_size", [](SettingsModel&, int position) { return world.agentSize = position; }},
    {"population", changePopulation},
    {"sight_radius", [](SettingsModel&, int position) { return world.sightRadius = position; }},
    {"independence",
     [](SettingsModel&, int position) {
       // One slider serves both: the gravitation rules read it as their attraction constant.
       world.independence = position;
       world.gravityConstant = static_cast<swarm::Extended>(position);
       return position;
     }},
    {"variation", [](SettingsModel&, int position) { return world.variance = position; }},
    {"cyan_3d", [](SettingsModel&, int position) { return swarm::cyanLevelChanged(position); }},
    {"color_range",
     [](SettingsModel&, int position) { return swarm::colourRangeChanged(position); }},
    {"colour/chosen",
     [](SettingsModel&, int rgb) {
       world.chosenColor = colourOfRgb(rgb);
       return rgb;
     }},
    {"voiced_agents/first",
     [](SettingsModel&, int agent) {
       setVoicedAgents(agent, world.voicedAgent2);
       return agent;
     }},
    {"voiced_agents/second",
     [](SettingsModel&, int agent) {
       setVoicedAgents(world.voicedAgent1, agent);
       return agent;
     }},
};

}  // namespace

int applyEffect(SettingsModel& model, std::size_t row, int value) {
  const std::string key = settingRows()[row].key();
  for (const KeyedEffect& entry : effects)
    if (entry.key == key) return entry.effect(model, value);
  return noEffect(model, value);
}

const char* independenceCaption(int rule) {
  return isGravitationRule(rule) ? "Gravitation" : "Independence";
}

}  // namespace settings
