#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <variant>

#include <vector>

#include "settings/setting_rows.h"

// The panel's settings as an INI file a person can read and edit:
//
//   [format]          version=1
//   [sliders]         one slider position per key (sim_speed, population, ...)
//   [groups]          one item index per radio group, counting from 0 (rule, space, ...)
//   [colour]          chosen=#rrggbb
//   [obstacle_1..3]   left, top (pixels), visible (true or false)
//   [voiced_agents]   first, second (agent numbers)
//
// A file is taken whole or not at all: every value must be there, of its kind and within the
// range of its control. Keys the program does not know are passed over.

inline constexpr int SettingsFormatVersion = 1;

// Everything the user has set, as one value per row of settings::settingRows(), in its order.
struct PanelSettings {
  std::vector<int> values;
  bool operator==(const PanelSettings&) const = default;
};

// What each row's value may be, in the rows' order.
struct SettingsLimits {
  std::vector<settings::Range> ranges;
};

// The rows' own ranges.
SettingsLimits rowLimits();

// Writes the file so that it is replaced in one piece: a failure part way leaves the file that
// was there as it was. The message naming the file and the problem, or nothing.
std::optional<QString> writeSettingsFile(const QString& path, const PanelSettings& settings);

// The settings that a file's bytes hold, or the first problem found: the whole check that a
// file passes before anything of it is applied.
std::variant<PanelSettings, QString> readSettingsText(const QByteArray& bytes,
                                                      const SettingsLimits& limits);

// The settings of the file, or a message naming the file and the first problem found.
std::variant<PanelSettings, QString> readSettingsFile(const QString& path,
                                                      const SettingsLimits& limits);
