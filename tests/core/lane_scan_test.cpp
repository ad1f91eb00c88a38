#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "sim/lane_scan.h"
#include "sim/position_lanes.h"
#include "sim/random.h"
#include "sim/steering.h"
#include "sim/step.h"
#include "sim/world.h"
#include "support/agent_setup.h"
#include "support/fake_host.h"
#include "support/reference_queries.h"
#include "support/vectorised_reference.h"

namespace swarm {

// Beside the path's own type, where the runner looks for how to print it.
void PrintTo(ScanPath path, std::ostream* os);

namespace {

using testing::place;
using testing::WorldFixture;

constexpr Extended Infinity = std::numeric_limits<Extended>::infinity();
constexpr Extended NaN = std::numeric_limits<Extended>::quiet_NaN();

// Coordinates on and right beside whole and half pixels, so that many differences land on or
// next to a sight radius and on ties of the truncated distance; now and then not finite.
Extended awkwardCoordinate(int span) {
  static constexpr Extended nudges[] = {0, 0.5L, 1e-12L, -1e-12L, 0.999999999L, 0x1p-30L};
  if (random(300) == 0) return random(2) ? Infinity : NaN;
  return random(span) + nudges[random(6)];
}

// Every tenth agent crowds with others far out, across the edge of what a float lane holds
// and where floats are many pixels apart.
Extended farOrigin() {
  static constexpr Extended origins[] = {0x1p20L - 200, -0x1p20L - 100, 0x1p26L, -3e8L};
  return random(10) == 0 ? origins[random(4)] : 0;
}

void fillCrowdedWorld(int population) {
  world.population = population;
  world.sightRadius = 1 + random(60);
  for (int i = 0; i < population; ++i) {
    const Extended origin = farOrigin();
    place(i, {.x = origin + awkwardCoordinate(400), .y = origin + awkwardCoordinate(300),
              .dx = (random(1000) - 500) * 0.004L, .dy = (random(1000) - 500) * 0.004L,
              .z = origin + awkwardCoordinate(120)});
  }
}

const char* pathName(ScanPath path) {
  switch (path) {
    case ScanPath::Records: return "Records";
    case ScanPath::Sse2Lanes: return "Sse2Lanes";
    default: return "Avx2Lanes";
  }
}

}  // namespace

void PrintTo(ScanPath path, std::ostream* os) { *os << pathName(path); }

namespace {

// Each lane path in turn; the records path is the one the definitions are checked against.
class LanePathTest : public WorldFixture, public ::testing::WithParamInterface<ScanPath> {
 protected:
  void SetUp() override {
    if (GetParam() == ScanPath::Avx2Lanes && !avx2Supported()) GTEST_SKIP() << "no AVX2 here";
    WorldFixture::SetUp();
    programPath_ = scanPath();
    useScanPath(GetParam());
    seedRandom(2024);
  }
  void TearDown() override {
    useScanPath(programPath_);
    WorldFixture::TearDown();
  }

