/*
 * Defines the shared simulation state and the two ways of filling it with random agents. Start-up
 * goes through every record, live or dormant, while randomizing touches only the first
 * `population` records and also resets the counters. Both draw each agent and yield before going
 * on to the next.
 */
#include "sim/world.h"

#include "render/draw.h"
#include "sim/message_pump.h"
#include "sim/panel_view.h"
#include "sim/random.h"

namespace swarm {

World world;
Host host;

namespace {

// Positions are drawn in x, y, z order; z takes its range from the height.
void placeRandomly(Agent& agent) {
  agent.x = random(world.worldWidth) - 1;
  agent.y = random(world.worldHeight) - 1;
  agent.z = random(world.worldHeight) - 1;
}

// One velocity component drawn from `steps` values of `stepSize` around 0.
Extended randomComponent(int steps, double stepSize) {
  // 100 steps of 0.04 run from -2 to 1.96, and 1000 steps of 0.004 from -2 to 1.996.
  return (random(steps) - steps / 2) * stepSize;
}

}  // namespace

void createPopulation() {
  for (int i = 0; i < agentCapacity(); ++i) {
    Agent& agent = world.agents[i];
    agent.who = i;
    eraseAgent(agent);
    agent.color = 0x808080;
    placeRandomly(agent);
    agent.dy = randomComponent(100, 0.04);
    agent.dx = randomComponent(100, 0.04);
    agent.dz = randomComponent(100, 0.04);
    drawAgent(agent);
    yieldBetweenAgents();
  }
  host.panel->setSimDelaySliderToMaximum();
}

void randomizeAll() {
  clearScreen();
  if (world.anaglyph) world.depth3d = host.panel->depthPosition();
  world.iteration = 0;
  world.obstacleCounter = 0;
  world.maxNeighbors = 0;
  for (int i = 0; i < world.population; ++i) {
    Agent& agent = world.agents[i];
    agent.who = i;
    eraseAgent(agent);
    placeRandomly(agent);
    // The previous position follows the jump, so that no trail is drawn across the canvas from the
    // old place.
    agent.prevX = agent.x;
    agent.prevY = agent.y;
    agent.dy = randomComponent(1000, 0.004);
    agent.dx = randomComponent(1000, 0.004);
    agent.dz = randomComponent(1000, 0.004);
    drawAgent(agent);
    yieldBetweenAgents();
  }
}

}  // namespace swarm
