/*
 * Loads the settings file, if one is named, before the command line's choices, so that those
 * override the file; a problem with the file returns early, with no choices applied.
 */
#include "ui/window_start.h"

#include "desktop/command_line.h"
#include "settings/settings_model.h"
#include "settings/start_settings.h"
#include "ui/keep/kept_files.h"
#include "ui/main_window.h"

std::optional<QString> applyStartSettings(TForm1& form, const desktop::StartOptions& options) {
  if (!options.settingsFile.isEmpty()) {
    if (auto problem = form.keptFiles().loadSettingsFile(options.settingsFile)) return problem;
  }
  settings::applyChoices(settings::model(), desktop::startChoicesOf(options.panel));
  return std::nullopt;
}
