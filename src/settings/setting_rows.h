#pragma once

#include <span>
#include <string>
#include <string_view>

// Every value a user can set, one row each, described once and with no widget: where the
// settings file keeps it, the caption the panel shows for it, what it may be and what it starts
// at. The panel builds its controls from these rows; the settings file, the command line, drift,
// scenes, remote and headless runs all name a setting by its row.
//
// Values are whole numbers in the settings file's own terms: a slider's position, a group's
// item index counting from 0, an obstacle's corner in pixels, 0 or 1 for its visibility, an
// agent's number, and the chosen colour as 0xRRGGBB.
namespace settings {

struct Range {
  int min = 0;
  int max = 0;
  bool contains(int value) const { return value >= min && value <= max; }
  int clamped(int value) const { return value < min ? min : value > max ? max : value; }
  bool operator==(const Range&) const = default;
};

// How a person reads the value in the settings file: a number, true or false, or #rrggbb.
enum class Written { Number, Truth, Colour };

enum class Kind { Slider, Group, Colour, Obstacle, VoicedAgent };

struct SettingRow {
  std::string_view section;  // the settings file's section: "sliders", "groups", "obstacle_1"…
  std::string_view name;     // the key within it: "population", "rule", "left"…
  std::string_view caption;  // as the panel shows it: "Population", "Agent Behavioral Rules"…
  Kind kind = Kind::Slider;
  Range range;
  int start = 0;  // where the control starts; the world may start elsewhere (Color Range)
  int tick = 0;   // a slider's tick interval; 0 for the rest
  Written written = Written::Number;
  std::span<const char* const> items;  // a group's items, in order; empty for the rest
  bool countsDown = false;  // the edit beside the slider shows its maximum minus its position

  // How the setting is named outside the file: a slider's or a group's own name, and
  // "section/name" for the rest ("colour/chosen", "obstacle_2/top", "voiced_agents/first").
  std::string key() const;
  bool isTimers() const { return section == "groups" && name == "timers"; }
};

// In the order a whole panel is given back: the rule first, for choosing it presets other
// controls; then the other groups, the sliders, the colour, the obstacles after their switch
// (whose "No" hides all three), the voiced agents; the Timers group last, for a change of it
// enters the run loop.
std::span<const SettingRow> settingRows();

// The row whose key() is `key`, or null.
const SettingRow* findRow(std::string_view key);

// The row's number in settingRows(); the key must name a row.
std::size_t rowNumber(std::string_view key);

// An obstacle's section in the file, its starting corner and its fixed size in pixels.
constexpr int ObstacleCount = 3;
struct ObstacleShape {
  std::string_view section;
  int left, top, width, height;
};
const ObstacleShape& obstacleShape(int index);  // 0..ObstacleCount-1

// Raises the upper end of Population, once at start, and of the voiced agents with it.
void setPopulationMaximum(int maximum);

// The settings file's own name of a setting: "section/name".
std::string fileKey(const SettingRow& row);

}  // namespace settings
