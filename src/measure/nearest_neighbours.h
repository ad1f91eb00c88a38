#pragma once

#include <span>

#include "measure/cell_grid.h"
#include "measure/plane.h"

namespace measure {

// The mean distance from each agent to the nearest other; 0 with fewer than two agents. Each
// search looks in rings of cells around the agent's own until the nearest found is nearer than
// any cell not yet looked in. Keeps its grid from one call to the next.
class NearestNeighbours {
 public:
  double meanDistance(std::span<const double> xs, std::span<const double> ys, const Plane& plane);

 private:
  double nearestSquared(int slot, const Plane& plane) const;

  CellGrid grid_;
};

}  // namespace measure
