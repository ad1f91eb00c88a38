/*
 * Checks that neighbour queries answered from the cell grid give exactly the results of the full
 * scan. Single queries are compared on worlds built to put distances on awkward edges, and whole
 * runs are compared after many steps with changes made in the middle of them. Both searches are
 * reached through the same query functions, with a global setting choosing between them and the
 * results left in the world. The last test covers how many agent records the population limit
 * provides.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "sim/agent_capacity.h"
#include "sim/cell_grid.h"
#include "sim/cell_queries.h"
#include "sim/lane_scan.h"
#include "sim/position_lanes.h"
#include "sim/random.h"
#include "sim/steering.h"
#include "sim/step.h"
#include "sim/world.h"
#include "support/agent_setup.h"
#include "support/fake_host.h"
#include "support/null_canvas.h"

namespace swarm {
namespace {

using testing::place;

constexpr Extended Infinity = std::numeric_limits<Extended>::infinity();
constexpr Extended NaN = std::numeric_limits<Extended>::quiet_NaN();

// Room for the largest worlds below; the program's own capacity comes back afterwards.
class NeighbourCellsTest : public testing::WorldFixture {
 protected:
  void SetUp() override {
    // Set before the base set-up and put back only after the base tear-down, so both run with the
    // same number of records.
    setMaximumPopulation(4000);
    WorldFixture::SetUp();
    canvas.recording = false;
    world.worldWidth = 1920;
    world.worldHeight = 1080;
  }
  void TearDown() override {
    // The search choice is global and would otherwise carry over into later tests.
    useNeighbourSearch(NeighbourSearch::Auto);
    WorldFixture::TearDown();
    setMaximumPopulation(DefaultMaximumPopulation);
  }
};

// --- Single queries -------------------------------------------------------------------------

enum class Layout { Spread, Crowded, OnCellEdges, FarOutside };

struct QueryCase {
  Layout layout;
  int population;
  int radius;
  bool anaglyph;
  ScanPath path = ScanPath::Avx2Lanes;  // the cells sweep their rows as the lanes are swept
};

std::string describe(const QueryCase& c, std::uint32_t seed) {
  // Indexed by the value of Layout, so the order must follow the enum.
  static const char* const layouts[] = {"spread", "crowded", "on cell edges", "far outside"};
  return std::string(layouts[static_cast<int>(c.layout)]) + ", " + std::to_string(c.population) +
         " agents, radius " + std::to_string(c.radius) + (c.anaglyph ? ", 3D" : "") +
         (c.path == ScanPath::Sse2Lanes ? ", SSE2" : "") + ", seed " + std::to_string(seed);
}

// Runs from -2 to 1.996 in steps of 0.004.
Extended velocityComponent() { return (random(1000) - 500) * 0.004L; }

// Whole and half pixels and values right beside them, so that differences land on and next to
// the radius, on ties of the truncated distance and on the edges of cells.
Extended nudged(Extended at) {
  // random(n) gives 0 to n - 1, so its argument here must stay equal to the number of entries; the
  // same holds for the table of far values below.
  static constexpr Extended nudges[] = {0, 0.5L, 1e-12L, -1e-12L, 0.999999999L, -0x1p-30L};
  return at + nudges[random(6)];
}

// Far out, huge, across the edge of what a float lane holds, or not finite at all.
Extended farCoordinate() {
  static constexpr Extended far[] = {0x1p20L - 3, -0x1p20L, 0x1p20L + 40, 5e6L, -3e8L,
                                     1e300L,      -1e4000L, Infinity,     NaN};
  return nudged(far[random(9)]);
}

Extended coordinate(Layout layout, int span, int radius, int i) {
  switch (layout) {
    case Layout::Spread: return nudged(random(span));
    // Offsets of 0 to radius + 2 keep the agents within about one radius of each other on each
    // axis, with a few pairs just beyond it.
    case Layout::Crowded: return nudged(span / 2 + random(radius + 3));
    // Multiples of every cell size the grid may take, and exactly one radius beside them.
    case Layout::OnCellEdges: return nudged((radius + 1) * random(span / (radius + 1) + 1) +
                                            (i % 3 == 0 ? radius : 0));
    // Each coordinate is drawn on its own, so an agent may be far out on one axis and ordinary on
    // the others.
    case Layout::FarOutside: return random(4) == 0 ? farCoordinate() : nudged(random(span));
  }
  return 0;
}

void fillWorld(const QueryCase& c) {
  world.population = c.population;
  world.sightRadius = c.radius;
  world.anaglyph = c.anaglyph;
  for (int i = 0; i < c.population; ++i) {
    // Braced initialisers are evaluated from left to right, so the random numbers are drawn in a
    // fixed order and a seed always gives the same world.
    place(i, {.x = coordinate(c.layout, 1920, c.radius, i),
              .y = coordinate(c.layout, 1080, c.radius, i),
              .dx = velocityComponent(),
              .dy = velocityComponent(),
              .z = coordinate(c.layout, 1080, c.radius, i)});
  }
}

struct Answers {
  int nearestIndex, nearestDistance, neighborCount;
  double steerX, steerY;
};

// The queries read lanes and cells only inside a step; here the test stands in for the step.
Answers askQueries(int i, NeighbourSearch search) {
  useNeighbourSearch(search);
  world.activeSteps = 1;
  // Both fields get a value no found neighbour has, so a query that leaves them alone cannot pass
  // by showing the answer of the search asked before.
  world.nearestIndex = -1;
  world.nearestDistance = -1;
  nearestNeighbor(i);
  agentsInSight(i);
  world.activeSteps = 0;
  return {world.nearestIndex, world.nearestDistance, world.neighborCount, world.steerX,
          world.steerY};
}

// Stricter than ==: 0.0 and -0.0 differ, while two NaNs with the same bits count as equal, which
// matters in worlds with coordinates that are not finite.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// How many of agent i's two queries the cells answer themselves, without falling back.
int answeredByCells(int i) {
  // Follows the steps of a query directly: the lanes must be usable, then the grid for that kind
  // of query, and then the search must return a count. A null pointer or a negative count means
  // falling back to the scan. The result is 0, 1 or 2.
  useNeighbourSearch(NeighbourSearch::Cells);
  world.activeSteps = 1;
  const PositionLanes* lanes = trustedLanes();
  std::vector<CellCandidate> found(candidateCapacity());
  int answered = 0;
  if (const CellGrid* cells = lanes ? trustedCells(*lanes, CellUse::Sight) : nullptr)
    answered += cellSightCandidates(*cells, *lanes, i, world.sightRadius, found.data()) >= 0;
  if (const CellGrid* cells = lanes ? trustedCells(*lanes, CellUse::Nearest) : nullptr)
    answered += cellNearestCandidates(*cells, *lanes, i, world.anaglyph, 10000, found.data()) >= 0;
  world.activeSteps = 0;
  return answered;
}

TEST_F(NeighbourCellsTest, EveryQueryFromTheCellsIsTheScansBitForBit) {
  const QueryCase cases[] = {
      {Layout::Spread, 3000, 1, false},      {Layout::Spread, 3000, 20, true},
      {Layout::Spread, 2000, 50, false},     {Layout::Spread, 2000, 200, true},
      {Layout::Spread, 1500, 400, false},    {Layout::Crowded, 2000, 20, false},
      {Layout::Crowded, 1000, 50, true},     {Layout::OnCellEdges, 2500, 20, false},
      {Layout::OnCellEdges, 2500, 50, true}, {Layout::OnCellEdges, 2000, 1, true},
      {Layout::FarOutside, 2000, 20, false}, {Layout::FarOutside, 2000, 50, true},
      {Layout::Spread, 2000, 20, false, ScanPath::Sse2Lanes},
      {Layout::OnCellEdges, 2000, 50, true, ScanPath::Sse2Lanes},
      {Layout::FarOutside, 2000, 20, true, ScanPath::Sse2Lanes},
  };
  std::uint32_t seed = 7001;
  for (const QueryCase& c : cases) {
    // The seed goes up before use, so the first case runs with 7002, and the failure message names
    // the one actually used.
    seedRandom(++seed);
    const std::string where = describe(c, seed);
    useScanPath(c.path);
    fillWorld(c);
    // Has to come after the world is filled, because the queries read the positions from the lanes
    // taken here.
    lanesAtStepStart();
    int cellAnswers = 0;
    for (int i = 0; i < c.population; ++i) {
      const Answers scan = askQueries(i, NeighbourSearch::Scan);
      const Answers cells = askQueries(i, NeighbourSearch::Cells);
      ASSERT_EQ(cells.nearestIndex, scan.nearestIndex) << where << ", agent " << i;
      ASSERT_EQ(cells.nearestDistance, scan.nearestDistance) << where << ", agent " << i;
      ASSERT_EQ(cells.neighborCount, scan.neighborCount) << where << ", agent " << i;
      ASSERT_TRUE(sameBits(cells.steerX, scan.steerX)) << where << ", agent " << i;
      ASSERT_TRUE(sameBits(cells.steerY, scan.steerY)) << where << ", agent " << i;
      cellAnswers += answeredByCells(i);
    }
    // Guards against an empty success: if the cells always fell back, the scan would be compared
    // with itself. Each agent asks two queries, so for 2000 agents more than 2000 of the 4000 must
    // be answered by the cells.
    EXPECT_GT(cellAnswers, c.population) << where << ": the cells answered too few queries";
  }
  // The cases change the global scan path, so the widest one this machine supports is chosen
  // again.
  useScanPath(avx2Supported() ? ScanPath::Avx2Lanes : ScanPath::Sse2Lanes);
}

// --- Whole runs -----------------------------------------------------------------------------

// Between some agents of a step, handlers do what the panel and the pointer do to a running
// swarm: drag an agent beside another or far away, change the population and the radius.
class MeddlingPanel : public testing::FakePanel {
 public:
  bool processMessages() override {
    // Acts only in iterations 1, 98, 195 and so on, leaving long undisturbed stretches between.
    // The result tells the caller whether anything was changed.
    if (world.iteration % 97 != 1) return false;
    switch (world.currentAgent) {
      case 300:
        // Puts the pair exactly one sight radius apart in x and level in y, right on the edge of
        // being seen.
        world.agents[1200].x = world.agents[1201].x + world.sightRadius;
        world.agents[1200].y = world.agents[1201].y;
        return true;
      // The 150 agents removed here come back at agent 1100, so each such iteration ends with the
      // population it began with. The radius grows for good: 50, then 57, then 64.
      case 700: world.population -= 150; return true;
      case 900: world.sightRadius += 7; return true;
      case 1100: world.population += 150; return true;
      case 1500: world.agents[20].x = 5e6L; return true;
      // Once, some agents many times faster than the rest: further in a step than the cells
      // follow.
      case 1700:
        // Iteration 292 only. Speeding up again in each disturbed iteration would multiply the
        // speeds by 25 every time.
        if (world.iteration != 3 * 97 + 1) return false;
        for (int j = 0; j < world.population; j += 13) {
          world.agents[j].dx *= 25;
          world.agents[j].dy *= 25;
        }
        return true;
      default: return false;
    }
  }
};

struct RunCase {
  int rule;
  int space;
  bool anaglyph;
  int radius;
};

std::vector<Agent> runSteps(const RunCase& c, NeighbourSearch search, int steps) {
  MeddlingPanel meddling;
  meddling.space = c.space;
  testing::NullCanvas blank;
  // The host points at objects local to this function, so it is emptied again before they go out
  // of scope.
  host = {&blank, &meddling};
  // A fresh world and a fixed seed give both searches the same start, so any difference at the end
  // comes from the search.
  world = World{};
  world.worldWidth = 1920;
  world.worldHeight = 1080;
  world.population = 2000;
  world.sightRadius = c.radius;
  world.anaglyph = c.anaglyph;
  world.variance = 20;
  seedRandom(4242);
  randomizeAll();
  world.rule = c.rule;
  useNeighbourSearch(search);
  for (int step = 0; step < steps; ++step) simulationStep();
  host = {};
  return world.agents;
}

// An x87 extended value fills 10 bytes and the rest of its storage is padding, which may differ
// between equal values.
bool sameBits(const Extended& a, const Extended& b) { return std::memcmp(&a, &b, 10) == 0; }

TEST_F(NeighbourCellsTest, RunsWithTheCellsEndInTheScansWorld) {
  const RunCase cases[] = {
      {2, Wrap, false, 50}, {2, Bounce, true, 20}, {8, Infinite, false, 50},
      {14, Wrap, true, 20}, {17, Bounce, false, 30},
  };
  for (const RunCase& c : cases) {
    const std::string where = "rule " + std::to_string(c.rule) + ", space " +
                              std::to_string(c.space) + (c.anaglyph ? ", 3D" : "");
    // Over 1000 steps a single wrong answer feeds into later positions and spreads, so comparing
    // only the final state is a strong check.
    const std::vector<Agent> scan = runSteps(c, NeighbourSearch::Scan, 1000);
    const std::vector<Agent> cells = runSteps(c, NeighbourSearch::Cells, 1000);
    // Covers every record, including those beyond the population, which neither search may change
    // differently.
    for (int i = 0; i < agentCapacity(); ++i) {
      const Agent& s = scan[i];
      const Agent& a = cells[i];
      ASSERT_TRUE(sameBits(a.x, s.x) && sameBits(a.y, s.y) && sameBits(a.z, s.z) &&
                  sameBits(a.dx, s.dx) && sameBits(a.dy, s.dy))
          << where << ", agent " << i;
    }
  }
}

// --- The number of records ------------------------------------------------------------------

TEST_F(NeighbourCellsTest, TheRecordsFollowTheMaximumPopulation) {
  // The maximum is held between 700 and 100000, so 500 becomes 700 and 250000 becomes 100000.
  // There are never fewer than 1000 records, even when the maximum is lower.
  struct Case {
    int asked, maximum, records;
  } const cases[] = {
      {700, 700, 1000},           {500, 700, 1000},      {1000, 1000, 1000},
      {2500, 2500, 2500},         {100000, 100000, 100000}, {250000, 100000, 100000},
  };
  for (const Case& c : cases) {
    setMaximumPopulation(c.asked);
    EXPECT_EQ(maximumPopulation(), c.maximum) << c.asked;
    EXPECT_EQ(agentCapacity(), c.records) << c.asked;
    // The existing world is resized at once, and a newly made one starts with the same number of
    // records.
    EXPECT_EQ(static_cast<int>(world.agents.size()), c.records) << c.asked;
    EXPECT_EQ(static_cast<int>(World{}.agents.size()), c.records) << c.asked;
  }
}

}  // namespace
}  // namespace swarm
