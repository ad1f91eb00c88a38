#pragma once

#include "sim/world.h"

namespace swarm {

// Queries over the live agents; results are left in the shared world variables.
int nearestNeighbor(int i);   // sets nearestIndex and nearestDistance
int distanceToCursor(int i);  // truncated planar distance, whole pixels
void agentsInSight(int i);    // sets neighborCount, steerX, steerY

// Sizes the queries' buffers for agentCapacity() records; called once at start.
void sizeQueriesForCapacity();

// Planar speed and direction of motion (0 for an agent at rest).
Extended speed(const Agent& agent);
Extended heading(const Agent& agent);

// Two-stage steering of the agent being updated (currentAgent): blend the steering vector
// with its own velocity, then turn it towards the blend keeping its speed.
void blendSteering();
void steerAgent();

// The planar distance between two points whose coordinate differences are dx and dy: the
// differences are rounded to double before squaring, the root is taken in double.
double squaredDistance(Extended dx, Extended dy);
double planarDistance(Extended dx, Extended dy);

// Rounds to double for the shared steering values, which must stay finite: an overflow
// saturates to the largest double of the same sign (the same direction for atan2), and NaN,
// which no finite input produces, becomes 0.
double toFiniteDouble(Extended value);

// Stores a new planar velocity only when both components are finite; otherwise the agent
// keeps its velocity for this step. Returns whether it was stored.
bool setPlanarVelocity(Agent& agent, Extended dx, Extended dy);

}  // namespace swarm
