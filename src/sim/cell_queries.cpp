#include "sim/cell_queries.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace swarm {
namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();

// The cells fix a coordinate to within a pixel of their edges: an agent in a cell K rings out
// lies more than K cells, less this, away on some axis.
constexpr float CellEdgeMargin = 1.0f;

// Whole pixels by which a float distance may exceed the exact one, and the truncated distance
// fall below the exact one.
constexpr int DistanceErrorMargin = 4;

// Visiting a cell costs about as much as comparing a few vectors of lanes.
int cellBudget(int live) { return std::max(64, live / 4); }

// The squared float distances of the agents visited by a nearest query, by their order of
// visit; a fixed buffer, so that a query never allocates.
std::vector<float> visitedSquares(agentCapacity());

bool hasPlanarLane(const PositionLanes& lanes, int i) {
  return !std::isnan(lanes.x[i]) && !std::isnan(lanes.y[i]);
}

// A sight box as four float lanes, one entry of the grid compared against it in one go: its
// x, y and z in the first three lanes (the fourth, the index, is left out of the verdict).
struct SightBoxLanes {
  __m128 centre, outside, inside;

  explicit SightBoxLanes(const SightBox& box)
      : centre(_mm_setr_ps(box.cx, box.cy, box.cz, 0.0f)),
        outside(_mm_set1_ps(box.outside)),
        inside(_mm_set1_ps(box.inside)) {}

  // As the lane sweeps judge: surely outside (false), or a candidate flagged when surely
  // inside. NaN compares false both ways. Branch-free: whether an agent near the box is in it
  // is as random as the agents' places.
  bool mayContain(const CellGrid::Entry& other, int j, SightCandidate& tagged) const {
    static_assert(sizeof(CellGrid::Entry) == 4 * sizeof(float));
    const __m128 at = _mm_loadu_ps(&other.x);
    const __m128 difference = _mm_andnot_ps(_mm_set1_ps(-0.0f), _mm_sub_ps(at, centre));
    const int out = _mm_movemask_ps(_mm_cmpge_ps(difference, outside)) & 0b111;
    const int in = _mm_movemask_ps(_mm_cmplt_ps(difference, inside)) & 0b111;
    tagged = j | (in == 0b111 ? SurelyInside : 0);
    return out == 0;
  }
};

// The same expression as the lane sweeps', so that the estimate is the same float.
float squaredLaneDistance(const PositionLanes& lanes, int i, const CellGrid::Entry& other,
                          float depthWeight) {
  const float dx = other.x - lanes.x[i];
  const float dy = other.y - lanes.y[i];
  const float dz = (other.z - lanes.z[i]) * depthWeight;
  return (dx * dx + dy * dy) + dz * dz;
}

// Visits the cells at ring distance `ring` around cell (cx, cy): the cell itself for ring 0.
// Returns how many cells that was.
template <class Visit>
int visitRing(const CellGrid& grid, int cx, int cy, int ring, Visit visit) {
  if (ring == 0) {
    grid.visitCell(cx, cy, visit);
    return 1;
  }
  for (int a = -ring; a <= ring; ++a) {
    grid.visitCell(cx + a, cy - ring, visit);
    grid.visitCell(cx + a, cy + ring, visit);
  }
  for (int b = -ring + 1; b < ring; ++b) {
    grid.visitCell(cx - ring, cy + b, visit);
    grid.visitCell(cx + ring, cy + b, visit);
  }
  return 8 * ring;
}

}  // namespace

int cellSightCandidates(const CellGrid& grid, const PositionLanes& lanes, int i, int radius,
                        SightCandidate* found) {
  if (!hasPlanarLane(lanes, i)) return -1;
  const SightBox box = sightBox(lanes, i, radius);
  // A float within `outside` of the centre lies between these bounds, which are exact in
  // double, and so in a cell between theirs.
  const int x0 = grid.cellOf(static_cast<double>(box.cx) - box.outside);
  const int x1 = grid.cellOf(static_cast<double>(box.cx) + box.outside);
  const int y0 = grid.cellOf(static_cast<double>(box.cy) - box.outside);
  const int y1 = grid.cellOf(static_cast<double>(box.cy) + box.outside);
  if (static_cast<long long>(x1 - x0 + 1) * (y1 - y0 + 1) > cellBudget(lanes.live)) return -1;

  int count = 0;
  const SightBoxLanes boxLanes(box);
  const auto collect = [&](int j, const CellGrid::Entry& other) {
    const bool candidate = boxLanes.mayContain(other, j, found[count]);
    count += candidate & (j != i);
  };
  grid.beginQuery();
  for (int cy = y0; cy <= y1; ++cy) {
    for (int cx = x0; cx <= x1; ++cx) grid.visitCell(cx, cy, collect);
  }
  grid.visitUnplaced([&](int j, const CellGrid::Entry&) {
    if (j != i) found[count++] = j;  // the records decide
  });
  std::sort(found, found + count, [](SightCandidate a, SightCandidate b) {
    return candidateIndex(a) < candidateIndex(b);
  });
  return count;
}

// Rings of cells are visited outwards until every agent further out lies beyond the reach
// of the least float distance found, as the lane sweep's reach is taken, or beyond the search
// limit; then the visited agents within reach are the candidates.
int cellNearestCandidates(const CellGrid& grid, const PositionLanes& lanes, int i,
                          bool withDepth, int searchLimit, int* found) {
  if (!hasPlanarLane(lanes, i) || (withDepth && std::isnan(lanes.z[i]))) return -1;
  const float depthWeight = withDepth ? 1.0f : 0.0f;
  float* squares = visitedSquares.data();
  int visited = 0;
  float least = Infinity;
  const auto measure = [&](int j, const CellGrid::Entry& other) {
    if (j == i) return;
    const float squared = squaredLaneDistance(lanes, i, other, depthWeight);
    found[visited] = j;
    squares[visited++] = squared;
    least = squared < least ? squared : least;  // NaN never becomes the least
  };
  grid.beginQuery();
  grid.visitUnplaced(measure);
  const int cx = grid.cellOf(lanes.x[i]);
  const int cy = grid.cellOf(lanes.y[i]);
  const int budget = cellBudget(lanes.live);
  const auto beyondLimit = static_cast<float>(searchLimit + DistanceErrorMargin);
  float reach = Infinity;
  for (int ring = 0, cells = 0;; ++ring) {
    cells += visitRing(grid, cx, cy, ring, measure);
    reach = std::sqrt(least) + nearestSlack(withDepth);
    const float unvisitedBeyond = static_cast<float>(ring) * grid.cellSize() - CellEdgeMargin;
    if (unvisitedBeyond > reach || unvisitedBeyond > beyondLimit) break;
    if (cells > budget) return -1;
  }

  const float reachSquared = reach * reach;
  int count = 0;
  for (int k = 0; k < visited; ++k) {
    found[count] = found[k];
    count += !(squares[k] > reachSquared);  // NaN stays in for the records to decide
  }
  std::sort(found, found + count);
  return count;
}

void sizeCellQueriesForCapacity() { visitedSquares.assign(agentCapacity(), 0.0f); }

}  // namespace swarm
