#include "measure/nearest_neighbours.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace measure {

// Cells about as large as the agents' share of the area, so that a search usually ends after
// the first ring.
double NearestNeighbours::meanDistance(std::span<const double> xs, std::span<const double> ys,
                                       const Plane& plane) {
  const int agents = static_cast<int>(xs.size());
  if (agents < 2) return 0.0;
  double width = plane.width, height = plane.height;
  if (!plane.wrap) {
    const auto [minX, maxX] = std::minmax_element(xs.begin(), xs.end());
    const auto [minY, maxY] = std::minmax_element(ys.begin(), ys.end());
    width = *maxX - *minX;
    height = *maxY - *minY;
  }
  grid_.build(xs, ys, plane, std::sqrt(width * height / agents));
  double sum = 0;
  for (int i = 0; i < agents; ++i) sum += std::sqrt(nearestSquared(i, xs, ys, plane));
  return sum / agents;
}

// Whatever lies beyond the rings looked in so far is at least that many cells away.
double NearestNeighbours::nearestSquared(int agent, std::span<const double> xs,
                                         std::span<const double> ys, const Plane& plane) const {
  const int cell = grid_.cellOf(agent);
  const int column = grid_.columnOf(cell), row = grid_.rowOf(cell);
  const double cellSide = std::min(grid_.cellWidth(), grid_.cellHeight());
  double best = std::numeric_limits<double>::infinity();
  for (int ring = 0;; ++ring) {
    grid_.forEachCellOnRing(column, row, ring, [&](int other) {
      for (const int j : grid_.agentsIn(other)) {
        if (j == agent) continue;
        const double dx = plane.alongX(xs[agent], xs[j]), dy = plane.alongY(ys[agent], ys[j]);
        best = std::min(best, dx * dx + dy * dy);
      }
    });
    const double unseen = ring * cellSide;
    if (best <= unseen * unseen || grid_.ringsCoverGrid(column, row, ring)) return best;
  }
}

}  // namespace measure
