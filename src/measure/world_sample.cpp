/*
 * Copies the world's live agents into the caller's vector and returns a sample that views it, so
 * the sample holds only while that vector lives and is not resized.
 */
#include "measure/world_sample.h"

#include <algorithm>

#include "sim/agent_capacity.h"
#include "sim/world.h"

namespace measure {

SwarmSample sampleOf(const swarm::World& world, int spaceMode, std::vector<AgentSample>& agents) {
  // A negative population counts as none, and the capacity bounds the reads from the world's
  // agents.
  const int population = std::clamp(world.population, 0, swarm::agentCapacity());
  agents.resize(population);
  for (int i = 0; i < population; ++i) {
    const swarm::Agent& a = world.agents[i];
    agents[i] = {static_cast<double>(a.x), static_cast<double>(a.y), static_cast<double>(a.dx),
                 static_cast<double>(a.dy)};
  }
  // Any value other than 1 or 2 means Bounce.
  const Space space = spaceMode == 1 ? Space::Wrap : spaceMode == 2 ? Space::Infinite : Space::Bounce;
  return {agents, space, static_cast<double>(world.worldWidth),
          static_cast<double>(world.worldHeight), static_cast<double>(world.sightRadius)};
}

}  // namespace measure
