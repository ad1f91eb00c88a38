// The grids that find nearest neighbours and groups quickly give what a look at every pair
// gives, on random swarms from a fixed seed: spread over the world, gathered in clumps, and
// flown far apart in open space.

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <vector>

#include "measure/pairwise_reference.h"
#include "measure/swarm_measures.h"
#include "support/case_name.h"

namespace measure {
namespace {

// PrintTo uses these values as indexes into its list of names, so a new or moved entry must be
// matched there.
enum class Spread { Even, Clumps, FarApart };

struct RandomSwarm {
  Space space;
  Spread spread;
  int population;
  double sightRadius;

  friend void PrintTo(const RandomSwarm& s, std::ostream* out) {
    const char* spaces[] = {"Bounce", "Wrap", "Infinite"};
    const char* spreads[] = {"Even", "Clumps", "FarApart"};
    *out << spaces[static_cast<int>(s.space)] << spreads[static_cast<int>(s.spread)] << s.population
         << "Radius" << s.sightRadius;
  }
};

constexpr double Width = 1920;
constexpr double Height = 1080;

// Positions as the swarm takes them: from just off the left and top edges to the far ones.
std::vector<AgentSample> randomAgents(const RandomSwarm& s, std::mt19937& random) {
  std::uniform_real_distribution<double> x(-1, Width - 1), y(-1, Height - 1), v(-2, 2);
  std::normal_distribution<double> nearClump(0, 30);
  // Up to 100,000 either way, about fifty times the world's width, so the agents stretch over far
  // more room than the world has.
  std::uniform_real_distribution<double> far(-1e5, 1e5);
  std::vector<AgentSample> clumps(5);
  for (AgentSample& c : clumps) c = {x(random), y(random), 0, 0};
  std::vector<AgentSample> agents;
  for (int i = 0; i < s.population; ++i) {
    AgentSample a{x(random), y(random), v(random), v(random)};
    if (s.spread == Spread::Clumps) {
      // Agents take the five centres in turn, so a population of 5 puts one in each clump and 700
      // puts 140. The scatter may carry some past the world's edges.
      const AgentSample& c = clumps[i % clumps.size()];
      a.x = c.x + nearClump(random);
      a.y = c.y + nearClump(random);
    } else if (s.spread == Spread::FarApart && i % 7 == 0) {
      // Every seventh agent, from the first on, is flown away: 9 of 60. The others stay within the
      // world, so near and far neighbours are mixed.
      a.x = far(random);
      a.y = far(random);
    }
    agents.push_back(a);
  }
  return agents;
}

// FarApart goes with Infinite space only, which leaves seven pairs of space and spread; with four
// populations and four radii that makes 112 swarms.
std::vector<RandomSwarm> randomSwarms() {
  std::vector<RandomSwarm> swarms;
  for (const Space space : {Space::Bounce, Space::Wrap, Space::Infinite})
    for (const Spread spread : {Spread::Even, Spread::Clumps, Spread::FarApart})
      for (const int population : {2, 5, 60, 700})
        for (const double radius : {1.0, 23.5, 200.0, 400.0})
          if (spread != Spread::FarApart || space == Space::Infinite)
            swarms.push_back({space, spread, population, radius});
  return swarms;
}

class GridAgainstPairs : public testing::TestWithParam<RandomSwarm> {};

TEST_P(GridAgainstPairs, NearestNeighboursAndGroupsAgree) {
  // Made once, outside the loop, so the three worlds differ from each other but come again in the
  // next run.
  std::mt19937 random(20240611);
  // One measurer serves all three worlds, so anything kept from an earlier one would show as a
  // wrong result.
  SwarmMeasurer measurer;
  for (int world = 0; world < 3; ++world) {
    const auto agents = randomAgents(GetParam(), random);
    const SwarmSample sample{agents, GetParam().space, Width, Height, GetParam().sightRadius};
    const SwarmMeasures m = measurer.measure(sample);
    const reference::PairwiseResult expected = reference::pairwise(sample);
    // The margin grows with the distance, as rounding does: a mean of 50 allows 5.1e-8.
    EXPECT_NEAR(m.nearestNeighbour, expected.meanNearest, 1e-9 * (1 + expected.meanNearest));
    EXPECT_EQ(m.clusters, expected.groups);
    // The measure is a share of the swarm, so a largest group of 30 among 60 agents must give 0.5.
    EXPECT_DOUBLE_EQ(m.largestCluster, double(expected.largestGroup) / agents.size());
  }
}

INSTANTIATE_TEST_SUITE_P(RandomSwarms, GridAgainstPairs, testing::ValuesIn(randomSwarms()),
                         testing_support::PrintedName());

}  // namespace
}  // namespace measure
