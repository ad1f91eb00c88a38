#include "sim/world_size.h"

#include <algorithm>
#include <utility>

#include "sim/panel_view.h"
#include "sim/step.h"
#include "sim/world.h"

namespace swarm {
namespace {

struct Size {
  int width = 0;
  int height = 0;
};
Size requested;  // a size waiting for the next step; none while width is 0

void placeBodies(int width, int height) {
  world.body1.x = (2 * width) / 5;
  world.body2.x = (3 * width) / 5;
  world.body1.y = height / 2;
  world.body2.y = height / 2;
}

// Bounce turns the agent back at the edge it crossed, Wrap carries it to the opposite edge,
// as the step does at every move; the agent is then inside, however far out it was left.
// Infinite has no edge of its own, so the agent waits on the one it crossed.
void bringInside(Extended& position, Extended& velocity, int limit, int spaceMode) {
  if (position >= 0 && position <= limit) return;
  const bool beyond = position > limit;
  switch (spaceMode) {
    case Bounce:
      position = beyond ? limit : 0;
      if ((beyond && velocity > 0) || (!beyond && velocity < 0)) velocity = -velocity;
      break;
    case Wrap: position = beyond ? 0 : limit; break;
    default: position = beyond ? limit : 0; break;
  }
}

void bringAgentsInside() {
  const int spaceMode = host.panel ? host.panel->spaceMode() : Bounce;
  for (Agent& agent : world.agents) {
    bringInside(agent.x, agent.dx, world.worldWidth, spaceMode);
    bringInside(agent.y, agent.dy, world.worldHeight, spaceMode);
    bringInside(agent.z, agent.dz, world.worldHeight, spaceMode);
    // A trail drawn from where it was would cross the cleared surface.
    agent.prevX = agent.x;
    agent.prevY = agent.y;
  }
}

void applySize(int width, int height) {
  world.worldWidth = width;
  world.worldHeight = height;
  world.cursorX = std::clamp(world.cursorX, 0, width - 1);
  world.cursorY = std::clamp(world.cursorY, 0, height - 1);
  world.cursorZ = std::clamp(world.cursorZ, 0, height - 1);
  placeBodies(width, height);
  bringAgentsInside();
}

}  // namespace

void placeWorld(int width, int height) {
  requested = {};
  world.worldWidth = width;
  world.worldHeight = height;
  world.cursorX = width / 2;
  world.cursorY = height / 2;
  placeBodies(width, height);
}

void requestWorldSize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (world.activeSteps > 0) {
    requested = {width, height};
    return;
  }
  requested = {};
  applySize(width, height);
}

void takeRequestedWorldSize() {
  if (requested.width == 0) return;
  const Size size = std::exchange(requested, {});
  applySize(size.width, size.height);
}

}  // namespace swarm
