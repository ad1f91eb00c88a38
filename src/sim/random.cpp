#include "sim/random.h"

namespace swarm {
namespace {

// A 64-bit linear congruential generator; its top 31 bits are the raw value.
std::uint64_t state = 0x853C49E6748FEA9BULL;

std::int32_t nextRaw() {
  state = state * 6364136223846793005ULL + 1442695040888963407ULL;
  return static_cast<std::int32_t>(state >> 33);
}

}  // namespace

std::int32_t random(std::int32_t n) {
  if (n <= 0) return 0;  // nothing to choose from: no draw
  return nextRaw() % n;
}

void seedRandom(std::uint32_t seed) { state = seed; }

}  // namespace swarm
