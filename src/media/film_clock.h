#pragma once

#include <cmath>
#include <cstdint>

namespace media {

// Time in a film, counted exactly. A tick is 1 / (1000 x steps per second) of a second, so that
// a step of the swarm (1000 ticks), a millisecond of a timer or of the Sim Delay (steps per
// second ticks) are whole ticks, and a frame's moment is compared without rounding.
class FilmClock {
 public:
  FilmClock(int fps, int stepsPerSecond) : fps_(fps), stepsPerSecond_(stepsPerSecond) {}

  int fps() const { return fps_; }

  std::int64_t ticksOfMilliseconds(std::int64_t milliseconds) const {
    return milliseconds * stepsPerSecond_;
  }

  // One step takes its own time and then the Sim Delay's pause, as on the screen.
  std::int64_t stepTicks(int simDelayMilliseconds) const {
    return 1000 + ticksOfMilliseconds(simDelayMilliseconds);
  }

  // Whether the moment `ticks` comes no later than frame `frame`, shown at frame / fps seconds.
  bool byFrame(std::int64_t ticks, std::int64_t frame) const {
    return ticks * fps_ <= frame * 1000 * stepsPerSecond_;
  }

  // The last whole tick at or before frame `frame`.
  std::int64_t frameTicks(std::int64_t frame) const {
    return frame * 1000 * stepsPerSecond_ / fps_;
  }

  // Exact for every moment that is a whole number of milliseconds, as the timers' are.
  std::int64_t microseconds(std::int64_t ticks) const { return ticks * 1000 / stepsPerSecond_; }

  // Frames in a film of `seconds`: the nearest whole number, and never none.
  static std::int64_t frameCount(double seconds, int fps) {
    const auto frames = std::llround(seconds * fps);
    return frames < 1 ? 1 : frames;
  }

 private:
  int fps_;
  int stepsPerSecond_;
};

}  // namespace media
