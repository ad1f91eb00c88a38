// The measures of small arrangements whose values are known by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "measure/swarm_measures.h"
#include "support/allocation_counter.h"
#include "support/case_name.h"

namespace measure {
namespace {

// The one world size behind every arrangement. The test hands it to the measurer and differenceOf
// uses it as the period of a wrapped centre, so the positions and results in the table hold for
// this size alone.
constexpr double Width = 1000;
constexpr double Height = 800;

// One row of the table: the sample to measure and what should come out. A key in expected has to
// be spelt as in SwarmMeasures::Names, because measureNamed fails the test for a name it cannot
// find.
struct Arrangement {
  std::string name;
  std::vector<AgentSample> agents;
  Space space = Space::Bounce;
  double sightRadius = 50;
  std::map<std::string, double> expected;  // by the measures' names; the others unchecked

  // GoogleTest finds this through argument-dependent lookup, so a failure prints the arrangement's
  // name rather than its raw bytes.
  friend void PrintTo(const Arrangement& a, std::ostream* out) { *out << a.name; }
};

// Eight agents on a circle of radius 100, each heading along it anticlockwise.
std::vector<AgentSample> circlingRing() {
  std::vector<AgentSample> ring;
  for (int k = 0; k < 8; ++k) {
    // The velocity is the radius turned by a quarter. For k = 2 the agent sits at (500, 500) and
    // moves by (-1.5, 0), so each speed is 1.5 and opposite agents cancel in the polarisation.
    const double angle = k * std::numbers::pi / 4;
    ring.push_back({500 + 100 * std::cos(angle), 400 + 100 * std::sin(angle),
                    -1.5 * std::sin(angle), 1.5 * std::cos(angle)});
  }
  return ring;
}

const double sqrt2 = std::numbers::sqrt2;

// How some values arise: the speeds of AllHeadingAlike are 2, 1 and 0.5 times the root of 2, hence
// 3.5 over 3. Neighbours on the ring are a chord of about 76.5 apart, inside its radius of 80, so
// they form one cluster. Headings split evenly between (1, 0) and (0, 1) average to (0.5, 0.5),
// whose length is half the root of 2. The largest cluster is a share of all agents: 3 of 6 gives
// 0.5. From (50, 0) to (80, 40) is 30 across and 40 up, exactly 50.
const Arrangement arrangements[] = {
    {"AllHeadingAlike",
     {{10, 10, 2, 2}, {50, 20, 1, 1}, {30, 80, 0.5, 0.5}},
     Space::Bounce, 50,
     {{"polarisation", 1}, {"mean_speed", 3.5 * sqrt2 / 3}, {"centre_x", 30},
      {"centre_y", 110.0 / 3}}},
    {"RingCirclingItsCentre",
     circlingRing(), Space::Bounce, 80,
     {{"polarisation", 0}, {"milling", 1}, {"cohesion", 100}, {"centre_x", 500},
      {"centre_y", 400}, {"nearest_neighbour", 200 * std::sin(std::numbers::pi / 8)},
      {"clusters", 1}, {"largest_cluster", 1}, {"mean_speed", 1.5}}},
    {"TwoGroupsApart",
     {{100, 100, 1, 0}, {110, 100, 1, 0}, {100, 110, 1, 0},
      {600, 500, 0, 1}, {610, 500, 0, 1}, {600, 510, 0, 1}},
     Space::Bounce, 50,
     {{"clusters", 2}, {"largest_cluster", 0.5}, {"nearest_neighbour", 10},
      {"polarisation", sqrt2 / 2}}},
    {"PairAcrossTheEdgeWrapped",
     {{1, 400, 1, 0}, {Width - 1, 400, 1, 0}},
     Space::Wrap, 10,
     {{"nearest_neighbour", 2}, {"centre_x", 0}, {"centre_y", 400}, {"cohesion", 1},
      {"clusters", 1}, {"largest_cluster", 1}}},
    {"PairAcrossTheEdgeBouncing",
     {{1, 400, 1, 0}, {Width - 1, 400, 1, 0}},
     Space::Bounce, 10,
     {{"nearest_neighbour", Width - 2}, {"centre_x", Width / 2}, {"cohesion", Width / 2 - 1},
      {"clusters", 2}, {"largest_cluster", 0.5}}},
    {"PairAcrossTheEdgeInOpenSpace",
     {{1, 400, 1, 0}, {Width - 1, 400, 1, 0}},
     Space::Infinite, 10,
     {{"nearest_neighbour", Width - 2}, {"centre_x", Width / 2}, {"clusters", 2}}},
    {"FourCornersWrappedMeetAtTheOrigin",
     {{2, 2, 0, 1}, {Width - 2, 2, 0, 1}, {2, Height - 2, 0, 1}, {Width - 2, Height - 2, 0, 1}},
     Space::Wrap, 10,
     {{"centre_x", 0}, {"centre_y", 0}, {"cohesion", 2 * sqrt2}, {"nearest_neighbour", 4},
      {"clusters", 1}}},
    // Under Wrap the ring's offsets from its centre go the short way too.
    {"RingAcrossTheCornerWrapped",
     [] {
       // Shifts the ring by half the world each way, so its centre lands on the corner and its
       // agents spread over all four corners. The agent at x = 600 goes to 100 and the one at 400
       // to 900. The sums are never negative, so fmod is enough to bring them back into range.
       auto ring = circlingRing();
       for (AgentSample& a : ring) {
         a.x = std::fmod(a.x + 500, Width);
         a.y = std::fmod(a.y + 400, Height);
       }
       return ring;
     }(),
     Space::Wrap, 80,
     {{"milling", 1}, {"cohesion", 100}, {"centre_x", 0}, {"centre_y", 0}, {"clusters", 1}}},
    {"StillAgentsHaveNoHeading",
     {{100, 100, 0, 0}, {200, 100, 0, 0}, {150, 200, 0, 0}},
     Space::Bounce, 50,
     {{"polarisation", 0}, {"milling", 0}, {"mean_speed", 0}, {"clusters", 3}}},
    {"OneAgentAlone",
     {{300, 200, 3, 4}},
     Space::Wrap, 50,
     {{"polarisation", 1}, {"milling", 0}, {"nearest_neighbour", 0}, {"cohesion", 0},
      {"clusters", 1}, {"largest_cluster", 1}, {"mean_speed", 5}, {"centre_x", 300},
      {"centre_y", 200}}},
    // Links of exactly the radius, straight and slanted; the last agent is a hair too far.
    {"LinkedAtExactlyTheSightRadius",
     {{0, 0, 1, 0}, {50, 0, 1, 0}, {80, 40, 1, 0}, {130.001, 40, 1, 0}},
     Space::Bounce, 50,
     {{"clusters", 2}, {"largest_cluster", 0.75}}},
    {"LinkedAtExactlyTheSightRadiusAcrossTheEdge",
     {{5, 300, 1, 0}, {Width - 45, 300, 1, 0}, {Width - 95, 300, 1, 0}},
     Space::Wrap, 50,
     {{"clusters", 1}, {"nearest_neighbour", 50}}},
    {"NoAgents", {}, Space::Wrap, 50, {{"clusters", 0}, {"polarisation", 0}}},
};

class SwarmMeasuresTest : public testing::TestWithParam<Arrangement> {};

// Looks up the position of the name and reads the value at that same position, which relies on the
// shared order that NamesAndValuesKeepOneOrder checks. An unknown name yields NAN, which also
// fails the later comparison, instead of a read past the end.
double measureNamed(const SwarmMeasures& m, const std::string& name) {
  const auto& names = SwarmMeasures::Names;
  const auto at = std::find(names.begin(), names.end(), name);
  EXPECT_NE(at, names.end()) << name;
  return at == names.end() ? NAN : m.values()[at - names.begin()];
}

// A centre on the torus matches wherever it lies round the circle.
double differenceOf(const std::string& name, double actual, double expected, Space space) {
  const double difference = actual - expected;
  if (space != Space::Wrap) return difference;
  // A centre reported a hair below 1000 is the same place as 0. The remainder turns that
  // difference of nearly 1000 into a tiny negative one, which the tolerance accepts.
  if (name == "centre_x") return std::remainder(difference, Width);
  if (name == "centre_y") return std::remainder(difference, Height);
  return difference;
}

TEST_P(SwarmMeasuresTest, MatchesTheValuesKnownByHand) {
  const Arrangement& a = GetParam();
  SwarmMeasurer measurer;
  const SwarmMeasures m = measurer.measure({a.agents, a.space, Width, Height, a.sightRadius});
  for (const auto& [name, expected] : a.expected)
    EXPECT_NEAR(differenceOf(name, measureNamed(m, name), expected, a.space), 0.0, 1e-9) << name;
}

INSTANTIATE_TEST_SUITE_P(Arrangements, SwarmMeasuresTest, testing::ValuesIn(arrangements),
                         testing_support::PrintedName());

// A measurer kept for the purpose measures a swarm again with the buffers it already has.
TEST(SwarmMeasurer, MeasuringAgainAllocatesNothing) {
  std::vector<AgentSample> agents;
  // 97 and 61 share no factor with 1920 and 1080, so the agents scatter over the world: agent 20
  // lands on (20, 140). The factor 1.0 makes doubles, since braces refuse to narrow an int.
  for (int i = 0; i < 700; ++i)
    agents.push_back({(i * 97) % 1920 * 1.0, (i * 61) % 1080 * 1.0, 1, -1});
  for (const Space space : {Space::Bounce, Space::Wrap, Space::Infinite}) {
    SwarmMeasurer measurer;
    const SwarmSample sample{agents, space, 1920, 1080, 200};
    // The first call may grow the buffers, so the count is read after it. Only the second call
    // lies between the two readings.
    measurer.measure(sample);
    const std::size_t before = allocation_counter::count();
    const SwarmMeasures again = measurer.measure(sample);
    EXPECT_EQ(allocation_counter::count(), before) << static_cast<int>(space);
    EXPECT_EQ(again.clusters, 1);
  }
}

TEST(SwarmMeasures, NamesAndValuesKeepOneOrder) {
  // Each field gets a number of its own, so two fields swapped in values() would show up.
  SwarmMeasures m;
  m.polarisation = 1;
  m.milling = 2;
  m.nearestNeighbour = 3;
  m.cohesion = 4;
  m.clusters = 5;
  m.largestCluster = 6;
  m.meanSpeed = 7;
  m.centreX = 8;
  m.centreY = 9;
  std::string header;
  for (const auto name : SwarmMeasures::Names) header.append(header.empty() ? "" : ",").append(name);
  EXPECT_EQ(header,
            "polarisation,milling,nearest_neighbour,cohesion,clusters,largest_cluster,mean_speed,"
            "centre_x,centre_y");
  const auto values = m.values();
  for (std::size_t k = 0; k < values.size(); ++k) EXPECT_EQ(values[k], k + 1.0);
}

}  // namespace
}  // namespace measure
