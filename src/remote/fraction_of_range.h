#pragma once

#include <cmath>

namespace remote {

// The whole number at `fraction` (0 to 1) of low..high, rounded to the nearest, halves upwards:
// where a fader's float or a knob's 0..127 lands on a slider or a group. OSC and MIDI
// controllers share it, so that the same fraction always lands on the same value.
inline int valueAtFraction(int low, int high, double fraction) {
  const double span = static_cast<double>(high) - low;
  return low + static_cast<int>(std::floor(span * fraction + 0.5));
}

}  // namespace remote
