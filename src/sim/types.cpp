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
  // A direct conversion switches the x87 rounding mode twice, which is slow and, depending on
  // code placement, sometimes very slow. Converting through double truncates with one SSE
  // instruction; rounding to double can carry the value across a whole number, only ever
  // away from zero, and one comparison in extended precision takes that step back.
  // The correction is branch-free: the sign of a difference of two positions is anyone's guess.
  std::int32_t truncated = static_cast<std::int32_t>(static_cast<double>(value));
  const bool positive = value >= 0;
  truncated -= (truncated > value) & positive;
  truncated += (truncated < value) & !positive;
  return truncated;
}

}  // namespace swarm
