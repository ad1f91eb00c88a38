#include "sim/position_lanes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace swarm {
namespace {

// Below 2^20 a float is within 2^-5 of its coordinate, and a difference of two within a
// quarter pixel of the exact one.
constexpr Extended LaneCoordinateLimit = 0x1p20L;

PositionLanes lanes;
bool lanesCurrent = false;  // the lanes hold every live agent's position as it is now
int pumpDepth = 0;

void store(int j) {
  const Agent& agent = world.agents[j];
  lanes.x[j] = PositionLanes::lane(agent.x);
  lanes.y[j] = PositionLanes::lane(agent.y);
  lanes.z[j] = PositionLanes::lane(agent.z);
}

void rebuild() {
  lanes.live = std::clamp(world.population, 0, MaxAgents);
  for (int j = 0; j < lanes.live; ++j) store(j);
  const int padded = (lanes.live + PositionLanes::Width - 1) / PositionLanes::Width *
                     PositionLanes::Width;
  for (int j = lanes.live; j < padded; ++j) {
    lanes.x[j] = lanes.y[j] = lanes.z[j] = PositionLanes::FarOutside;
  }
  lanesCurrent = true;
}

}  // namespace

float PositionLanes::lane(Extended coordinate) {
  if (!(std::fabs(coordinate) < LaneCoordinateLimit)) return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(coordinate);
}

const PositionLanes* trustedLanes() {
  if (world.activeSteps == 0 || pumpDepth > 0) return nullptr;
  // The population changes only in handlers, which mark the lanes stale; checking it as well
  // costs nothing.
  if (!lanesCurrent || lanes.live != std::clamp(world.population, 0, MaxAgents)) rebuild();
  return &lanes;
}

void lanesAtStepStart() { lanesCurrent = false; }

void lanesFollow(const Agent& agent) {
  const std::less<const Agent*> before;
  if (!lanesCurrent || before(&agent, world.agents) || !before(&agent, world.agents + lanes.live))
    return;
  store(static_cast<int>(&agent - world.agents));
}

void lanesBeforePump() { ++pumpDepth; }

void lanesAfterPump(bool handledAnything) {
  --pumpDepth;
  if (handledAnything) lanesCurrent = false;
}

}  // namespace swarm
