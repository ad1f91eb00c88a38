#pragma once

#include <functional>

#include "sim/world.h"

namespace swarm {

// Runs steps until `stopped` is found set. Entered from a handler while a loop is already
// active, it keeps that loop running (clearing `stopped`) and returns at once, so the depth
// of loops never grows with the number of Run commands.
void runLoop();

// The run loop with `beforeEachStep` in place of the message pumping at the top of each turn;
// its false ends the loop as `stopped` does. A film drives the swarm through it on its own clock.
void runLoopWith(const std::function<bool()>& beforeEachStep);

// One complete pass over the live agents.
void simulationStep();

// The Step command: stops any run after one complete step. Between two agents of a step it
// starts the step under way over from agent 0 rather than nesting a second one; either way
// the run ends after one complete pass.
void stepCommand();

// Moves one agent, applies the space topology, draws it and records its previous position.
void moveAgent(Agent& agent);

enum SpaceMode { Bounce = 0, Wrap = 1, Infinite = 2 };

}  // namespace swarm
