#pragma once

#include <span>

namespace measure {

// How the world's edges behave, in the order of the Space group's items.
enum class Space { Bounce = 0, Wrap = 1, Infinite = 2 };

// One agent as the measures see it: canvas pixels, and pixels a step.
struct AgentSample {
  double x = 0;
  double y = 0;
  double dx = 0;
  double dy = 0;
};

// The live agents and the world they move in: all that the measures read.
struct SwarmSample {
  std::span<const AgentSample> agents;  // the population is their number
  Space space = Space::Bounce;
  double width = 0;   // under Wrap, the torus the agents live on
  double height = 0;
  double sightRadius = 0;  // two agents this close or closer belong to one group
};

}  // namespace measure
