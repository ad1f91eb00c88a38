// Any bytes through the whole check that a settings file passes before anything of it is
// applied, against the ranges of the settings' rows. The check never crashes or hangs;
// what it refuses it names in one short readable line; what it accepts lies within the controls'
// ranges, and saved by the program and read again it gives the same settings.

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <variant>

#include "fuzz_check.h"
#include "settings/setting_rows.h"
#include "settings/settings_file.h"

namespace {

using fuzzing::expect;

const SettingsLimits& panelLimits() {
  static const SettingsLimits limits = rowLimits();
  return limits;
}

const QString& scratchFile() {
  static const QTemporaryDir folder;
  static const QString file = QDir(folder.path()).filePath("settings.ini");
  return file;
}

// Every row's range: a slider's own, a group's items, the places a Ctrl+click can put an
// obstacle, the agents there are, #rrggbb for the colour.
void expectWithinLimits(const PanelSettings& s, const SettingsLimits& limits) {
  expect(s.values.size() == settings::settingRows().size(), "an accepted file gives every setting");
  for (std::size_t i = 0; i < s.values.size(); ++i)
    expect(limits.ranges[i].contains(s.values[i]),
           "an accepted value is within the range of its setting",
           QString::fromStdString(settings::settingRows()[i].key()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static int argc = 1;
  static char name[] = "settings_file_fuzz";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  panelLimits();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const SettingsLimits& limits = panelLimits();
  const auto read = readSettingsText(bytes, limits);
  if (const QString* problem = std::get_if<QString>(&read)) {
    expect(fuzzing::isOneReadableLine(*problem, 200), "a refusal is one short readable line",
           *problem);
    return 0;
  }
  const PanelSettings& accepted = std::get<PanelSettings>(read);
  expectWithinLimits(accepted, limits);

  const auto failedSave = writeSettingsFile(scratchFile(), accepted);
  expect(!failedSave, "accepted settings can be saved", failedSave.value_or(QString()));
  const auto again = readSettingsFile(scratchFile(), limits);
  const QString* problem = std::get_if<QString>(&again);
  expect(!problem, "saved settings are read again", problem ? *problem : QString());
  expect(std::get<PanelSettings>(again) == accepted, "saved and read again, they are the same");
  return 0;
}
