/*
 * Turns one sample of agents into a set of measures. Positions are first brought onto the torus
 * under Wrap, then their centre is found, and headings, turning, speeds and distances are summed
 * about it in one pass. The neighbour and group searches then run on the same coordinates. The
 * coordinate buffers and both searchers belong to the measurer and are overwritten by each call,
 * so one measurer cannot serve two calls at once.
 */
#include "measure/swarm_measures.h"

#include <cmath>

#include "measure/centroid.h"
#include "measure/world_sample.h"

namespace measure {

namespace {

struct Vector {
  double x = 0;
  double y = 0;
};

// Zero for a zero vector, which has no direction.
Vector unit(double x, double y, double length) {
  return length > 0 ? Vector{x / length, y / length} : Vector{};
}

// The measures that follow the agents' headings and their places about the centre.
void measureAboutCentre(const SwarmSample& sample, std::span<const double> xs,
                        std::span<const double> ys, const Plane& plane, SwarmMeasures& m) {
  Vector headings;
  double turning = 0, speeds = 0, distances = 0;
  for (std::size_t i = 0; i < sample.agents.size(); ++i) {
    const AgentSample& a = sample.agents[i];
    const double speed = std::sqrt(a.dx * a.dx + a.dy * a.dy);
    const Vector u = unit(a.dx, a.dy, speed);
    // The centre must already be in m. Under Wrap the offset goes the shorter way round, so an
    // agent just across an edge counts as near.
    const double rx = plane.alongX(m.centreX, xs[i]), ry = plane.alongY(m.centreY, ys[i]);
    const double distance = std::sqrt(rx * rx + ry * ry);
    const Vector r = unit(rx, ry, distance);
    headings.x += u.x;
    headings.y += u.y;
    // The cross product is signed: r (1, 0) with u (0, 1) adds 1, the opposite heading takes 1
    // away, and motion straight outwards adds 0. The sign is dropped after the sum, so opposite
    // circlings cancel.
    turning += r.x * u.y - r.y * u.x;
    speeds += speed;
    distances += distance;
  }
  const double n = static_cast<double>(sample.agents.size());
  m.polarisation = std::hypot(headings.x, headings.y) / n;
  m.milling = std::abs(turning) / n;
  m.meanSpeed = speeds / n;
  m.cohesion = distances / n;
}

}  // namespace

std::array<double, SwarmMeasures::Count> SwarmMeasures::values() const {
  return {polarisation, milling,   nearestNeighbour, cohesion, static_cast<double>(clusters),
          largestCluster, meanSpeed, centreX,          centreY};
}

SwarmMeasures SwarmMeasurer::measure(const SwarmSample& sample) {
  SwarmMeasures m;
  const std::size_t n = sample.agents.size();
  // Leaves every measure at zero and keeps the divisions by n from dividing by zero.
  if (n == 0) return m;
  const Plane plane = planeOf(sample.space == Space::Wrap, sample.width, sample.height);
  xs_.resize(n);
  ys_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Plane's shorter way round corrects by one length at most, so positions must lie within the
    // torus first: at width 100, x = -5 becomes 95.
    xs_[i] = plane.onTorusX(sample.agents[i].x);
    ys_[i] = plane.onTorusY(sample.agents[i].y);
  }
  const Point centre = centroidOf(xs_, ys_, plane);
  m.centreX = centre.x;
  m.centreY = centre.y;
  measureAboutCentre(sample, xs_, ys_, plane, m);
  m.nearestNeighbour = nearest_.meanDistance(xs_, ys_, plane);
  const Groups groups = groups_.find(xs_, ys_, plane, sample.sightRadius);
  m.clusters = groups.count;
  m.largestCluster = static_cast<double>(groups.largest) / n;
  return m;
}

SwarmMeasures SwarmMeasurer::measure(const swarm::World& world, int spaceMode) {
  return measure(sampleOf(world, spaceMode, worldAgents_));
}

SwarmMeasures measuresOf(const swarm::World& world, int spaceMode) {
  return SwarmMeasurer().measure(world, spaceMode);
}

}  // namespace measure
