/*
 * Runs simulation steps between two readings of the allocation counter and expects the readings to
 * be equal. Each test fills the global world, points the global host at its own canvas and panel,
 * and finishes its set-up before the first reading. The host is emptied at the end, since its
 * pointers lead to locals.
 */
#include <gtest/gtest.h>

#include "render/raster_canvas.h"
#include "sim/cell_grid.h"
#include "sim/panel_view.h"
#include "sim/random.h"
#include "sim/step.h"
#include "support/allocation_counter.h"

namespace swarm {
namespace {

// A window that does nothing: what is left to allocate is the simulation's own doing.
class QuietPanel : public PanelView {
 public:
  // Set by the first test between runs, and read through trailMode and colorMode below.
  int trail = 0;
  int color = 1;
  int trailMode() const override { return trail; }
  int colorMode() const override { return color; }
  int spaceMode() const override { return 1; }
  int depthPosition() const override { return 150; }
  ObstacleRect obstacle(int) const override { return {100, 100, 200, 200, true}; }
  void bringObstaclesToFront() override {}
  void setSimDelaySliderToMaximum() override {}
  bool processMessages() override { return false; }
  void sleepMilliseconds(int) override {}
};

TEST(Allocation, StepsAllocateNothingUnderAnyRuleOrColourMode) {
  RasterCanvas canvas(1920, 1080);
  QuietPanel panel;
  world = World{};
  host = {&canvas, &panel};
  world.worldWidth = 1920;
  world.worldHeight = 1080;
  world.population = 700;
  world.obstaclesEnabled = true;
  world.gravityConstant = 1000;
  seedRandom(3);
  createPopulation();
  randomizeAll();

  for (int rule = 0; rule < 19; ++rule) {
    world.rule = rule;
    for (int mode : {0, 1, 7, 9, 11, 12}) {
      panel.color = mode;
      // The modes 0, 1, 7, 9, 11 and 12 give the trails 0, 1, 3, 1, 3 and 0.
      panel.trail = mode % 4;
      world.anaglyph = mode == 11;
      // No step is run beforehand, so even the first one after a change of rule or mode must do
      // without allocating.
      const std::size_t before = allocation_counter::count();
      for (int step = 0; step < 3; ++step) simulationStep();
      EXPECT_EQ(allocation_counter::count(), before) << "rule " << rule << ", colour mode " << mode;
    }
  }
  host = {};
}

TEST(Allocation, StepsAnsweredFromTheCellsAllocateNothing) {
  RasterCanvas canvas(1920, 1080);
  QuietPanel panel;
  // Raised before the population of 3000 is set, and put back at the end, as is the search, for
  // both settings outlast the test.
  setMaximumPopulation(3000);
  world = World{};
  host = {&canvas, &panel};
  world.worldWidth = 1920;
  world.worldHeight = 1080;
  world.population = 3000;
  world.sightRadius = 30;
  seedRandom(5);
  randomizeAll();
  // Forced, so that the test does not depend on what Auto would pick.
  useNeighbourSearch(NeighbourSearch::Cells);
  for (int rule : {2, 8, 17}) {
    world.rule = rule;
    for (bool anaglyph : {false, true}) {
      world.anaglyph = anaglyph;
      const std::size_t before = allocation_counter::count();
      for (int step = 0; step < 3; ++step) simulationStep();
      EXPECT_EQ(allocation_counter::count(), before) << "rule " << rule;
    }
  }
  useNeighbourSearch(NeighbourSearch::Auto);
  host = {};
  setMaximumPopulation(DefaultMaximumPopulation);
}

}  // namespace
}  // namespace swarm
