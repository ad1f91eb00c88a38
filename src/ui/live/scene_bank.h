#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "ui/live/scene_glide.h"
#include "settings/settings_file.h"
#include "ui/panel/panel_settings.h"

// Nine scenes, each a whole panel setting kept as a settings file of its own
// (<data folder>/scenes/1.ini to 9.ini), so that a file saved by "Save Settings…" can be put
// there by hand. Storing keeps the panel as it stands; recalling gives a scene back as
// "Load Settings…" gives a file, its sliders gliding there when a glide time is set. Each tells
// its outcome in the passing line; a refusal changes nothing.
class SceneBank : public QObject {
 public:
  struct Window {
    std::function<QString()> folder;                      // where the scene files are
    std::function<void(const PanelSettings&)> apply;      // as a loaded settings file is applied
    std::function<void(const QString& line)> tell;        // the passing line
  };

  SceneBank(Window window, QObject* parent);

  static constexpr int Count = 9;

  // Scene n, 1 to 9. False, told, when it was refused.
  bool store(int n);
  bool recall(int n);

  QString fileOf(int n) const;
  SceneGlide& glide() { return *glide_; }

 private:
  bool refuseNumber(int n, const char* what);
  void giveToPanel(const PanelSettings& scene);

  Window window_;
  SceneGlide* glide_;
  bool recalling_ = false;
};
