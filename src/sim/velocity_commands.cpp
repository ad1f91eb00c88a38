/*
 * Rewrites planar velocities from a speed and an angle, for one agent or for every record; dz is
 * left alone.
 */
#include "sim/velocity_commands.h"

#include <cmath>
#include <numbers>

#include "sim/random.h"
#include "sim/steering.h"

namespace swarm {

void setAgentHeading(Agent& agent, Extended theta) {
  // Read before dx changes, since both new components need the old speed.
  const Extended s = speed(agent);
  agent.dx = std::cos(theta) * s;
  agent.dy = std::sin(theta) * s;
}

void setAgentSpeed(Agent& agent, Extended v) {
  // Taken before either component is overwritten; a negative v would send the agent the opposite
  // way.
  const Extended phi = heading(agent);
  agent.dx = v * std::cos(phi);
  agent.dy = v * std::sin(phi);
}

void setAllHeadings(Extended theta) {
  for (Agent& agent : world.agents) setAgentHeading(agent, theta);
}

void setAllSpeeds(Extended v) {
  for (Agent& agent : world.agents) setAgentSpeed(agent, v);
}

void equalizeSpeedRandomizeDirection() {
  constexpr int HeadingSteps = 6283;  // thousandths of a radian
  for (Agent& agent : world.agents) {
    const double theta = random(HeadingSteps) / 1000.0 - std::numbers::pi;
    agent.dx = 2 * std::cos(theta);
    agent.dy = 2 * std::sin(theta);
  }
}

}  // namespace swarm
