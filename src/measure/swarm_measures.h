#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "measure/groups.h"
#include "measure/nearest_neighbours.h"
#include "measure/swarm_sample.h"

namespace swarm {
struct World;
}

namespace measure {

// How ordered the swarm is, in numbers. With u an agent's unit heading (none when it stands
// still) and r the unit vector from the centre to the agent (none at the centre), over the N
// agents:
struct SwarmMeasures {
  double polarisation = 0;      // |sum of u| / N: 1 when all head alike, near 0 when scattered
  double milling = 0;           // |sum of r x u| / N: 1 when all circle the centre one way
  double nearestNeighbour = 0;  // mean distance to the nearest other agent, pixels
  double cohesion = 0;          // mean distance to the centre, pixels
  int clusters = 0;             // groups of agents linked within the sight radius
  double largestCluster = 0;    // the largest group's share of the agents, 0..1
  double meanSpeed = 0;         // pixels a step
  double centreX = 0;           // canvas pixels
  double centreY = 0;

  static constexpr std::size_t Count = 9;
  // The names, in the order every listing of the measures keeps: files, messages, the window.
  static constexpr std::array<std::string_view, Count> Names = {
      "polarisation", "milling",  "nearest_neighbour", "cohesion", "clusters",
      "largest_cluster", "mean_speed", "centre_x", "centre_y"};
  // The values in the order of Names.
  std::array<double, Count> values() const;
};

// Measures swarms again and again without allocating once its buffers have grown to the
// largest swarm measured. Distances and the centre follow the space: across the edges under
// Wrap, plain otherwise.
class SwarmMeasurer {
 public:
  SwarmMeasures measure(const SwarmSample& sample);
  // The live agents of `world` in the space that the Space group's item `spaceMode` chooses
  // (0 Bounce, 1 Wrap, 2 Infinite), with its sight radius.
  SwarmMeasures measure(const swarm::World& world, int spaceMode);

 private:
  std::vector<AgentSample> worldAgents_;
  std::vector<double> xs_;  // positions, on the torus under Wrap
  std::vector<double> ys_;
  NearestNeighbours nearest_;
  GroupFinder groups_;
};

// Once, with buffers of its own; a measurer kept for the purpose serves repeated measuring.
SwarmMeasures measuresOf(const swarm::World& world, int spaceMode);

}  // namespace measure
