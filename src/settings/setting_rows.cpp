/*
 * Builds the table of settings on first use and finds rows in it by key. Rows come from small
 * helpers that fill in what each kind shares, and their text and item lists are views of constant
 * arrays, so nothing is copied. After building, rows are neither added nor moved, so row numbers
 * and pointers stay good; only the upper ends of three ranges can change, when the maximum
 * population is set.
 */
#include "settings/setting_rows.h"

#include <algorithm>
#include <array>
#include <vector>

#include "render/colour.h"
#include "sim/rules.h"
#include "sim/agent_capacity.h"
#include "sim/world.h"

namespace settings {
namespace {

using Items = std::span<const char* const>;

constexpr const char* timers[] = {"Off", "On A", "On B"};
constexpr const char* spaces[] = {"Bounce", "Wrap", "Infinite"};
constexpr const char* trails[] = {"No Trail", "Black", "Last", "Same"};
constexpr const char* penWidths[] = {"1", "2", "3", "4"};
constexpr const char* noYes[] = {"No", "Yes"};
constexpr const char* shapes[] = {"Pointing Triangle", "Static Square Box", "MoveTo LineTo"};
// A group's value is an index into its items, so the order here is part of the meaning of a stored
// value. Seek Cursor starts at 1, which is "N" in this list, while Sound also starts at 1 but uses
// the next list, where that is "Y".
constexpr const char* yesNo[] = {"Y", "N"};
constexpr const char* nY[] = {"N", "Y"};
constexpr const char* notes[] = {"7", "47"};
constexpr const char* voices[] = {"1", "2"};
constexpr const char* instruments[] = {"Mbox", "Glock", "Rhodes", "Breath"};
constexpr const char* beats[] = {"1", "2", "3", "4", "5"};

// The range follows from the item count, so three items give 0 to 2. The row keeps a view of the
// items, which must therefore outlive the table.
SettingRow group(std::string_view name, std::string_view caption, Items items, int start) {
  return {"groups", name,  caption, Kind::Group, {0, static_cast<int>(items.size()) - 1},
          start,    0,     Written::Number, items};
}

SettingRow slider(std::string_view name, std::string_view caption, Range range, int tick,
                  int start, bool countsDown = false) {
  return {"sliders", name, caption, Kind::Slider, range, start, tick, Written::Number, {},
          countsDown};
}

// A Ctrl+click at the surface's top or left edge puts the shape's corner 15 pixels beyond
// it. The places are not bound to this screen: the starting places lie off a small one, and a
// file may come from a larger one; the end is the farthest a window system places anything.
constexpr Range ObstaclePlaces{-15, 32767};

// The obstacles start hidden, beneath the panel.
constexpr ObstacleShape obstacles[ObstacleCount] = {
    {"obstacle_1", 653, 559, 188, 170},
    {"obstacle_2", 1045, 640, 60, 329},
    {"obstacle_3", 288, 544, 321, 73},
};

// The section and names join into keys such as "obstacle_1/left", which the panel view looks up;
// renaming one breaks that lookup. Visibility starts at 0, hidden.
std::vector<SettingRow> obstacleRows(const ObstacleShape& o) {
  return {{o.section, "left", "Obstacle", Kind::Obstacle, ObstaclePlaces, o.left},
          {o.section, "top", "Obstacle", Kind::Obstacle, ObstaclePlaces, o.top},
          {o.section, "visible", "Obstacle", Kind::Obstacle, {0, 1}, 0, 0, Written::Truth}};
}

std::vector<SettingRow> buildRows() {
  const Items rules{swarm::ruleCaptions, swarm::RuleCount};
  const Items colourModes{swarm::colourModeCaptions, swarm::ColourModeCount};
  // Agent numbers count from 0, so the last is one less than the capacity at the time the table is
  // built; setting the maximum population later renews this end.
  const Range agents{0, swarm::agentCapacity() - 1};
  std::vector<SettingRow> rows = {
      group("rule", "Agent Behavioral Rules", rules, 2),
      group("space", "Space", spaces, 1),
      group("trail", "Trail Outline Color", trails, 0),
      group("pen_width", "Pen Width", penWidths, 0),
      group("obstacles", "Enable Obstacles", noYes, 0),
      group("color_mode", "Agent Color Visualization", colourModes, 1),
      group("agent_shape", "Agent Shape Visualization", shapes, 0),
      group("seek_cursor", "Seek Cursor", yesNo, 1),
      group("sound", "Sound", nY, 1),
      group("notes", "Notes", notes, 1),
      group("voices", "Voices", voices, 1),
      group("instrument_1", "Instrument 1", instruments, 1),
      group("instrument_2", "Instrument 2", instruments, 2),
      group("beats_per_second", "Beats per Second", beats, 4),
      slider("sim_speed", "Sim Delay", {0, 60}, 10, 60, true),
      slider("agent_size", "Agent Size", {1, 50}, 5, 10),
      slider("population", "Population", {5, 700}, 50, 300),
      slider("sight_radius", "Sight Radius", {1, 400}, 20, 200),
      slider("independence", "Independence", {1, 2000}, 200, 300),
      slider("variation", "Variation", {0, 200}, 10, 0),
      slider("depth_3d", "3D Depth", {20, 200}, 10, 150),
      slider("cyan_3d", "3D Cyan", {0, 255}, 25, 160, true),
      slider("color_range", "Color Range", {0, 10000}, 1000, 0),
      {"colour", "chosen", "Select Color", Kind::Colour, {0, 0xFFFFFF}, 0xFFFFFF, 0,
       Written::Colour},
  };
  for (const ObstacleShape& o : obstacles)
    std::ranges::copy(obstacleRows(o), std::back_inserter(rows));
  rows.push_back({"voiced_agents", "first", "Voiced agent 1", Kind::VoicedAgent, agents, 0});
  rows.push_back({"voiced_agents", "second", "Voiced agent 2", Kind::VoicedAgent, agents, 15});
  rows.push_back(group("timers", "Timers", timers, 0));
  return rows;
}

// Handed out for writing within this file, while callers outside get a read-only view of the same
// rows and so see changed ranges at once.
std::vector<SettingRow>& table() {
  static std::vector<SettingRow> rows = buildRows();
  return rows;
}

}  // namespace

// Sliders and groups share one space of bare names, so a name must not occur in both. The
// population row is "population" here but "sliders/population" in fileKey().
std::string SettingRow::key() const {
  if (section == "sliders" || section == "groups") return std::string(name);
  return std::string(section) + '/' + std::string(name);
}

std::string fileKey(const SettingRow& row) {
  return std::string(row.section) + '/' + std::string(row.name);
}

std::span<const SettingRow> settingRows() { return table(); }

namespace {

// key() == key, without making the key: the view looks rows up at every change it shows.
bool named(const SettingRow& row, std::string_view key) {
  if (row.section == "sliders" || row.section == "groups") return key == row.name;
  // The length is compared first, which keeps the index of the slash within the key and leaves no
  // room for extra characters between the parts: "obstacle_1/top" needs 10 + 1 + 3 = 14.
  return key.size() == row.section.size() + 1 + row.name.size() && key.starts_with(row.section) &&
         key[row.section.size()] == '/' && key.ends_with(row.name);
}

}  // namespace

const SettingRow* findRow(std::string_view key) {
  for (const SettingRow& row : table())
    if (named(row, key)) return &row;
  return nullptr;
}

std::size_t rowNumber(std::string_view key) {
  // Both pointers lie in the same vector, so their difference is the row's index. An unknown key
  // gives a null pointer and no usable number.
  return static_cast<std::size_t>(findRow(key) - table().data());
}

const ObstacleShape& obstacleShape(int index) { return obstacles[index]; }

void setMaximumPopulation(int maximum) {
  swarm::setMaximumPopulation(maximum);
  // Read back from the simulation after setting it, so the slider's end is the maximum in force
  // there, whatever was asked for. The row's start is left as it is.
  table()[rowNumber("population")].range.max = swarm::maximumPopulation();
  // The records reach as far as the population, and the voiced agents with them.
  const int lastRecord = swarm::agentCapacity() - 1;
  table()[rowNumber("voiced_agents/first")].range.max = lastRecord;
  table()[rowNumber("voiced_agents/second")].range.max = lastRecord;
}

}  // namespace settings
