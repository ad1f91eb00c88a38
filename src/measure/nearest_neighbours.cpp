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
  for (int slot = 0; slot < agents; ++slot) sum += std::sqrt(nearestSquared(slot, plane));
  return sum / agents;
}

// Whatever lies beyond the rings looked in so far is at least that many cells away.
double NearestNeighbours::nearestSquared(int slot, const Plane& plane) const {
  const int cell = grid_.cellOfSlot(slot);
  const int column = grid_.columnOf(cell), row = grid_.rowOf(cell);
  const double cellSide = std::min(grid_.cellWidth(), grid_.cellHeight());
  const double x = grid_.xs()[slot], y = grid_.ys()[slot];
  const double* xs = grid_.xs().data();
  const double* ys = grid_.ys().data();
  double best = std::numeric_limits<double>::infinity();
  const auto nearestInRun = [&](int first, int end) {
    for (int other = first; other < end; ++other) {
      const double dx = plane.alongX(x, xs[other]), dy = plane.alongY(y, ys[other]);
      const double squared = other == slot ? best : dx * dx + dy * dy;
      best = squared < best ? squared : best;
    }
  };
  for (int ring = 0;; ++ring) {
    grid_.forEachRunOnRing(column, row, ring, nearestInRun);
    const double unseen = ring * cellSide;
    if (best <= unseen * unseen || grid_.ringsCoverGrid(column, row, ring)) return best;
  }
}

}  // namespace measure
