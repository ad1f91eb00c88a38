#pragma once

// Quick, exact range tests on extended values without loading them onto the x87 stack, which
// is by far the slowest part of scanning every agent's coordinates.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "sim/types.h"

namespace swarm {

static_assert(std::numeric_limits<Extended>::digits == 64 && sizeof(Extended) >= 10,
              "positions are x87 80-bit values: 64-bit mantissa, then sign and exponent");

// An integer that orders extended values as their values do: the sign/exponent word and the
// top 48 mantissa bits, read in one load, with negative values mirrored below zero (so both
// zeros get key 0). A larger key always means a larger value; values that differ only in the
// low 16 mantissa bits (a relative 2^-47) may share a key. NaN and the infinities get keys
// beyond every finite value's.
inline std::int64_t orderKey(const Extended& value) {
  std::uint64_t bits;
  std::memcpy(&bits, reinterpret_cast<const unsigned char*>(&value) + 2, sizeof bits);
  const auto magnitude = static_cast<std::int64_t>(bits & 0x7FFF'FFFF'FFFF'FFFFULL);
  const std::int64_t sign = static_cast<std::int64_t>(bits) >> 63;  // 0 or -1
  return (magnitude ^ sign) - sign;
}

// A half-open interval of keys, tested with one subtraction and one unsigned comparison.
struct KeyRange {
  std::int64_t low = 0;
  std::uint64_t count = 0;

  bool contains(std::int64_t key) const {
    return static_cast<std::uint64_t>(key) - static_cast<std::uint64_t>(low) < count;
  }

  static KeyRange everything() { return {std::numeric_limits<std::int64_t>::min(), ~0ULL}; }
  static KeyRange nothing() { return {0, 0}; }

  // Every key from key(from) to key(to), both included. Contains the key of every value in
  // [from, to]; a value whose key it contains lies within a relative 2^-47 of [from, to].
  static KeyRange between(Extended from, Extended to) {
    const std::int64_t low = orderKey(from);
    return {low, static_cast<std::uint64_t>(orderKey(to)) - static_cast<std::uint64_t>(low) + 1};
  }
};

// Keys of the finite values; NaN and the infinities lie outside.
inline const KeyRange finiteKeys{-0x7FFF'0000'0000'0000LL + 1, 2 * 0x7FFF'0000'0000'0000ULL - 1};

// --- Windows around a coordinate ----------------------------------------------------------

// Key windows decide most comparisons of a coordinate with `centre` from the bits alone. Keys
// stray from their values by at most a relative 2^-47, under 2^-6 pixels for centres below
// 2^40; the windows keep a whole pixel of margin, so a key inside or outside them settles the
// exact comparison. Other centres, and NaN or infinite coordinates, go the exact way.
inline constexpr Extended KeyedCoordinateLimit = 0x1p40L;
inline constexpr Extended KeyMargin = 1;

inline bool keyedCentre(Extended centre) { return std::fabs(centre) < KeyedCoordinateLimit; }

// A window holding every coordinate whose difference from the centre may be below `reach`:
// a finite coordinate outside it differs from the centre by `reach` or more.
inline KeyRange mayBeWithin(Extended centre, Extended reach) {
  if (!keyedCentre(centre)) return KeyRange::everything();
  return KeyRange::between(centre - (reach + KeyMargin), centre + (reach + KeyMargin));
}

// A window holding only coordinates whose difference from the centre is below `reach`.
inline KeyRange surelyWithin(Extended centre, Extended reach) {
  if (!keyedCentre(centre) || reach < KeyMargin) return KeyRange::nothing();
  return KeyRange::between(centre - (reach - KeyMargin), centre + (reach - KeyMargin));
}

// Whether a coordinate may lie in the window; NaN and the infinities are always let through to
// the exact comparison. Bitwise rather than short-circuit operators keep a sweep over all
// agents free of branches that their random layout would mispredict.
inline bool mayBeWithin(const KeyRange& window, const Extended& coordinate) {
  const std::int64_t key = orderKey(coordinate);
  return window.contains(key) | !finiteKeys.contains(key);
}

}  // namespace swarm
