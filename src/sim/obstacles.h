#pragma once

namespace swarm {

// Reverses the velocity components of agent i that lie in a band along an obstacle's edge.
void obstacleRebound(int i);

}  // namespace swarm
