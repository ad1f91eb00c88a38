#pragma once

#include <vector>

#include "measure/swarm_sample.h"

namespace swarm {
struct World;
}

namespace measure {

// The live agents of `world` as the measures read them, copied into `agents`, in the space
// that the Space group's item `spaceMode` chooses (0 Bounce, 1 Wrap, 2 Infinite).
SwarmSample sampleOf(const swarm::World& world, int spaceMode, std::vector<AgentSample>& agents);

}  // namespace measure
