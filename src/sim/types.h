#pragma once

#include <cstdint>

namespace swarm {

// Positions and velocities are kept in x87 extended precision (80-bit long double).
using Extended = long double;

// A colour laid out as 0x00BBGGRR: red in the low byte, blue in the third byte.
using TColor = std::uint32_t;

// A canvas pixel position; x grows to the right, y downwards.
struct TPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Truncates toward zero to a 32-bit integer, defined for every input: NaN gives 0 and values
// beyond the 32-bit range are clamped to its ends. Every conversion of a real value to a
// pixel coordinate or a whole-pixel distance goes through here.
std::int32_t truncToInt(Extended value);

}  // namespace swarm
