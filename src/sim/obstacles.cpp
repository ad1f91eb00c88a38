#include "sim/obstacles.h"

namespace swarm {

void obstacleRebound(int) {}

}  // namespace swarm
