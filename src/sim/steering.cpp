#include "sim/steering.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "sim/cell_queries.h"
#include "sim/extended_key.h"
#include "sim/lane_scan.h"
#include "sim/position_lanes.h"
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
  const int live = std::clamp(world.population, 0, agentCapacity());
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

// |trunc(d)| < r for a whole r is exactly |d| < r, since truncation toward zero never carries a
// value across a whole number (and clamping at the 32-bit ends only moves values further out).
// NaN truncates to 0, which is in sight: hence the negated test.
bool withinSightOnAxis(Extended difference, Extended radius) {
  return !(std::fabs(difference) >= radius);
}

// One axis of the sight box around the querying agent.
struct SightAxis {
  Extended centre;
  KeyRange mayBeInSight;
  KeyRange surelyInSight;

  SightAxis(Extended c, Extended radius)
      : centre(c), mayBeInSight(mayBeWithin(c, radius)), surelyInSight(surelyWithin(c, radius)) {}

  bool mayContain(const Extended& coordinate) const {
    return mayBeWithin(mayBeInSight, coordinate);
  }

  bool contains(const Extended& coordinate, Extended radius) const {
    const std::int64_t key = orderKey(coordinate);
    if (surelyInSight.contains(key)) return true;
    if (!mayBeInSight.contains(key) && finiteKeys.contains(key)) return false;
    return withinSightOnAxis(coordinate - centre, radius);
  }
};

// The agents that pass the first sweep; fixed buffers, so the queries never allocate.
std::vector<int> recordCandidates(agentCapacity());
std::vector<SightCandidate> laneCandidates(candidateCapacity());
std::vector<int> nearCandidates(candidateCapacity());
std::vector<CellCandidate> cellCandidates(candidateCapacity());

// Indices of the live agents other than i that may be in sight on x and y, in index order,
// from a branch-free sweep over the records.
int collectSightCandidates(int i, const SightAxis& x, const SightAxis& y) {
  const int live = std::clamp(world.population, 0, agentCapacity());
  int count = 0;
  for (int j = 0; j < live; ++j) {
    const Agent& other = world.agents[j];
    recordCandidates[count] = j;
    count += (x.mayContain(other.x) & y.mayContain(other.y)) & (j != i);
  }
  return count;
}

// The neighbours in sight, summed in index order as they are found; each addition is rounded
// to double, as the steering vector is kept. The sums are held as extended values that are
// always doubles, so that the additions stay on the x87 stack and only the rounding goes
// through memory.
struct SightSums {
  int count = 0;
  Extended x = 0.0;
  Extended y = 0.0;

  template <class Values>
  void add(const Values& other) {
    ++count;
    x = static_cast<double>(x + other.dx);
    y = static_cast<double>(y + other.dy);
  }
};

void sumInSightFromRecords(int i, Extended radius, SightSums& sums) {
  const Agent& self = world.agents[i];
  const SightAxis x(self.x, radius);
  const SightAxis y(self.y, radius);
  const SightAxis z(self.z, radius);  // depth counts in 2D too: agents keep their depth
  const int candidates = collectSightCandidates(i, x, y);
  for (int k = 0; k < candidates; ++k) {
    const Agent& other = world.agents[recordCandidates[k]];
    if (x.contains(other.x, radius) && y.contains(other.y, radius) && z.contains(other.z, radius))
      sums.add(other);
  }
}

// Whether a candidate that the lanes could not settle is in sight, from its exact values.
bool inSight(const Agent& self, const Agent& other, Extended radius) {
  return withinSightOnAxis(other.x - self.x, radius) &&
         withinSightOnAxis(other.y - self.y, radius) && withinSightOnAxis(other.z - self.z, radius);
}

// The candidates of a lane sweep, in index order, that are in sight.
void sumCandidatesInSight(int i, int radius, const SightCandidate* found, int candidates,
                          SightSums& sums) {
  const Agent& self = world.agents[i];
  const Extended r = radius;
  for (int k = 0; k < candidates; ++k) {
    const SightCandidate candidate = found[k];
    const Agent& other = world.agents[candidateIndex(candidate)];
    if ((candidate & SurelyInside) || inSight(self, other, r)) sums.add(other);
  }
}

// The same for the candidates of the cells: the lanes settle nearly all of them, whose
// velocities the grid keeps beside their neighbours'; the world's records decide the rest.
void sumCellCandidatesInSight(const CellGrid& grid, int i, int radius,
                              const CellCandidate* found, int candidates, SightSums& sums) {
  const Agent& self = world.agents[i];
  const Extended r = radius;
  for (int k = 0; k < candidates; ++k) {
    const CellCandidate candidate = found[k];
    const Agent& other = world.agents[candidate.index()];
    if (!candidate.surelyInside()) {
      if (inSight(self, other, r)) sums.add(other);
    } else if (candidate.placed()) {
      sums.add(grid.velocity(candidate.place()));
    } else {
      sums.add(other);
    }
  }
}

