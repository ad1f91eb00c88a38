// Whom each live agent seeks: the four patterns of the seek buttons.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "sim/random.h"
#include "sim/seek_targets.h"
#include "sim/world.h"

namespace swarm {
namespace {

// Larger than any index assigned here (the biggest population is 50, so 49), which means a target
// still holding it was not written.
constexpr int Untouched = 777;

class SeekTargetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = World{};
    world.population = 5;
    for (Agent& agent : world.agents) agent.target = Untouched;
  }

  static std::vector<int> targets(int count) {
    std::vector<int> result;
    for (int i = 0; i < count; ++i) result.push_back(world.agents[i].target);
    return result;
  }

  static void expectDormantUntouched() {
    for (int i = world.population; i < agentCapacity(); ++i) EXPECT_EQ(world.agents[i].target, Untouched) << i;
  }
};

TEST_F(SeekTargetsTest, NextMakesARingOfTheLiveAgents) {
  seekNextAgents();
  EXPECT_EQ(targets(5), (std::vector{1, 2, 3, 4, 0}));
  expectDormantUntouched();
}

TEST_F(SeekTargetsTest, HierarchyMakesATernaryTreeUnderARandomRoot) {
  seedRandom(5);
  // Predicts the root by making the same draw from the same seed. The draw after it marks how far
  // the generator has moved, so an extra or missing call in seekHierarchy shows up.
  const int root = random(5);
  const int drawAfterwards = random(1 << 30);

  seedRandom(5);
  seekHierarchy();

  // Agent i seeks (i - 1) / 3 in whole numbers: 1, 2 and 3 give 0, and 4 gives 1. Agent 0 has no
  // parent and takes the random draw.
  EXPECT_EQ(targets(5), (std::vector{root, 0, 0, 0, 1}));
  EXPECT_EQ(random(1 << 30), drawAfterwards) << "one draw, for the root";
  expectDormantUntouched();
}

TEST_F(SeekTargetsTest, HierarchyOverALargerPopulation) {
  world.population = 13;
  seekHierarchy();
  const std::vector<int> tree = targets(13);
  // No seed is set here, so agent 0's random target is left out. The last agent, 12, seeks 11 / 3
  // = 3.
  EXPECT_EQ(std::vector(tree.begin() + 1, tree.end()),
            (std::vector{0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3}));
}

struct RandomPattern {
  std::string name;
  void (*assign)();
  int bound;  // 0: the population

  friend void PrintTo(const RandomPattern& p, std::ostream* os) { *os << p.name; }
};

class RandomSeekTest : public SeekTargetsTest,
                       public ::testing::WithParamInterface<RandomPattern> {};

TEST_P(RandomSeekTest, DrawsOneTargetPerLiveAgentInIndexOrder) {
  const RandomPattern& p = GetParam();
  world.population = 50;
  const int bound = p.bound ? p.bound : world.population;
  seedRandom(11);
  std::vector<int> expected;
  // The list matches only if the assignment draws with the same bound, once per agent and from
  // index 0 upwards.
  for (int i = 0; i < world.population; ++i) expected.push_back(random(bound));
  const int drawAfterwards = random(1 << 30);

  seedRandom(11);
  p.assign();

  EXPECT_EQ(targets(world.population), expected);
  EXPECT_EQ(random(1 << 30), drawAfterwards);
  expectDormantUntouched();
}

INSTANTIATE_TEST_SUITE_P(Patterns, RandomSeekTest,
                         ::testing::Values(RandomPattern{"Random", seekRandomAgents, 0},
                                           RandomPattern{"Three", seekThreeLeaders, 3}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace swarm
