#include "sim/obstacles.h"

#include "sim/panel_view.h"
#include "sim/world.h"

namespace swarm {
namespace {

// Depth of the band inside each edge in which an agent is turned back.
constexpr int BandDepth = 10;

// Inside the band along the low edge (low < v < low + 10) or along the high edge
// (high - 10 < v < high); the edge lines themselves are outside.
bool inEdgeBand(Extended v, int low, int high) {
  const Extended fromLow = v - low;
  const Extended fromHigh = v - high;
  return (0 < fromLow && fromLow < BandDepth) || (-BandDepth < fromHigh && fromHigh < 0);
}

bool strictlyBetween(Extended v, int low, int high) { return low < v && v < high; }

// Each test acts on the velocity as the previous one left it, so a corner reverses both
// components and a band shared by two obstacles reverses a component twice.
void reboundFrom(const ObstacleRect& shape, Agent& agent) {
  const int right = shape.left + shape.width;
  const int bottom = shape.top + shape.height;
  if (inEdgeBand(agent.x, shape.left, right) && strictlyBetween(agent.y, shape.top, bottom)) {
    agent.dx = -agent.dx;
  }
  if (inEdgeBand(agent.y, shape.top, bottom) && strictlyBetween(agent.x, shape.left, right)) {
    agent.dy = -agent.dy;
  }
}

}  // namespace

void obstacleRebound(int i) {
  Agent& agent = world.agents[i];
  // Each shape is read when its turn comes, as the window shows it at that moment.
  for (int k = 0; k < PanelView::ObstacleCount; ++k) {
    const ObstacleRect shape = host.panel->obstacle(k);
    if (shape.visible) reboundFrom(shape, agent);
  }
}

}  // namespace swarm
