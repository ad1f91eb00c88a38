#include "render/colour.h"

namespace swarm {

TColor chooseDrawColor(const Agent& agent) { return agent.color; }

TColor brushColorFor(const Agent&, TColor drawColor) { return drawColor; }

}  // namespace swarm
