#include "sim/steering.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sim/random.h"

namespace swarm {
namespace {

// An agent this many whole pixels away or further is never anyone's nearest neighbour.
constexpr int NearestSearchLimit = 10000;

// A blended component of exactly 0 is nudged off the axis so that atan2 always has a direction.
constexpr double BlendFloor = 0.00001;

// One unit of variance turns the heading by a thousandth of a radian.
constexpr double JitterPerVariance = 0.001;

// Visits every live agent other than i in index order; the split into two runs keeps the
// test for i out of the inner loop.
template <class Visit>
void forEachOtherLiveAgent(int i, Visit visit) {
  const int live = std::clamp(world.population, 0, MaxAgents);
  const int split = std::clamp(i, -1, live);
  for (int j = 0; j < split; ++j) visit(world.agents[j], j);
  for (int j = split + 1; j < live; ++j) visit(world.agents[j], j);
}

// The whole-pixel distance between two agents. In the 3D view the depth difference is added to
// the already truncated planar distance, not to the exact one.
int truncatedDistance(const Agent& from, const Agent& to) {
  int distance = truncToInt(planarDistance(to.x - from.x, to.y - from.y));
  if (world.anaglyph) {
    const double depth = static_cast<double>(to.z - from.z);
    const double planar = distance;
    distance = truncToInt(std::sqrt(depth * depth + planar * planar));
  }
  return distance;
}

// A coordinate difference of at least `bound` makes the whole-pixel distance at least `bound`:
// rounding to double, squaring, adding the other terms and the root never make it smaller, and
// a whole `bound` is exact at every step. NaN is not ruled out here; the exact path decides it.
bool cannotBeCloserThan(Extended difference, Extended bound) {
  return std::fabs(difference) >= bound;
}

// |trunc(d)| < r for a whole r is exactly |d| < r, since truncation toward zero never carries a
// value across a whole number (and clamping at the 32-bit ends only moves values further out).
// NaN truncates to 0, which is in sight: hence the negated test.
bool withinSightOnAxis(Extended difference, Extended radius) {
  return !(std::fabs(difference) >= radius);
}

double blendComponent(int weight, Extended ownVelocity, double steer, int denominator) {
  const double blended = toFiniteDouble((weight * ownVelocity + steer) / denominator);
  return blended == 0.0 ? BlendFloor : blended;
}

}  // namespace

double squaredDistance(Extended dx, Extended dy) {
  const double x = static_cast<double>(dx);
  const double y = static_cast<double>(dy);
  return x * x + y * y;
}

double planarDistance(Extended dx, Extended dy) { return std::sqrt(squaredDistance(dx, dy)); }

double toFiniteDouble(Extended value) {
  if (std::isnan(value)) return 0.0;
  const double rounded = static_cast<double>(value);
  if (std::isinf(rounded)) return std::copysign(std::numeric_limits<double>::max(), rounded);
  return rounded;
}

bool setPlanarVelocity(Agent& agent, Extended dx, Extended dy) {
  if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
  agent.dx = dx;
  agent.dy = dy;
  return true;
}

int nearestNeighbor(int i) {
  const Agent& self = world.agents[i];
  int best = NearestSearchLimit;
  Extended bound = best;
  forEachOtherLiveAgent(i, [&](const Agent& other, int j) {
    if (cannotBeCloserThan(other.x - self.x, bound)) return;
    if (cannotBeCloserThan(other.y - self.y, bound)) return;
    const int distance = truncatedDistance(self, other);
    if (distance < best) {  // strict: a tie keeps the lower index
      best = distance;
      bound = distance;
      world.nearestIndex = j;
      world.nearestDistance = distance;
    }
  });
  return world.nearestIndex;
}

int distanceToCursor(int i) {
  const Agent& self = world.agents[i];
  return truncToInt(planarDistance(self.x - world.cursorX, self.y - world.cursorY));
}

void agentsInSight(int i) {
  const Agent& self = world.agents[i];
  int count = 0;
  double sumX = 0.0;
  double sumY = 0.0;
  // A radius below 1 sees nobody; the axis test below assumes a radius of at least 1.
  if (world.sightRadius >= 1) {
    const Extended radius = world.sightRadius;
    forEachOtherLiveAgent(i, [&](const Agent& other, int) {
      // The depth axis counts in 2D too: agents keep the depth they were given.
      if (withinSightOnAxis(other.x - self.x, radius) &&
          withinSightOnAxis(other.y - self.y, radius) &&
          withinSightOnAxis(other.z - self.z, radius)) {
        ++count;
        sumX += other.dx;
        sumY += other.dy;
      }
    });
  }
  world.neighborCount = count;
  world.steerX = toFiniteDouble(sumX);
  world.steerY = toFiniteDouble(sumY);
}

Extended speed(const Agent& agent) {
  return std::sqrt(agent.dx * agent.dx + agent.dy * agent.dy);
}

Extended heading(const Agent& agent) {
  if (agent.dx == 0 && agent.dy == 0) return 0;
  return std::atan2(agent.dy, agent.dx);
}

void blendSteering() {
  const Agent& self = world.agents[world.currentAgent];
  const int weight = world.independence;
  const int denominator = world.neighborCount + weight;
  world.blendX = blendComponent(weight, self.dx, world.steerX, denominator);
  world.blendY = blendComponent(weight, self.dy, world.steerY, denominator);
}

void steerAgent() {
  Agent& self = world.agents[world.currentAgent];
  const int variance = world.variance;
  // The draw is made even at variance 0 (it then yields 0), so the random sequence does not
  // depend on the variance.
  const double jitter = (random(variance + 1) - variance * 0.5) * JitterPerVariance;
  const double newHeading = std::atan2(world.blendY, world.blendX) + jitter;
  const Extended currentSpeed = speed(self);
  setPlanarVelocity(self, std::cos(newHeading) * currentSpeed,
                    std::sin(newHeading) * currentSpeed);
}

}  // namespace swarm
