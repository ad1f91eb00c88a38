#include "sim/rules.h"

#include <cmath>

#include "sim/position_lanes.h"
#include "sim/steering.h"
#include "sim/world.h"

namespace swarm {

const char* const ruleCaptions[RuleCount] = {
    "0) Move Ignoring Everyone",
    "1) Adopt Nearest Neighbor's Behavior",
    "2) Adopt Behavior of Agents in Sight",
    "3) Seek Cursor (left-click to fix or free)",
    "4) Flee Cursor (left-click to fix or free)",
    "5) Assimilate to Nearest Neighbor's Color",
    "6) Seek Assigned Individual",
    "7) * Empty slot for new rule",
    "8) Seek Nearest Neighbor",
    "9) Flee Nearest Neighbor",
    "10) Too Odd for Words",
    "11) Orvel's Seek Four Points",
    "12) Gravitation of One Massive Body",
    "13) Orvel's Seek Lissajous Figure",
    "14) Flee Larger; Seek Smaller",
    "15) Seek Specified Radius from Cursor",
    "16) Gravitational Attraction to Curson",
    "17) Flee if d < Radius; Seek if d > Radius",
    "18) Gravitation of Two Massive Bodies",
};

namespace {

// Fixed pixel coordinates of a 1680 x 1050 area: its centre lines and the centres of its
// quadrants. They do not follow the size of the world.
constexpr double DividingX = 840;
constexpr double DividingY = 525;
constexpr double GoalLeftX = 420;
constexpr double GoalRightX = 1260;
constexpr double GoalTopY = 262.5;
constexpr double GoalBottomY = 787.5;

// The figure of rule 13 around the dividing lines.
constexpr double FigureWidth = 0.45 * 512;
constexpr double FigureHeight = 0.3 * 512;
constexpr int PhaseStep = 20;  // radians per agent index

constexpr int CursorAttractionScale = 10000;

Agent& agentAt(int i) { return world.agents[i]; }

// --- The four building blocks -----------------------------------------------------------

// Steers agent currentAgent with steerX and steerY as they stand, standing for one neighbour.
void steerWithKeptVector() {
  world.neighborCount = 1;
  blendSteering();
  steerAgent();
}

void aimAt(const Agent& self, Extended goalX, Extended goalY) {
  world.steerX = toFiniteDouble(goalX - self.x);
  world.steerY = toFiniteDouble(goalY - self.y);
}

void aimAwayFrom(const Agent& self, Extended goalX, Extended goalY) {
  world.steerX = toFiniteDouble(self.x - goalX);
  world.steerY = toFiniteDouble(self.y - goalY);
}

void seekPoint(int i, Extended goalX, Extended goalY) {
  aimAt(agentAt(i), goalX, goalY);
  steerWithKeptVector();
}

void fleePoint(int i, Extended goalX, Extended goalY) {
  aimAwayFrom(agentAt(i), goalX, goalY);
  steerWithKeptVector();
}

enum class Towards { Seek, Flee };

void steerRelativeToAgent(int i, int other, Towards way) {
  const Agent& q = agentAt(other);
  if (way == Towards::Seek) {
    seekPoint(i, q.x, q.y);
  } else {
    fleePoint(i, q.x, q.y);
  }
}

// --- Gravitation --------------------------------------------------------------------------

// The velocity change that a body of strength gravityConstant gives an agent: G / d^3 times
// the offset from the body, so of size G / d^2. Returns false for an agent exactly on the body,
// where the pull has no direction and the division would be by zero.
bool pullOfBody(const Agent& self, const Agent& body, Extended& pullX, Extended& pullY) {
  const double distance = planarDistance(body.x - self.x, body.y - self.y);
  if (distance == 0.0) return false;
  const Extended factor = world.gravityConstant / std::pow(distance, 3.0);
  pullX = factor * (self.x - body.x);
  pullY = factor * (self.y - body.y);
  return true;
}

// Both pulls are taken from the position before either is applied. An agent on any body, or
// one so close that the pull overflows, keeps its velocity for this step.
template <int BodyCount>
void fallTowardsBodies(int i, const Agent* const (&bodies)[BodyCount]) {
  Agent& self = agentAt(i);
  Extended totalX = 0;
  Extended totalY = 0;
  for (const Agent* body : bodies) {
    Extended pullX = 0;
    Extended pullY = 0;
    if (!pullOfBody(self, *body, pullX, pullY)) return;
    totalX += pullX;
    totalY += pullY;
  }
  setPlanarVelocity(self, self.dx - totalX, self.dy - totalY);
}

// --- The nineteen rules -------------------------------------------------------------------

void moveIgnoringEveryone(int) {}

// The query is asked once: it reads positions only, so asking again before copying dy would
// give the same neighbour.
void adoptNearestVelocity(int i) {
  const Agent& nearest = agentAt(nearestNeighbor(i));
  setPlanarVelocity(agentAt(i), nearest.dx, nearest.dy);
}

void alignWithAgentsInSight(int i) {
  agentsInSight(i);
  blendSteering();
  steerAgent();
}

void seekCursor(int i) { seekPoint(i, world.cursorX, world.cursorY); }

void fleeCursor(int i) { fleePoint(i, world.cursorX, world.cursorY); }

void takeNearestColour(int i) { agentAt(i).color = agentAt(nearestNeighbor(i)).color; }

void seekAssignedAgent(int i) {
  if (world.agent0SeeksCursor && i == 0) {
    seekCursor(i);
    return;
  }
  const int target = agentAt(i).target;
  if (target < 0 || target >= agentCapacity()) return;  // not an agent: nothing to seek
  steerRelativeToAgent(i, target, Towards::Seek);
}

void seekNextInRing(int i) { steerRelativeToAgent(i, nextAgent(i), Towards::Seek); }

void seekNearest(int i) { steerRelativeToAgent(i, nearestNeighbor(i), Towards::Seek); }

void fleeNearest(int i) { steerRelativeToAgent(i, nearestNeighbor(i), Towards::Flee); }

// The cursor's x is set against the agent's y and the cursor's y against its x.
void seekCrossedCursor(int i) {
  const Agent& self = agentAt(i);
  world.steerX = toFiniteDouble(world.cursorX - self.y);
  world.steerY = toFiniteDouble(world.cursorY - self.x);
  steerWithKeptVector();
}

// An agent on a dividing line belongs to no quadrant and steers with the kept vector.
void seekQuadrantCentre(int i) {
  const Agent& self = agentAt(i);
  const bool left = self.x < DividingX;
  const bool right = self.x > DividingX;
  const bool top = self.y < DividingY;
  const bool bottom = self.y > DividingY;
  if ((left || right) && (top || bottom)) {
    aimAt(self, left ? GoalLeftX : GoalRightX, top ? GoalTopY : GoalBottomY);
  }
  steerWithKeptVector();
}

void gravitateToOneBody(int i) {
  const Agent* const bodies[] = {&world.body1};
  fallTowardsBodies(i, bodies);
}

// Agent i puts the agent after it on the figure point of phase 20 i, then seeks it there.
// tan of a finite double is always finite, so the stored position stays finite.
void seekFigurePoint(int i) {
  const int next = nextAgent(i);
  const double phase = PhaseStep * i;
  Agent& placed = agentAt(next);
  placed.x = std::tan(phase) * FigureWidth + DividingX;
  placed.y = std::sin(phase) * FigureHeight + DividingY;
  lanesFollow(placed);
  steerRelativeToAgent(i, next, Towards::Seek);
}

// Larger and smaller mean faster and slower; equal speeds seek.
void fleeFasterSeekSlower(int i) {
  const int nearest = nearestNeighbor(i);
  const bool faster = speed(agentAt(nearest)) > speed(agentAt(i));
  steerRelativeToAgent(i, nearest, faster ? Towards::Flee : Towards::Seek);
}

void keepRadiusFromCursor(int i) {
  if (distanceToCursor(i) < world.sightRadius) {
    fleeCursor(i);
  } else {
    seekCursor(i);
  }
}

// The steering vector points at the cursor with length R * 10000 / d^2. An agent on the
// cursor, or so close that the pull overflows, keeps its velocity for this step.
void attractToCursor(int i) {
  const Agent& self = agentAt(i);
  const Extended offsetX = world.cursorX - self.x;
  const Extended offsetY = world.cursorY - self.y;
  const double squared = squaredDistance(offsetX, offsetY);
  const double strength = (world.sightRadius * CursorAttractionScale) / squared;
  const double pullPerPixel = strength / std::sqrt(squared);
  if (!std::isfinite(pullPerPixel)) return;
  world.steerX = toFiniteDouble(pullPerPixel * offsetX);
  world.steerY = toFiniteDouble(pullPerPixel * offsetY);
  steerWithKeptVector();
}

// At exactly the radius neither test matches and the vector of the previous agent stays.
void keepRadiusFromNearest(int i) {
  const int nearest = nearestNeighbor(i);
  const int distance = world.nearestDistance;
  const Agent& self = agentAt(i);
  const Agent& other = agentAt(nearest);
  if (distance > world.sightRadius) aimAt(self, other.x, other.y);
  if (distance < world.sightRadius) aimAwayFrom(self, other.x, other.y);
  steerWithKeptVector();
}

void gravitateToTwoBodies(int i) {
  const Agent* const bodies[] = {&world.body1, &world.body2};
  fallTowardsBodies(i, bodies);
}

using Rule = void (*)(int);

constexpr Rule rules[RuleCount] = {
    moveIgnoringEveryone,    // 0
    adoptNearestVelocity,    // 1
    alignWithAgentsInSight,  // 2
    seekCursor,              // 3
    fleeCursor,              // 4
    takeNearestColour,       // 5
    seekAssignedAgent,       // 6
    seekNextInRing,          // 7
    seekNearest,             // 8
    fleeNearest,             // 9
    seekCrossedCursor,       // 10
    seekQuadrantCentre,      // 11
    gravitateToOneBody,      // 12
    seekFigurePoint,         // 13
    fleeFasterSeekSlower,    // 14
    keepRadiusFromCursor,    // 15
    attractToCursor,         // 16
    keepRadiusFromNearest,   // 17
    gravitateToTwoBodies,    // 18
};

}  // namespace

void applyRule(int i) {
  if (world.rule < 0 || world.rule >= RuleCount) return;
  rules[world.rule](i);
}

int nextAgent(int i) {
  int k = i + 1;
  if (k >= world.population) k = 0;
  return k;
}

}  // namespace swarm
