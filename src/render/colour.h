#pragma once

#include "sim/world.h"

namespace swarm {

// The fill colour of an agent in the current colour mode (normal view).
TColor chooseDrawColor(const Agent& agent);

// The brush colour for an agent whose fill colour is drawColor: white for a voiced agent
// while sound is on, drawColor otherwise.
TColor brushColorFor(const Agent& agent, TColor drawColor);

}  // namespace swarm
