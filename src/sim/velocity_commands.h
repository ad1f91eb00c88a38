#pragma once

#include "sim/world.h"

namespace swarm {

// Gives the agent heading theta (radians) and keeps its speed: an agent at rest stays at rest.
void setAgentHeading(Agent& agent, Extended theta);

// Gives the agent speed v (pixels per step) and keeps its heading: an agent at rest has
// heading 0, so it starts along +x.
void setAgentSpeed(Agent& agent, Extended v);

// The same for every record, live or dormant, so that agents brought back by a larger
// population move like the rest.
void setAllHeadings(Extended theta);
void setAllSpeeds(Extended v);

// Every record at speed 2 with a random heading in steps of 0.001 from -pi to 6.282 - pi;
// one random draw per record.
void equalizeSpeedRandomizeDirection();

}  // namespace swarm