void sumInSightFromLanes(const PositionLanes& lanes, int i, int radius, SightSums& sums) {
  if (const CellGrid* cells = trustedCells(lanes, CellUse::Sight)) {
    CellCandidate* found = cellCandidates.data();
    const int candidates = cellSightCandidates(*cells, lanes, i, radius, found);
    if (candidates >= 0)
      return sumCellCandidatesInSight(*cells, i, radius, found, candidates, sums);
  }
  SightCandidate* found = laneCandidates.data();
  sumCandidatesInSight(i, radius, found, laneSightCandidates(lanes, i, radius, found), sums);
}

// The lanes, for the cells when they serve, else as the chosen scan path has them.
const PositionLanes* lanesForSight() {
  const PositionLanes* lanes = trustedLanes();
  if (lanes && (scanPath() != ScanPath::Records || trustedCells(*lanes, CellUse::Sight)))
    return lanes;
  return nullptr;
}

// The candidates for agent i's nearest neighbour from the cells, each considered as
// consider(agent, index) in index order; false when the cells do not serve.
template <class Consider>
bool considerNearestFromCells(const PositionLanes& lanes, int i, Consider consider) {
  const CellGrid* cells = trustedCells(lanes, CellUse::Nearest);
  if (!cells) return false;
  CellCandidate* found = cellCandidates.data();
  const int count =
      cellNearestCandidates(*cells, lanes, i, world.anaglyph, NearestSearchLimit, found);
  if (count < 0) return false;
  for (int k = 0; k < count; ++k) __builtin_prefetch(&world.agents[found[k].index()]);
  for (int k = 0; k < count; ++k) consider(world.agents[found[k].index()], found[k].index());
  return true;
}

// Windows on x and y that hold every agent at a whole-pixel distance below `bound`.
struct NearWindow {
  KeyRange x;
  KeyRange y;

  NearWindow(const Agent& self, int bound)
      : x(mayBeWithin(self.x, bound)), y(mayBeWithin(self.y, bound)) {}

  // Short-circuit here: few agents pass x once the best distance has shrunk.
  bool mayContain(const Agent& other) const {
    return mayBeWithin(x, other.x) && mayBeWithin(y, other.y);
  }
};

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

// A coordinate difference of at least the current best makes the whole-pixel distance at least
// that best (rounding, squaring, the depth term and the root never make it smaller), so only
// agents inside the window take the exact path.
int nearestNeighbor(int i) {
  const Agent& self = world.agents[i];
  int best = NearestSearchLimit;
  const auto consider = [&](const Agent& other, int j) {
    const int distance = truncatedDistance(self, other);
    if (distance < best) {  // strict: a tie keeps the lower index
      best = distance;
      world.nearestIndex = j;
      world.nearestDistance = distance;
    }
  };
  if (const PositionLanes* lanes = trustedLanes()) {
    if (considerNearestFromCells(*lanes, i, consider)) return world.nearestIndex;
    if (scanPath() != ScanPath::Records) {
      int* found = nearCandidates.data();
      const int candidates = laneNearestCandidates(*lanes, i, world.anaglyph, found);
      for (int k = 0; k < candidates; ++k) consider(world.agents[found[k]], found[k]);
      return world.nearestIndex;
    }
  }
  NearWindow window(self, best);
  forEachOtherLiveAgent(i, [&](const Agent& other, int j) {
    if (!window.mayContain(other)) return;
    const int before = best;
    consider(other, j);
    if (best != before) window = NearWindow(self, best);
  });
  return world.nearestIndex;
}

void sizeQueriesForCapacity() {
  recordCandidates.assign(agentCapacity(), 0);
  laneCandidates.assign(candidateCapacity(), 0);
  nearCandidates.assign(candidateCapacity(), 0);
  cellCandidates.assign(candidateCapacity(), CellCandidate());
}

int distanceToCursor(int i) {
  const Agent& self = world.agents[i];
  return truncToInt(planarDistance(self.x - world.cursorX, self.y - world.cursorY));
}

void agentsInSight(int i) {
  SightSums sums;
  // A radius below 1 sees nobody; the axis tests assume a radius of at least 1.
  const int radius = world.sightRadius;
  if (radius >= 1) {
    const PositionLanes* lanes = radius < MaxLaneSightRadius ? lanesForSight() : nullptr;
    if (lanes) {
      sumInSightFromLanes(*lanes, i, radius, sums);
    } else {
      sumInSightFromRecords(i, radius, sums);
    }
  }
  world.neighborCount = sums.count;
  world.steerX = toFiniteDouble(sums.x);
  world.steerY = toFiniteDouble(sums.y);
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
