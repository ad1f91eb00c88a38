#include "ui/live/scene_glide.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>

#include "settings/settings_model.h"

namespace {

const settings::SettingRow& sliderRow(std::size_t i) {
  return *settings::findRow(sliderSettings[i].key);
}

std::int64_t steadyMilliseconds() {
  static QElapsedTimer clock = [] {
    QElapsedTimer started;
    started.start();
    return started;
  }();
  return clock.elapsed();
}

}  // namespace

SceneGlide::SceneGlide(QObject* parent)
    : QObject(parent), timer_(new QTimer(this)), clock_(steadyMilliseconds) {
  // Named as a window timer, so that tests hold it like the others.
  timer_->setObjectName("TimerSceneGlide");
  timer_->setInterval(TickMilliseconds);
  connect(timer_, &QTimer::timeout, this, &SceneGlide::tick);
}

void SceneGlide::start(const Positions& from, const Positions& to) {
  from_ = from;
  to_ = to;
  for (std::size_t i = 0; i < from.size(); ++i) {
    placed_[i] = settings::model().value(sliderRow(i));
    following_[i] = true;
  }
  startedAt_ = clock_();
  timer_->start();
}

void SceneGlide::tick() {
  const double total = seconds_ * 1000.0;
  const double done =
      total <= 0 ? 1.0 : std::clamp(static_cast<double>(clock_() - startedAt_) / total, 0.0, 1.0);
  for (std::size_t i = 0; i < from_.size(); ++i) {
    const settings::SettingRow& row = sliderRow(i);
    if (!following_[i]) continue;
    if (settings::model().value(row) != placed_[i]) {
      following_[i] = false;  // moved by something else meanwhile
      continue;
    }
    placed_[i] = from_[i] + static_cast<int>(std::lround((to_[i] - from_[i]) * done));
    settings::model().set(row, placed_[i]);
    placed_[i] = settings::model().value(row);
  }
  if (done >= 1.0) timer_->stop();
}
