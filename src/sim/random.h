#pragma once

#include <cstdint>

namespace swarm {

// The one source of randomness: an integer in [0, n). random(0) returns 0 without drawing.
std::int32_t random(std::int32_t n);

// Starts the generator afresh from a 32-bit seed.
void seedRandom(std::uint32_t seed);

}  // namespace swarm
