#pragma once

// Small helpers for placing agents in a test world.

#include "sim/world.h"

namespace swarm::testing {

struct Placement {
  Extended x = 0;
  Extended y = 0;
  Extended dx = 0;
  Extended dy = 0;
  Extended z = 0;
};

inline Agent& place(int i, const Placement& p) {
  Agent& agent = world.agents[i];
  agent.who = i;
  agent.x = p.x;
  agent.y = p.y;
  agent.z = p.z;
  agent.dx = p.dx;
  agent.dy = p.dy;
  return agent;
}

// Scatters the first `count` agents far apart (beyond every sight radius and the nearest-search
// limit) so that a test can bring in just the few it needs.
inline void scatterFarApart(int count) {
  for (int i = 0; i < count; ++i) place(i, {.x = 20000.0L * (i + 1), .y = -20000.0L * (i + 1)});
}

}  // namespace swarm::testing
