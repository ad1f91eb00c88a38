#pragma once

// Straightforward scans that follow the definitions of the neighbourhood queries word for word:
// every difference in extended precision, every distance truncated, no shortcuts. The tests
// compare the program's queries against them; the benchmark measures how much faster those are.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "sim/world.h"

namespace swarm::reference {

// The distance as the nearest-neighbour query counts it: the plane distance truncated, then
// in the 3D view that combined with the depth difference and truncated again.
inline int truncatedDistance(const Agent& self, const Agent& other) {
  const double dx = static_cast<double>(other.x - self.x);
  const double dy = static_cast<double>(other.y - self.y);
  int d = truncToInt(std::sqrt(dx * dx + dy * dy));
  if (world.anaglyph) {
    const double dz = static_cast<double>(other.z - self.z);
    d = truncToInt(std::sqrt(dz * dz + static_cast<double>(d) * d));
  }
  return d;
}

inline int nearestNeighbor(int i) {
  const Agent& self = world.agents[i];
  int best = 10000;
  for (int j = 0; j < world.population; ++j) {
    if (j == i) continue;
    const int d = truncatedDistance(self, world.agents[j]);
    if (d < best) {
      best = d;
      world.nearestIndex = j;
      world.nearestDistance = d;
    }
  }
  return world.nearestIndex;
}

inline bool withinRadius(Extended difference, int radius) {
  const std::int64_t truncated = truncToInt(difference);
  return (truncated < 0 ? -truncated : truncated) < radius;
}

inline void agentsInSight(int i) {
  const Agent& self = world.agents[i];
  world.neighborCount = 0;
  world.steerX = 0;
  world.steerY = 0;
  for (int j = 0; j < world.population; ++j) {
    if (j == i) continue;
    const Agent& other = world.agents[j];
    if (withinRadius(other.x - self.x, world.sightRadius) &&
        withinRadius(other.y - self.y, world.sightRadius) &&
        withinRadius(other.z - self.z, world.sightRadius)) {
      world.neighborCount += 1;
      world.steerX += other.dx;
      world.steerY += other.dy;
    }
  }
}

// Asks both queries of the program for agent i and compares every result they leave with
// the plain scans above, bit for bit.
template <class NearestQuery, class SightQuery>
void expectQueriesMatch(int i, NearestQuery programNearest, SightQuery programSight) {
  world.nearestIndex = -1;
  world.nearestDistance = -1;
  nearestNeighbor(i);
  const int expectedIndex = world.nearestIndex;
  const int expectedDistance = world.nearestDistance;
  agentsInSight(i);
  const int expectedCount = world.neighborCount;
  const double expectedX = world.steerX;
  const double expectedY = world.steerY;

  world.nearestIndex = -1;
  world.nearestDistance = -1;
  ASSERT_EQ(programNearest(i), expectedIndex) << "agent " << i;
  ASSERT_EQ(world.nearestDistance, expectedDistance) << "agent " << i;
  programSight(i);
  ASSERT_EQ(world.neighborCount, expectedCount) << "agent " << i;
  ASSERT_EQ(world.steerX, expectedX) << "agent " << i;
  ASSERT_EQ(world.steerY, expectedY) << "agent " << i;
}

}  // namespace swarm::reference
