#include "ui/live/scene_bank.h"

#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>

#include "settings/settings_file.h"
#include "settings/settings_model.h"

namespace {

// Where the i-th slider's value sits among a PanelSettings' values.
std::size_t rowOfSlider(std::size_t i) {
  return settings::numberOf(*settings::findRow(sliderSettings[i].key));
}

SceneGlide::Positions slidersOf(const PanelSettings& settings) {
  SceneGlide::Positions positions{};
  for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = settings.values[rowOfSlider(i)];
  return positions;
}

}  // namespace

SceneBank::SceneBank(Window window, QObject* parent)
    : QObject(parent), window_(std::move(window)), glide_(new SceneGlide(this)) {}

QString SceneBank::fileOf(int n) const {
  return QDir(window_.folder()).filePath(QStringLiteral("%1.ini").arg(n));
}

bool SceneBank::refuseNumber(int n, const char* what) {
  if (n >= 1 && n <= Count) return false;
  window_.tell(QStringLiteral("No scene %1 to %2: the scenes are 1 to %3.")
                   .arg(n)
                   .arg(QLatin1String(what))
                   .arg(Count));
  return true;
}

bool SceneBank::store(int n) {
  if (refuseNumber(n, "store")) return false;
  QDir().mkpath(window_.folder());
  if (const auto problem = writeSettingsFile(fileOf(n), {settings::model().values()})) {
    window_.tell(*problem);
    return false;
  }
  window_.tell(QStringLiteral("Scene %1 stored").arg(n));
  return true;
}

// A scene's handlers let other events run (a new population draws every agent), and with them
// another recall: that one is refused rather than mixed into the first.
bool SceneBank::recall(int n) {
  if (refuseNumber(n, "recall")) return false;
  if (recalling_) {
    window_.tell(QStringLiteral("Scene %1 waits: a scene is still being recalled.").arg(n));
    return false;
  }
  const QScopedValueRollback busy(recalling_, true);
  if (!QFileInfo::exists(fileOf(n))) {
    window_.tell(QStringLiteral("Scene %1 is empty: Ctrl+%1 stores the panel in it.").arg(n));
    return false;
  }
  const auto read = readSettingsFile(fileOf(n), rowLimits());
  if (const QString* problem = std::get_if<QString>(&read)) {
    window_.tell(*problem);
    return false;
  }
  giveToPanel(std::get<PanelSettings>(read));
  window_.tell(QStringLiteral("Scene %1 recalled").arg(n));
  return true;
}

// With a glide, everything but the sliders changes at once and the sliders stay where they
// were (also where choosing the rule had preset one), then set off towards the scene's values.
void SceneBank::giveToPanel(const PanelSettings& scene) {
  if (glide_->seconds() <= 0) {
    window_.apply(scene);
    return;
  }
  const SceneGlide::Positions now = slidersOf(PanelSettings{settings::model().values()});
  PanelSettings atOnce = scene;
  for (std::size_t i = 0; i < now.size(); ++i) atOnce.values[rowOfSlider(i)] = now[i];
  window_.apply(atOnce);
  glide_->start(now, slidersOf(scene));
}
