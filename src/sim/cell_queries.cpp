#include "sim/cell_queries.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstddef>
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
// visit, and the agents and places that a sight query sweeps up; fixed buffers, so that a
// query never allocates.
std::vector<float> visitedSquares(agentCapacity());
std::vector<SightCandidate> sweptAgents(candidateCapacity());
std::vector<int> sweptPlaces(candidateCapacity());

// A bit per agent, and the candidate found for each marked one: many candidates are put in
// index order by marking them and reading the marks back, in time that grows with their number
// and with a 64th of the live agents, where a sort grows as their number times its logarithm.
std::vector<std::uint64_t> marks(agentCapacity() / 64 + 1);
std::vector<CellCandidate> markedCandidates(agentCapacity());

void putInIndexOrder(CellCandidate* found, int count, int live) {
  const int words = live / 64 + 1;
  if (count < 16 || 8 * count < words) {
    std::sort(found, found + count);
    return;
  }
  for (int k = 0; k < count; ++k) {
    const int j = found[k].index();
    marks[j >> 6] |= std::uint64_t{1} << (j & 63);
    markedCandidates[j] = found[k];
  }
  int sorted = 0;
  for (int w = 0; w < words; ++w) {
    for (std::uint64_t bits = marks[w]; bits != 0; bits &= bits - 1) {
      found[sorted++] = markedCandidates[64 * w + std::countr_zero(bits)];
    }
    marks[w] = 0;
  }
}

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

  // As the lane sweeps judge: surely outside (not a candidate), or a candidate, surely inside
  // or for the records to decide. NaN compares false both ways. Branch-free: whether an agent
  // near the box is in it is as random as the agents' places.
  struct Verdict {
    bool candidate, surelyInside;
  };
  Verdict judge(const CellGrid::Entry& other) const {
    static_assert(offsetof(CellGrid::Entry, index) == 3 * sizeof(float));
    const __m128 at = _mm_loadu_ps(&other.x);
    const __m128 difference = _mm_andnot_ps(_mm_set1_ps(-0.0f), _mm_sub_ps(at, centre));
    const int out = _mm_movemask_ps(_mm_cmpge_ps(difference, outside)) & 0b111;
    const int in = _mm_movemask_ps(_mm_cmplt_ps(difference, inside)) & 0b111;
    return {out == 0, in == 0b111};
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

// The cells that a sight box reads: those within its reach, widened by the drift. A float
// within `outside` of the centre lies between these bounds, and an agent sorted into a cell
// lies within the drift of it; the sums are exact in double.
struct SightCells {
  int x0, x1, y0, y1;

  SightCells(const CellGrid& grid, const SightBox& box) {
    const double reach = static_cast<double>(box.outside) + grid.drift();
    x0 = grid.cellOf(static_cast<double>(box.cx) - reach);
    x1 = grid.cellOf(static_cast<double>(box.cx) + reach);
    y0 = grid.cellOf(static_cast<double>(box.cy) - reach);
    y1 = grid.cellOf(static_cast<double>(box.cy) + reach);
  }

  long long count() const { return static_cast<long long>(x1 - x0 + 1) * (y1 - y0 + 1); }
};

// Agent i itself is found in its own cell; out with it, in one pass over the few found.
int withoutSelf(CellCandidate* found, int count, int i) {
  int kept = 0;
  for (int k = 0; k < count; ++k) {
    found[kept] = found[k];
    kept += found[k].index() != i;
  }
  return kept;
}

}  // namespace

int cellSightCandidates(const CellGrid& grid, const PositionLanes& lanes, int i, int radius,
                        CellCandidate* found) {
  if (!hasPlanarLane(lanes, i)) return -1;
  const SightBox box = sightBox(lanes, i, radius, grid.sightMargin());
  const SightCells cells(grid, box);
  if (cells.count() > cellBudget(lanes.live)) return -1;

  int count = 0;
  const PlacedLanes sorted = grid.sorted();
  SightCandidate* swept = sweptAgents.data();
  int* places = sweptPlaces.data();
  const auto sweep = [&](int first, int agents) {
    const int candidates = placedSightCandidates(sorted, first, agents, box, swept, places);
    for (int k = 0; k < candidates; ++k) {
      grid.prefetchVelocity(places[k]);
      found[count++] =
          CellCandidate(candidateIndex(swept[k]), swept[k] & SurelyInside, places[k]);
    }
  };
  const SightBoxLanes boxLanes(box);
  const auto moved = [&](int j, const CellGrid::Entry& other, int) {
    const SightBoxLanes::Verdict verdict = boxLanes.judge(other);
    found[count] = CellCandidate(j, verdict.surelyInside, CellGrid::None);
    count += verdict.candidate;
  };
  grid.beginQuery();
  for (int cy = cells.y0; cy <= cells.y1; ++cy) grid.visitRow(cells.x0, cells.x1, cy, sweep, moved);
  grid.visitUnplaced([&](int j, const CellGrid::Entry&, int place) {
    found[count++] = CellCandidate(j, false, place);  // the records decide
  });
  count = withoutSelf(found, count, i);
  putInIndexOrder(found, count, lanes.live);
  return count;
}

// Rings of cells are visited outwards until every agent further out lies beyond the reach
// of the least float distance found, as the lane sweep's reach is taken, or beyond the search
// limit; then the visited agents within reach are the candidates.
int cellNearestCandidates(const CellGrid& grid, const PositionLanes& lanes, int i,
                          bool withDepth, int searchLimit, CellCandidate* found) {
  if (!hasPlanarLane(lanes, i) || (withDepth && std::isnan(lanes.z[i]))) return -1;
  const float depthWeight = withDepth ? 1.0f : 0.0f;
  float* squares = visitedSquares.data();
  int visited = 0;
  float least = Infinity;
  const auto measure = [&](int j, const CellGrid::Entry& other, int place) {
    if (j == i) return;
    const float squared = squaredLaneDistance(lanes, i, other, depthWeight);
    found[visited] = CellCandidate(j, false, place);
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
    // An agent sorted into a cell further out may have drifted that much nearer since.
    const float unvisitedBeyond =
        static_cast<float>(ring) * grid.cellSize() - CellEdgeMargin - grid.drift();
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

void sizeCellQueriesForCapacity() {
  visitedSquares.assign(agentCapacity(), 0.0f);
  marks.assign(agentCapacity() / 64 + 1, 0);
  markedCandidates.assign(agentCapacity(), CellCandidate());
  sweptAgents.assign(candidateCapacity(), 0);
  sweptPlaces.assign(candidateCapacity(), 0);
}

}  // namespace swarm
