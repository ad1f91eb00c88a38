#include "sim/position_lanes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <new>

#include "sim/cell_grid.h"

namespace swarm {
namespace {

// Below 2^20 a float is within 2^-5 of its coordinate, and a difference of two within a
// quarter pixel of the exact one.
constexpr Extended LaneCoordinateLimit = 0x1p20L;

constexpr std::align_val_t VectorAlignment{32};

PositionLanes lanes(agentCapacity());
bool lanesCurrent = false;  // the lanes hold every live agent's position as it is now
int pumpDepth = 0;

void store(int j) {
  const Agent& agent = world.agents[j];
  lanes.x[j] = PositionLanes::lane(agent.x);
  lanes.y[j] = PositionLanes::lane(agent.y);
  lanes.z[j] = PositionLanes::lane(agent.z);
}

void rebuild() {
  lanes.live = std::clamp(world.population, 0, agentCapacity());
  for (int j = 0; j < lanes.live; ++j) store(j);
  const int padded = PositionLanes::paddedLength(lanes.live);
  for (int j = lanes.live; j < padded; ++j) {
    lanes.x[j] = lanes.y[j] = lanes.z[j] = PositionLanes::FarOutside;
  }
  lanes.generation += 1;
  lanesCurrent = true;
}

}  // namespace

PositionLanes::PositionLanes(int capacity) {
  const std::size_t axis = static_cast<std::size_t>(paddedLength(capacity));
  storage_.reset(static_cast<float*>(::operator new[](3 * axis * sizeof(float), VectorAlignment)));
  x = storage_.get();
  y = x + axis;
  z = y + axis;
}

void PositionLanes::AlignedDelete::operator()(float* p) const {
  ::operator delete[](p, VectorAlignment);
}

void sizeLanesForCapacity() {
  const unsigned generation = lanes.generation;
  lanes = PositionLanes(agentCapacity());
  lanes.generation = generation + 1;
  lanesCurrent = false;
}

float PositionLanes::lane(Extended coordinate) {
  if (!(std::fabs(coordinate) < LaneCoordinateLimit)) return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(coordinate);
}

const PositionLanes* trustedLanes() {
  if (world.activeSteps == 0 || pumpDepth > 0) return nullptr;
  // The population changes only in handlers, which mark the lanes stale; checking it as well
  // costs nothing.
  if (!lanesCurrent || lanes.live != std::clamp(world.population, 0, agentCapacity())) rebuild();
  return &lanes;
}

void lanesAtStepStart() { lanesCurrent = false; }

void lanesFollow(const Agent& agent) {
  const std::less<const Agent*> before;
  const Agent* records = world.agents.data();
  if (!lanesCurrent || before(&agent, records) || !before(&agent, records + lanes.live)) return;
  const int j = static_cast<int>(&agent - records);
  store(j);
  cellsFollow(lanes, j);
}

void lanesBeforePump() { ++pumpDepth; }

void lanesAfterPump(bool handledAnything) {
  --pumpDepth;
  if (handledAnything) lanesCurrent = false;
}

}  // namespace swarm
