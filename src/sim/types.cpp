/*
 * Settles at start-up which truncation is used, and clamps the values neither can convert.
 */
#include "sim/types.h"

#include <cmath>
#include <limits>

namespace swarm {

const bool x87TruncatesDirectly = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("sse3") != 0;
}();

std::int32_t truncToIntBeyondRange(Extended value) {
  // NaN would otherwise fail the comparison below and yield the minimum.
  if (std::isnan(value)) return 0;
  return value > 0 ? std::numeric_limits<std::int32_t>::max()
                   : std::numeric_limits<std::int32_t>::min();
}

}  // namespace swarm
