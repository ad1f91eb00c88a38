#pragma once

// The nearest neighbours and the groups by looking at every pair of agents, as plainly as they
// are defined: what the measurer's grids must agree with.

#include <cmath>
#include <limits>
#include <vector>

#include "measure/swarm_sample.h"

namespace measure::reference {

struct PairwiseResult {
  double meanNearest = 0;
  int groups = 0;
  int largestGroup = 0;
};

inline double distanceBetween(const AgentSample& a, const AgentSample& b, const SwarmSample& s) {
  double dx = b.x - a.x, dy = b.y - a.y;
  if (s.space == Space::Wrap) {
    dx = std::remainder(dx, s.width);
    dy = std::remainder(dy, s.height);
  }
  return std::sqrt(dx * dx + dy * dy);
}

// Groups by a flood from each agent not yet reached.
inline PairwiseResult pairwise(const SwarmSample& s) {
  const auto& agents = s.agents;
  const std::size_t n = agents.size();
  PairwiseResult result;
  double nearestSum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t j = 0; j < n; ++j)
      if (j != i) nearest = std::min(nearest, distanceBetween(agents[i], agents[j], s));
    nearestSum += nearest;
  }
  result.meanNearest = n > 1 ? nearestSum / n : 0.0;
  std::vector<bool> reached(n, false);
  for (std::size_t start = 0; start < n; ++start) {
    if (reached[start]) continue;
    std::vector<std::size_t> frontier{start};
    reached[start] = true;
    int size = 0;
    while (!frontier.empty()) {
      const std::size_t i = frontier.back();
      frontier.pop_back();
      ++size;
      for (std::size_t j = 0; j < n; ++j) {
        if (reached[j] || distanceBetween(agents[i], agents[j], s) > s.sightRadius) continue;
        reached[j] = true;
        frontier.push_back(j);
      }
    }
    ++result.groups;
    result.largestGroup = std::max(result.largestGroup, size);
  }
  return result;
}

}  // namespace measure::reference
