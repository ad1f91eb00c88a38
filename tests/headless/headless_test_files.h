#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/setting_rows.h"
#include "settings/settings_file.h"

namespace headless_testing {

// A settings file as "Save Settings…" writes it: every row at its start but for `changes`.
inline void writeSettings(const QString& path,
                          const std::vector<std::pair<std::string_view, int>>& changes) {
  PanelSettings saved;
  for (const settings::SettingRow& row : settings::settingRows()) saved.values.push_back(row.start);
  for (const auto& [key, value] : changes) saved.values[settings::rowNumber(key)] = value;
  writeSettingsFile(path, saved);
}

// The lines of a text file, each split at its commas.
inline std::vector<QStringList> csvRows(const QString& path) {
  QFile file(path);
  std::vector<QStringList> rows;
  if (!file.open(QIODevice::ReadOnly)) return rows;
  for (const QByteArray& line : file.readAll().split('\n'))
    if (!line.isEmpty()) rows.push_back(QString::fromUtf8(line).split(u','));
  return rows;
}

inline QStringList filesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace headless_testing
