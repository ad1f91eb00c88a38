#include "sim/step.h"

#include "render/canvas.h"
#include "render/draw.h"
#include "sim/message_pump.h"
#include "sim/obstacles.h"
#include "sim/position_lanes.h"
#include "sim/panel_view.h"
#include "sim/rules.h"
#include "sim/run_state.h"
#include "sim/step_pacer.h"
#include "sim/world_size.h"

namespace swarm {
namespace {

constexpr int NoTrail = 0;

// Bounce reverses the velocity of a coordinate that left [0, limit]; the position stays.
void bounce(Extended position, Extended& velocity, int limit) {
  if (position > limit || position < 0) velocity = -velocity;
}

// Wrap puts a coordinate that left [0, limit] on the opposite edge, dropping the overshoot.
void wrap(Extended& position, int limit) {
  if (position > limit) position = 0;
  if (position < 0) position = limit;
}

// Counts an activity for as long as it lasts, also when a handler's exception unwinds it.
class ActiveScope {
 public:
  explicit ActiveScope(int& count) : count_(count) { ++count_; }
  ~ActiveScope() { --count_; }
  ActiveScope(const ActiveScope&) = delete;
  ActiveScope& operator=(const ActiveScope&) = delete;

 private:
  int& count_;
};

void drawBodyMarkers() {
  if (world.rule == 12) drawBodyMarker(world.body1);
  if (world.rule == 18) {
    drawBodyMarker(world.body1);
    drawBodyMarker(world.body2);
  }
}

}  // namespace

void runLoop() {
  runLoopWith([] {
    waitForNextLiveStep();
    pumpMessages();
    return true;
  });
}

void runLoopWith(const std::function<bool()>& beforeEachStep) {
  world.stopped = false;
  if (world.activeRunLoops > 0) return;
  const ActiveScope active(world.activeRunLoops);
  const RunningScope running;
  while (!world.stopped && beforeEachStep()) {
    if (world.anaglyph) world.depth3d = 220 - host.panel->depthPosition();
    world.iteration += 1;
    simulationStep();
  }
}

void simulationStep() {
  const ActiveScope active(world.activeSteps);
  const RunningScope running;
  if (world.activeSteps == 1) {
    world.stepRestartPending = false;  // left by an unwound step
    takeRequestedWorldSize();
  }
  world.iteration += 1;
  world.maxNeighbors = 0;
  world.currentAgent = 0;
  lanesAtStepStart();
  // currentAgent and population are shared: handlers running between two agents may change
  // either, and the loop follows them.
  while (world.currentAgent < world.population) {
    Agent& agent = world.agents[world.currentAgent];
    if (world.neighborCount > world.maxNeighbors) world.maxNeighbors = world.neighborCount;
    if (host.panel->trailMode() == NoTrail) eraseAgent(agent);
    applyRule(world.currentAgent);
    if (world.obstaclesEnabled) obstacleRebound(world.currentAgent);
    moveAgent(agent);
    drawBodyMarkers();
    world.currentAgent += 1;
    if (world.stepRestartPending) {
      world.stepRestartPending = false;
      world.currentAgent = 0;
    }
  }
  host.panel->bringObstaclesToFront();
  host.panel->sleepMilliseconds(world.simDelay);
  // A window resized during the step gives its size now that the step is whole, not only
  // once another begins.
  if (world.activeSteps == 1) takeRequestedWorldSize();
}

void stepCommand() {
  world.stopped = true;
  if (world.activeSteps == 0) return simulationStep();
  // The counters start over now, as a fresh step would; the agents follow once the agent
  // being drawn is done.
  world.iteration += 1;
  world.maxNeighbors = 0;
  world.stepRestartPending = true;
}

void moveAgent(Agent& agent) {
  agent.x += agent.dx;
  agent.y += agent.dy;
  if (world.anaglyph) agent.z += agent.dz;

  switch (host.panel->spaceMode()) {
    case Bounce:
      bounce(agent.x, agent.dx, world.worldWidth);
      bounce(agent.y, agent.dy, world.worldHeight);
      if (world.anaglyph) bounce(agent.z, agent.dz, world.worldHeight);
      break;
    case Wrap:
      wrap(agent.x, world.worldWidth);
      wrap(agent.y, world.worldHeight);
      if (world.anaglyph) wrap(agent.z, world.worldHeight);
      break;
    default:  // Infinite: the agent flies on beyond the edges
      break;
  }
  lanesFollow(agent);

  drawAgent(agent);
  yieldBetweenAgents();
  agent.prevX = agent.x;
  agent.prevY = agent.y;
}

}  // namespace swarm
