#pragma once

#include <QObject>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>

#include "ui/panel/panel_settings.h"

// The sliders of a recalled scene moving smoothly from where they were to the scene's values,
// a little at every tick of its timer, each position the straight line's at that moment,
// rounded. A slider that something else moves meanwhile (the user, drift, a controller) leaves
// the glide and stays where it was put.
class SceneGlide : public QObject {
 public:
  using Positions = std::array<int, sliderSettings.size()>;
  using Clock = std::function<std::int64_t()>;  // milliseconds, never going back

  explicit SceneGlide(QObject* parent);

  void setSeconds(double seconds) { seconds_ = seconds; }
  double seconds() const { return seconds_; }
  // Tests put their own clock in place, so that no test waits for the glide.
  void setClock(Clock clock) { clock_ = std::move(clock); }

  // From `from` (where the sliders are) to `to`; replaces a glide under way.
  void start(const Positions& from, const Positions& to);
  bool gliding() const { return timer_->isActive(); }

  static constexpr int TickMilliseconds = 16;  // about the display's frame

 private:
  void tick();

  QTimer* timer_;
  Clock clock_;
  double seconds_ = 0;
  std::int64_t startedAt_ = 0;
  Positions from_{}, to_{}, placed_{};
  std::array<bool, sliderSettings.size()> following_{};
};
