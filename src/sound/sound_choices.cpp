/*
 * Translates the item numbers of the sound choices into a program number and a beat interval.
 */
#include "sound/sound_choices.h"

#include <array>

namespace swarm {

std::optional<int> instrumentProgram(int item) {
  constexpr std::array programs{10, 9, 4, 121};
  if (item < 0 || item >= static_cast<int>(programs.size())) return std::nullopt;
  return programs[item];
}

// Needs an item of 0 or more; item 4 gives 1000 / 5 = 200 ms.
int beatIntervalMs(int item) { return 1000 / (item + 1); }

}  // namespace swarm
