#pragma once

#include "sim/world.h"

namespace swarm {

// Runs steps until `stopped` is found set. Nests when entered from a handler of a running loop.
void runLoop();

// One complete pass over the live agents.
void simulationStep();

// Moves one agent, applies the space topology, draws it and records its previous position.
void moveAgent(Agent& agent);

enum SpaceMode { Bounce = 0, Wrap = 1, Infinite = 2 };

}  // namespace swarm
