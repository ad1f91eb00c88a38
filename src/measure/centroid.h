#pragma once

#include <span>

#include "measure/plane.h"

namespace measure {

struct Point {
  double x = 0;
  double y = 0;
};

// The agents' centre. On the torus of Wrap each axis is a circle and the centre is the mean
// direction of the agents around it, so that a group straddling an edge is centred on the edge
// rather than across the world from itself; otherwise the plain mean.
Point centroidOf(std::span<const double> xs, std::span<const double> ys, const Plane& plane);

}  // namespace measure
