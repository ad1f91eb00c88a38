#include "measure/centroid.h"

#include <cmath>
#include <numbers>
#include <numeric>

namespace measure {

namespace {

double mean(std::span<const double> values) {
  return std::accumulate(values.begin(), values.end(), 0.0) / values.size();
}

// Positions as angles round a circle of `length`, their mean direction, and back to [0, length).
double circularMean(std::span<const double> positions, double length) {
  const double toAngle = 2 * std::numbers::pi / length;
  double cosines = 0, sines = 0;
  for (const double p : positions) {
    cosines += std::cos(p * toAngle);
    sines += std::sin(p * toAngle);
  }
  return Plane::intoRange(std::atan2(sines, cosines) / toAngle, length);
}

}  // namespace

Point centroidOf(std::span<const double> xs, std::span<const double> ys, const Plane& plane) {
  if (xs.empty()) return {};
  if (!plane.wrap) return {mean(xs), mean(ys)};
  return {circularMean(xs, plane.width), circularMean(ys, plane.height)};
}

}  // namespace measure
