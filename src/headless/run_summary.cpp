/*
 * Builds the JSON summary by joining strings and derives the name it is saved under. The setting
 * rows and the model's values are matched by index, so both must keep the same order, and each
 * value is spelt according to its row's `written` kind. Nothing is escaped, so a new text field
 * must keep to characters that JSON takes as they are.
 */
#include "headless/run_summary.h"

#include <cstdio>
#include <span>

#include "headless/program_version.h"
#include "settings/setting_rows.h"
#include "settings/settings_model.h"

namespace headless {
namespace {

// As the settings file writes it: a number, true or false, or "#rrggbb".
std::string settingJson(const settings::SettingRow& row, int value) {
  switch (row.written) {
    case settings::Written::Truth: return value ? "true" : "false";
    case settings::Written::Colour: {
      char colour[16];
      // Six padded digits keep leading zeros, so 255 becomes "#0000ff"; the mask drops bits above
      // the lowest 24, which could add digits.
      std::snprintf(colour, sizeof colour, "\"#%06x\"", static_cast<unsigned>(value) & 0xFFFFFFu);
      return colour;
    }
    case settings::Written::Number: break;
  }
  return std::to_string(value);
}

// The keys and the version are the program's own: letters, digits, '_', '/', '.', nothing that
// JSON escapes.
std::string quoted(const std::string& text) { return '"' + text + '"'; }

std::string settingsJson(const settings::SettingsModel& model) {
  const std::span<const settings::SettingRow> rows = settings::settingRows();
  std::string json = "{";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The comma goes before each row but the first, since JSON allows none after the last.
    json += i == 0 ? "\n    " : ",\n    ";
    json += quoted(settings::fileKey(rows[i])) + ": " + settingJson(rows[i], model.value(i));
  }
  return json + "\n  }";
}

}  // namespace

std::string summaryJson(const RunSummary& summary, const settings::SettingsModel& model) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f", summary.seconds);
  return "{\n  \"program\": " + quoted(ProgramName) + ",\n  \"version\": " +
         quoted(programVersion()) + ",\n  \"seed\": " + std::to_string(summary.seed) +
         ",\n  \"settings\": " + settingsJson(model) +
         ",\n  \"world_width\": " + std::to_string(summary.worldWidth) +
         ",\n  \"world_height\": " + std::to_string(summary.worldHeight) +
         ",\n  \"steps\": " + std::to_string(summary.steps) +
         ",\n  \"every\": " + std::to_string(summary.every) + ",\n  \"seconds\": " + seconds +
         "\n}\n";
}

std::string summaryPathOf(const std::string& csvPath) {
  const std::string suffix = ".csv";
  // run.csv gives run.json and run.txt gives run.txt.json; a path that is just .csv is not
  // shortened and gives .csv.json.
  const bool namedCsv = csvPath.size() > suffix.size() &&
                        csvPath.compare(csvPath.size() - suffix.size(), suffix.size(), suffix) == 0;
  return (namedCsv ? csvPath.substr(0, csvPath.size() - suffix.size()) : csvPath) + ".json";
}

}  // namespace headless