 private:
  ScanPath programPath_ = ScanPath::Records;
};

// The queries read the lanes only inside a step; here the test stands in for the step.
TEST_P(LanePathTest, QueriesInsideAStepMatchTheDefinitions) {
  for (bool anaglyph : {false, true}) {
    world.anaglyph = anaglyph;
    for (int round = 0; round < 3; ++round) {
      fillCrowdedWorld(700);
      world.activeSteps = 1;
      lanesAtStepStart();
      for (int i = 0; i < world.population; ++i) {
        reference::expectQueriesMatch(i, nearestNeighbor, agentsInSight);
        if (HasFatalFailure()) return;
      }
      world.activeSteps = 0;
    }
  }
}

// A window whose handlers, between some agents, do what the panel and the pointer commands
// may do to a running step: move agents, change the population and the sight radius. It
// reports a pump as handled only when a handler acted, as the real window does.
class MeddlingPanel : public testing::FakePanel {
 public:
  bool processMessages() override {
    ++processMessagesCalls;
    switch (world.currentAgent) {
      case 90:  // an agent dragged exactly one sight radius beside another
        world.agents[400].x = world.agents[401].x + world.sightRadius;
        world.agents[400].y = world.agents[401].y;
        world.agents[400].z = world.agents[401].z;
        return true;
      case 200: world.population -= 60; return true;
      case 300: world.sightRadius += 7; return true;
      case 420: world.population += 90; return true;
      case 500:  // flung beyond what a float lane holds
        world.agents[10].x = 5e6L;
        return true;
      default: return false;
    }
  }
};

struct Snapshot {
  std::vector<Agent> agents;
  int neighborCount, maxNeighbors, nearestIndex, nearestDistance;
  double steerX, steerY;
};

Snapshot runSteps(int rule, bool anaglyph, int space, ScanPath path) {
  MeddlingPanel panel;
  testing::FakeCanvas canvas;
  canvas.recording = false;
  panel.space = space;
  world = World{};
  host = {&canvas, &panel};
  world.worldWidth = 1920;
  world.worldHeight = 1080;
  world.population = 700;
  world.anaglyph = anaglyph;
  world.variance = 20;
  seedRandom(99);
  createPopulation();
  randomizeAll();
  for (int i = 0; i < 40; ++i) {  // a few agents on awkward spots, far off and non-finite
    world.agents[random(700)].x = awkwardCoordinate(1920);
    world.agents[random(700)].z = awkwardCoordinate(1080);
  }
  world.rule = rule;
  useScanPath(path);
  for (int step = 0; step < 3; ++step) simulationStep();
  host = {};
  return {world.agents, world.neighborCount,
          world.maxNeighbors, world.nearestIndex, world.nearestDistance, world.steerX,
          world.steerY};
}

bool sameBits(const Extended& a, const Extended& b) { return std::memcmp(&a, &b, 10) == 0; }

TEST_P(LanePathTest, StepsMatchTheRecordsPathBitForBit) {
  struct Case {
    int rule;
    bool anaglyph;
    int space;
  };
  const Case cases[] = {{2, false, Wrap},  {2, true, Bounce},   {2, false, Infinite},
                        {8, false, Wrap},  {8, true, Wrap},     {14, false, Bounce},
                        {9, true, Infinite}, {17, false, Bounce}, {1, true, Wrap}};
  for (const Case& c : cases) {
    const Snapshot expected = runSteps(c.rule, c.anaglyph, c.space, ScanPath::Records);
    const Snapshot actual = runSteps(c.rule, c.anaglyph, c.space, GetParam());
    const std::string where = "rule " + std::to_string(c.rule) + (c.anaglyph ? " in 3D" : "") +
                              ", space " + std::to_string(c.space);
    for (int i = 0; i < agentCapacity(); ++i) {
      const Agent& e = expected.agents[i];
      const Agent& a = actual.agents[i];
      ASSERT_TRUE(sameBits(a.x, e.x) && sameBits(a.y, e.y) && sameBits(a.z, e.z) &&
                  sameBits(a.dx, e.dx) && sameBits(a.dy, e.dy))
          << where << ", agent " << i;
    }
    EXPECT_EQ(actual.neighborCount, expected.neighborCount) << where;
    EXPECT_EQ(actual.maxNeighbors, expected.maxNeighbors) << where;
    EXPECT_EQ(actual.nearestIndex, expected.nearestIndex) << where;
    EXPECT_EQ(actual.nearestDistance, expected.nearestDistance) << where;
    EXPECT_EQ(actual.steerX, expected.steerX) << where;
    EXPECT_EQ(actual.steerY, expected.steerY) << where;
  }
}

INSTANTIATE_TEST_SUITE_P(Queries, LanePathTest,
                         ::testing::Values(ScanPath::Sse2Lanes, ScanPath::Avx2Lanes),
                         [](const auto& info) { return pathName(info.param); });

// The benchmark measures the program against these scans; they must be exact too.
class VectorisedReferenceTest : public WorldFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(VectorisedReferenceTest, MatchesThePlainScans) {
  const bool avx2 = GetParam();
  if (avx2 && !avx2Supported()) GTEST_SKIP() << "no AVX2 here";
  reference::VectorisedScan scan(avx2);
  seedRandom(7);
  for (bool anaglyph : {false, true}) {
    world.anaglyph = anaglyph;
    fillCrowdedWorld(700);
    scan.load();
    for (int i = 0; i < world.population; ++i) {
      reference::nearestNeighbor(i);
      const int expectedIndex = world.nearestIndex;
      const int expectedDistance = world.nearestDistance;
      reference::agentsInSight(i);
      const int expectedCount = world.neighborCount;
      const double expectedX = world.steerX, expectedY = world.steerY;

      ASSERT_EQ(scan.nearestNeighbor(i), expectedIndex) << "agent " << i;
      ASSERT_EQ(world.nearestDistance, expectedDistance) << "agent " << i;
      scan.agentsInSight(i);
      ASSERT_EQ(world.neighborCount, expectedCount) << "agent " << i;
      ASSERT_EQ(world.steerX, expectedX) << "agent " << i;
      ASSERT_EQ(world.steerY, expectedY) << "agent " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Queries, VectorisedReferenceTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Avx2" : "Sse2"; });

}  // namespace
}  // namespace swarm
