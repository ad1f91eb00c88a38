/*
 * Builds the table through which the rest of the program reads and sets the panel, and looks rows
 * up in it. Each row is made of plain function pointers that get the panel passed in, so the table
 * holds no panel and no values, and a read gives the state of that moment. Slider, group and
 * obstacle rows are stamped out from the lists of settings by index; the colour and the voiced
 * agents live in the world instead of in a control. The table is built on first use and stays
 * unchanged after that.
 */
#include "ui/panel/settings_table.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "render/draw.h"
#include "sim/message_pump.h"
#include "sim/world.h"
#include "ui/qt_colour.h"

using swarm::world;

namespace {

// A Ctrl+click at the surface's top or left edge puts the shape's corner 15 pixels beyond
// it. The places are not bound to this screen: the starting places lie off a small one, and a
// file may come from a larger one; the end is the farthest a window system places anything.
constexpr int ObstacleGrip = 15;
constexpr int FarthestPlace = 32767;
constexpr Range ObstaclePlaces{-ObstacleGrip, FarthestPlace};
constexpr Range Switch{0, 1};
constexpr Range Colours{0, 0xFFFFFF};

// The index is a template argument because a Setting holds plain function pointers: a lambda that
// captured an index would not convert to one.
template <std::size_t I>
Setting sliderRow() {
  return {"sliders", sliderSettings[I].key, sliderSettings[I].caption,
          [](const ControlPanel& p) {
            // The limits are read off the slider at each call, so a row follows a slider whose
            // minimum or maximum is changed later.
            const QSlider* slider = p.*sliderSettings[I].control;
            return Range{slider->minimum(), slider->maximum()};
          },
          [](const ControlPanel& p) { return (p.*sliderSettings[I].control)->value(); },
          [](ControlPanel& p, int value) { (p.*sliderSettings[I].control)->setValue(value); },
          Setting::Written::Number};
}

template <std::size_t I>
Setting groupRow() {
  return {"groups", groupSettings[I].key, groupSettings[I].caption,
          [](const ControlPanel& p) {
            // A group with nothing selected reads as -1, which lies below this range.
            return Range{0, (p.*groupSettings[I].control)->count() - 1};
          },
          [](const ControlPanel& p) { return (p.*groupSettings[I].control)->itemIndex(); },
          [](ControlPanel& p, int value) { (p.*groupSettings[I].control)->setItemIndex(value); },
          Setting::Written::Number};
}

// 0xRRGGBB, as people write colours; the world keeps 0x00BBGGRR.
int rgbOf(swarm::TColor colour) { return toQColor(colour).rgb() & 0xFFFFFF; }

Setting colourRow() {
  return {"colour", "chosen", "Select Color", [](const ControlPanel&) { return Colours; },
          [](const ControlPanel&) { return rgbOf(world.chosenColor); },
          [](ControlPanel& p, int rgb) {
            // The world takes the colour first and the swatch is painted from the world's copy:
            // 0xFF8000 is kept as 0x0080FF and turned back for the brush.
            world.chosenColor = toTColor(QColor::fromRgb(static_cast<QRgb>(rgb)));
            p.ShapeColor->setBrushColor(toQColor(world.chosenColor));
          },
          Setting::Written::Colour};
}

constexpr std::string_view obstacleSections[] = {"obstacle_1", "obstacle_2", "obstacle_3"};

template <std::size_t I>
ShapeWidget* obstacle(const ControlPanel& p) {
  return p.*obstacleSettings[I];
}

template <std::size_t I>
std::vector<Setting> obstacleRows() {
  const std::string_view section = obstacleSections[I];
  const auto places = [](const ControlPanel&) { return ObstaclePlaces; };
  // Setting one corner coordinate reads the other off the widget, so left and top can be set in
  // either order. Visibility is read with isHidden, which tells the obstacle's own state even
  // while the window around it is not shown; isVisible would be false then.
  return {
      {section, "left", "Obstacle", places,
       [](const ControlPanel& p) { return obstacle<I>(p)->x(); },
       [](ControlPanel& p, int left) { obstacle<I>(p)->move(left, obstacle<I>(p)->y()); },
       Setting::Written::Number},
      {section, "top", "Obstacle", places,
       [](const ControlPanel& p) { return obstacle<I>(p)->y(); },
       [](ControlPanel& p, int top) { obstacle<I>(p)->move(obstacle<I>(p)->x(), top); },
       Setting::Written::Number},
      {section, "visible", "Obstacle", [](const ControlPanel&) { return Switch; },
       [](const ControlPanel& p) { return obstacle<I>(p)->isHidden() ? 0 : 1; },
       [](ControlPanel& p, int visible) { obstacle<I>(p)->setVisible(visible != 0); },
       Setting::Written::Truth},
  };
}

// A voiced agent's number may lie beyond the present population: with 100 agents, number 150 is
// stored but not drawn. The population is checked anew for each agent.
void redrawIfLive(int index) {
  if (index < 0 || index >= world.population) return;
  swarm::drawAgent(world.agents[index]);
  swarm::yieldBetweenAgents();
}

// As a Shift+click does: the agents that lose their voice and those that gain one are drawn
// again, so the white highlight moves with the voices.
void setVoicedAgents(int first, int second) {
  // The former numbers must be saved before the world takes the new ones. When the first voice
  // goes from 3 to 7 and the second stays at 5, the agents drawn are 3, 5, 5 and 7.
  const int formerFirst = world.voicedAgent1, formerSecond = world.voicedAgent2;
  world.voicedAgent1 = first;
  world.voicedAgent2 = second;
  for (int index : {formerFirst, formerSecond, second, first}) redrawIfLive(index);
}

std::vector<Setting> voicedAgentRows() {
  // The bound is the capacity and not the population, so a stored number is still accepted while
  // fewer agents are live.
  const auto agents = [](const ControlPanel&) { return Range{0, swarm::agentCapacity() - 1}; };
  return {
      {"voiced_agents", "first", "Voiced agent 1", agents,
       [](const ControlPanel&) { return world.voicedAgent1; },
       [](ControlPanel&, int agent) { setVoicedAgents(agent, world.voicedAgent2); },
       Setting::Written::Number},
      {"voiced_agents", "second", "Voiced agent 2", agents,
       [](const ControlPanel&) { return world.voicedAgent2; },
       [](ControlPanel&, int agent) { setVoicedAgents(world.voicedAgent1, agent); },
       Setting::Written::Number},
  };
}


std::vector<Setting> buildTable() {
  std::vector<Setting> groups, rows;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (groups.push_back(groupRow<I>()), ...);
  }(std::make_index_sequence<groupSettings.size()>{});
  const auto timers = std::find_if(groups.begin(), groups.end(),
                                   [](const Setting& s) { return s.isTimers(); });
  // The row is copied out before the erase, which invalidates the iterator. groupSettings must
  // contain the timers entry, as the search result is used directly.
  const Setting timersRow = *timers;
  groups.erase(timers);

