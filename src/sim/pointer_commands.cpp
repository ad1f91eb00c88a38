/*
 * Applies canvas clicks and pointer moves to the shared world state. The voice, colour and probe
 * gestures all pick their agent through findPointedAgent, which leaves the old choice standing
 * when none is in reach. Gestures that redraw also yield, so handlers may change the world before
 * they return.
 */
#include "sim/pointer_commands.h"

#include <cstdlib>

#include "render/draw.h"
#include "sim/message_pump.h"

namespace swarm {

namespace {
constexpr std::int64_t SearchLimit = 1000;
constexpr int ObstacleTurns = 4;
}  // namespace

std::int64_t pointerDistance(const Agent& agent, int x, int y) {
  return std::llabs(truncToInt(x - agent.x)) + std::llabs(truncToInt(y - agent.y));
}

void findPointedAgent(int x, int y, int& target) {
  std::int64_t best = SearchLimit;
  for (int i = 0; i < world.population; ++i) {
    const std::int64_t distance = pointerDistance(world.agents[i], x, y);
    if (distance < best) {
      best = distance;
      target = i;
    }
  }
}

void toggleCursorFix(int x, int y) {
  world.cursorFixed = !world.cursorFixed;
  if (!world.cursorFixed) return;  // freed: it stays put until the pointer moves
  world.cursorX = x;
  world.cursorY = y;
  world.cursorZ = world.worldHeight / 2;
}

void followPointer(int x, int y) {
  if (world.cursorFixed) return;
  world.cursorX = x;
  world.cursorY = y;
}

void selectVoicedAgent(int x, int y) {
  const int silenced = world.voicedAgent2;
  // Must precede the search, which overwrites voicedAgent1 in place; with no agent in reach, both
  // voices end on the same agent.
  world.voicedAgent2 = world.voicedAgent1;
  findPointedAgent(x, y, world.voicedAgent1);
  drawAgent(world.agents[silenced]);
  yieldBetweenAgents();
  // Re-read: a handler may have chosen again meanwhile.
  drawAgent(world.agents[world.voicedAgent1]);
  yieldBetweenAgents();
}

void assignChosenColor(int x, int y) {
  findPointedAgent(x, y, world.pointedAgent);
  Agent& agent = world.agents[world.pointedAgent];
  agent.color = world.chosenColor;
  drawAgent(agent);
  yieldBetweenAgents();
}

const Agent& probeAgent(int x, int y) {
  findPointedAgent(x, y, world.pointedAgent);
  return world.agents[world.pointedAgent];
}

int takeObstacleTurn() {
  // The stored value runs one ahead, up to 4: a counter of 3 returns 3 and stores 4, then 4 % 4
  // returns 0 and stores 1.
  const int turn = world.obstacleCounter % ObstacleTurns;
  world.obstacleCounter = turn + 1;
  return turn;
}

}  // namespace swarm
