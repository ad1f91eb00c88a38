#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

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
// pixel coordinate or a whole-pixel distance goes through here, a dozen times per agent drawn.
// A plain conversion would make the x87 unit switch its rounding mode twice; processors with
// SSE3 (all but the first x86-64 ones) truncate in one instruction, and the others read the
// value's bits.
std::int32_t truncToIntBeyondRange(Extended value);  // |value| of 2^31 or more, or NaN

// Whether this processor has the one-instruction truncation. It reads false until the
// program's static objects are set up, which costs only speed.
extern const bool x87TruncatesDirectly;

inline std::int32_t truncToIntFromBits(Extended value) {
  static_assert(sizeof(Extended) >= 10, "x87 80-bit layout: 64-bit mantissa, sign and exponent");
  std::uint64_t mantissa;  // with its explicit leading bit: value = mantissa * 2^(exponent - 63)
  std::uint16_t signAndExponent;
  std::memcpy(&mantissa, &value, sizeof mantissa);
  std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&value) + 8,
              sizeof signAndExponent);
  const int exponent = (signAndExponent & 0x7FFF) - 16383;
  if (exponent < 0) return 0;  // below 1 in magnitude, zeros and subnormals included
  if (exponent > 30) return truncToIntBeyondRange(value);
  const auto magnitude = static_cast<std::int32_t>(mantissa >> (63 - exponent));
  return (signAndExponent & 0x8000) ? -magnitude : magnitude;
}

// Only for |value| below 2^31, and where x87TruncatesDirectly holds.
inline std::int32_t truncToIntDirectly(Extended value) {
  std::int32_t whole;
  asm("fisttpl %0" : "=m"(whole) : "t"(value) : "st");  // pops the value it was given
  return whole;
}

inline std::int32_t truncToInt(Extended value) {
  if (!x87TruncatesDirectly) return truncToIntFromBits(value);
  if (!(std::fabs(value) < 0x1p31L)) return truncToIntBeyondRange(value);  // NaN too
  return truncToIntDirectly(value);
}

}  // namespace swarm