  rows = groups;
  // A fold over the comma operator runs from left to right, so the rows keep the order of
  // sliderSettings.
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (rows.push_back(sliderRow<I>()), ...);
  }(std::make_index_sequence<sliderSettings.size()>{});
  rows.push_back(colourRow());
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (std::ranges::copy(obstacleRows<I>(), std::back_inserter(rows)), ...);
  }(std::make_index_sequence<obstacleSettings.size()>{});
  std::ranges::copy(voicedAgentRows(), std::back_inserter(rows));
  rows.push_back(timersRow);
  return rows;
}

}  // namespace

std::string Setting::key() const {
  // Sliders and groups share one set of bare names, so a name may occur only once across both;
  // findSetting would otherwise stop at the group, which comes earlier in the table.
  if (section == "sliders" || section == "groups") return std::string(name);
  return std::string(section) + '/' + std::string(name);
}

bool Setting::isTimers() const { return section == "groups" && name == "timers"; }

std::span<const Setting> settingsTable() {
  // The vector is never changed once built, so spans and row pointers handed out stay valid.
  static const std::vector<Setting> table = buildTable();
  return table;
}

const Setting* findSetting(std::string_view key) {
  for (const Setting& setting : settingsTable())
    if (setting.key() == key) return &setting;
  return nullptr;
}
