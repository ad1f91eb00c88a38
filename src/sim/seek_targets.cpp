/*
 * Writes each live agent's target, the index that rule 6 later steers towards.
 */
#include "sim/seek_targets.h"

#include "sim/random.h"
#include "sim/world.h"

namespace swarm {

void seekRandomAgents() {
  for (int i = 0; i < world.population; ++i) world.agents[i].target = random(world.population);
}

void seekNextAgents() {
  for (int i = 0; i < world.population - 1; ++i) world.agents[i].target = i + 1;
  world.agents[world.population - 1].target = 0;
}

void seekThreeLeaders() {
  for (int i = 0; i < world.population; ++i) world.agents[i].target = random(3);
}

// Agents 1, 2 and 3 seek 0; 4, 5 and 6 seek 1.
void seekHierarchy() {
  // Integer division truncates toward zero, so agent 0 is first given itself (-1 / 3 == 0).
  for (int i = world.population - 1; i >= 0; --i) world.agents[i].target = (i - 1) / 3;
  // Must follow the loop, which would overwrite this draw with 0.
  world.agents[0].target = random(world.population);
}

}  // namespace swarm
