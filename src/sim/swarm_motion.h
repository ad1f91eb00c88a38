#pragma once

#include "sim/world.h"

namespace swarm {

// How the swarm as a whole moves, for those who follow it from outside the program.
struct SwarmMotion {
  double centreX = 0.0;       // the live agents' mean position, as fractions of the world
  double centreY = 0.0;
  double polarisation = 0.0;  // length of the mean unit heading: 0 scattered, 1 all alike
  double meanSpeed = 0.0;     // pixels a step
};

// Of the live agents; an agent standing still has no heading and counts as none there.
SwarmMotion swarmMotion(const World& world);

}  // namespace swarm
