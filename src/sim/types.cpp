#include "sim/types.h"

#include <cmath>
#include <limits>

namespace swarm {

std::int32_t truncToInt(Extended value) {
  constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
  constexpr auto highest = std::numeric_limits<std::int32_t>::max();
  if (std::isnan(value)) return 0;
  if (value <= static_cast<Extended>(lowest)) return lowest;
  if (value >= static_cast<Extended>(highest)) return highest;
  return static_cast<std::int32_t>(value);  // the conversion itself truncates toward zero
}

}  // namespace swarm
