// What the pointer does to the world: the pointed-agent search and the gestures built on it.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "render/draw.h"
#include "sim/pointer_commands.h"
#include "support/agent_setup.h"
#include "support/fake_host.h"

namespace swarm {
namespace {

using testing::CanvasOp;
using testing::place;
using testing::Placement;
using testing::scatterFarApart;
using testing::WorldFixture;

// Live agents are 0 to 4. Slot 5, used by the dormant case, is the first one past the population.
constexpr int Population = 5;
constexpr int Kept = 3;  // the target's value before a search that finds nothing

// Starts each test with every slot far from the points used, so the only agents a search can find
// are those the test places itself.
class PointerCommandsTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    world.population = Population;
    // Covers the whole capacity and not just the population, so that dormant slots have a known
    // far position too.
    scatterFarApart(agentCapacity());
  }

  // The triangles drawn since the test began, in order.
  std::vector<std::vector<TPoint>> drawnTriangles() const {
    // Filters the canvas log down to polygons and keeps their order, which lets a test check who
    // was redrawn and in which sequence.
    std::vector<std::vector<TPoint>> drawn;
    for (const CanvasOp& op : canvas.ops)
      if (op.kind == CanvasOp::Polygon) drawn.push_back(op.points);
    return drawn;
  }

  // Works out the expected corners on a copy, so the check neither changes the stored agent nor
  // relies on corners the tested code left there. It reads the agent as it is at the time of the
  // call, so an agent that moved after being drawn would no longer match.
  static std::vector<TPoint> triangleOf(int i) {
    Agent copy = world.agents[i];
    computeShapePoints(copy);
    return {copy.triangle, copy.triangle + 3};
  }
};

struct SearchCase {
  std::string name;
  std::vector<std::pair<int, Placement>> agents;  // the rest lie far away
  int x, y;
  int expected;

  friend void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }
};

class PointedAgentSearchTest : public PointerCommandsTest,
                               public ::testing::WithParamInterface<SearchCase> {};

TEST_P(PointedAgentSearchTest, FindsTheNearestLiveAgentWithinTheLimit) {
  const SearchCase& c = GetParam();
  for (const auto& [i, placement] : c.agents) place(i, placement);
  int target = Kept;
  findPointedAgent(c.x, c.y, target);
  EXPECT_EQ(target, c.expected);
}

// The distance is the sum of the two differences. In NearestWins agent 1 is 10 + 5 = 15 away
// against 400. In the tie all three agents are 10 away and are placed out of order, so the index
// decides and not the order of placing. In ManhattanNotEuclidean agent 0 is 30 + 30 = 60 away and
// loses to 55, though its straight distance of about 42 is shorter. The limit lies between 500 +
// 499 = 999, which is accepted, and 500 + 500 = 1000, which leaves the target alone.
INSTANTIATE_TEST_SUITE_P(
    Search, PointedAgentSearchTest,
    ::testing::Values(
        SearchCase{"NearestWins", {{0, {.x = 300, .y = 300}}, {1, {.x = 110, .y = 95}}}, 100, 100, 1},
        SearchCase{"TieGoesToTheLowerIndex",
                   {{4, {.x = 110, .y = 100}}, {2, {.x = 100, .y = 90}}, {3, {.x = 95, .y = 105}}},
                   100, 100, 2},
        // Each difference is truncated before it is added: 0.95 + 0.95 counts as 0, nearer
        // than an agent exactly 1 away.
        SearchCase{"DifferencesTruncatedApart",
                   {{0, {.x = 100, .y = 101}}, {1, {.x = 100.95L, .y = 99.05L}}}, 100, 100, 1},
        SearchCase{"ManhattanNotEuclidean",
                   {{0, {.x = 130, .y = 130}}, {1, {.x = 155, .y = 100}}}, 100, 100, 1},
        SearchCase{"DepthPlaysNoPart",
                   {{0, {.x = 105, .y = 100, .z = 900}}, {1, {.x = 110, .y = 100}}}, 100, 100, 0},
        SearchCase{"Distance999IsChosen", {{2, {.x = 600, .y = 599}}}, 100, 100, 2},
        SearchCase{"Distance1000KeepsTheTarget", {{2, {.x = 600, .y = 600}}}, 100, 100, Kept},
        SearchCase{"NothingNearKeepsTheTarget", {}, 100, 100, Kept},
        SearchCase{"DormantAgentsAreNotSearched", {{Population, {.x = 100, .y = 100}}}, 100, 100,
                   Kept},
        // Differences beyond the 32-bit range saturate; their sum must not wrap round to near.
        SearchCase{"FarInOpenSpaceIsFar", {{1, {.x = -3e9L, .y = -3e9L}}}, 100, 100, Kept}),
    [](const auto& info) { return info.param.name; });

TEST_F(PointerCommandsTest, PlainClickFixesTheCursorThenFreesItWhereItStands) {
  // The height is odd to show the rounding: fixing the cursor sets its depth to half the height,
  // 1081 / 2 = 540 with the fraction dropped.
  world.worldHeight = 1081;
  world.cursorZ = 7;
  followPointer(10, 20);
  EXPECT_EQ(world.cursorX, 10);
  EXPECT_EQ(world.cursorY, 20);
  EXPECT_EQ(world.cursorZ, 7) << "following never touches the depth";

  toggleCursorFix(30, 40);
  EXPECT_TRUE(world.cursorFixed);
  EXPECT_EQ(world.cursorX, 30);
  EXPECT_EQ(world.cursorY, 40);
  EXPECT_EQ(world.cursorZ, 540);
  followPointer(50, 60);
  EXPECT_EQ(world.cursorX, 30) << "a fixed target ignores the pointer";

  // The second toggle only releases the cursor. Its own coordinates (70, 80) are ignored, and the
  // target moves again with the next followPointer call.
  toggleCursorFix(70, 80);
  EXPECT_FALSE(world.cursorFixed);
  EXPECT_EQ(world.cursorX, 30) << "freeing leaves the target where it was";
  EXPECT_EQ(world.cursorY, 40);
  followPointer(90, 95);
  EXPECT_EQ(world.cursorX, 90);
  EXPECT_EQ(world.cursorY, 95);
}

struct VoiceCase {
  std::string name;
  int voice1Before, voice2Before;
  int x, y;  // agent 2 lies at (200, 200)
  int voice1After, voice2After;

  friend void PrintTo(const VoiceCase& c, std::ostream* os) { *os << c.name; }
};

class VoicedAgentTest : public PointerCommandsTest,
                        public ::testing::WithParamInterface<VoiceCase> {};

// A selection shifts the voices along: the old first voice becomes the second, the old second
// loses its voice, and the pointed agent becomes the first. Two redraws are expected, so the drawn
// list also fails on a missing, extra or swapped one.
TEST_P(VoicedAgentTest, OldFirstVoiceBecomesTheSecondAndBothChangesAreRedrawn) {
  const VoiceCase& c = GetParam();
  place(2, {.x = 200, .y = 200, .dx = 1});
  world.voicedAgent1 = c.voice1Before;
  world.voicedAgent2 = c.voice2Before;

  selectVoicedAgent(c.x, c.y);

  EXPECT_EQ(world.voicedAgent1, c.voice1After);
  EXPECT_EQ(world.voicedAgent2, c.voice2After);
  // The agent that lost its voice first, then the new first voice.
  EXPECT_EQ(drawnTriangles(), (std::vector{triangleOf(c.voice2Before), triangleOf(c.voice1After)}));
}

// The click at (201, 198) is 1 + 2 = 3 away from agent 2, which takes voice one from agent 3. The
// other two cases end with one agent holding both voices: the first voice stays where it was, yet
// it is still copied into the second. Nothing near therefore does not mean nothing changes, as
// agent 4 loses its voice there.
INSTANTIATE_TEST_SUITE_P(
    Voices, VoicedAgentTest,
    ::testing::Values(VoiceCase{"PointedAgentBecomesVoiceOne", 3, 4, 201, 198, 2, 3},
                      VoiceCase{"ClickOnVoiceOneGivesBothVoicesToIt", 2, 4, 200, 200, 2, 2},
                      VoiceCase{"NoAgentNearKeepsVoiceOne", 3, 4, 5000, 5000, 3, 3}),
    [](const auto& info) { return info.param.name; });

// world.pointedAgent outlives a click. A search that finds something replaces it, and one that
// finds nothing leaves it, so the colour then goes to the agent found before.
TEST_F(PointerCommandsTest, ChosenColourGoesToThePointedAgentOrElseTheLastOne) {
  world.chosenColor = 0x123456;
  place(2, {.x = 200, .y = 200, .dx = 1});

  assignChosenColor(5000, 5000);  // nothing near, nothing searched yet: agent 0
  EXPECT_EQ(world.agents[0].color, 0x123456u);

  world.chosenColor = 0x00FF00;
  assignChosenColor(203, 204);
  EXPECT_EQ(world.pointedAgent, 2);
  EXPECT_EQ(world.agents[2].color, 0x00FF00u);

  world.chosenColor = 0x0000FF;
  assignChosenColor(5000, 5000);
  EXPECT_EQ(world.agents[2].color, 0x0000FFu) << "the last pointed agent again";
  // One redraw is expected for each of the three assignments, including the two whose search found
  // no agent.
  EXPECT_EQ(drawnTriangles(), (std::vector{triangleOf(0), triangleOf(2), triangleOf(2)}));
}

// The probe hands back a reference to the stored agent, not a copy, hence the comparison of
// addresses. It also records agent 4 in world.pointedAgent, which is why the following colour
// click into empty space reaches that agent.
TEST_F(PointerCommandsTest, ProbeSharesThePointedAgentWithTheColourGesture) {
  place(4, {.x = 200, .y = 200});
  EXPECT_EQ(&probeAgent(200, 200), &world.agents[4]);
  EXPECT_EQ(world.pointedAgent, 4);
  assignChosenColor(5000, 5000);
  EXPECT_EQ(world.agents[4].color, world.chosenColor);
}

// The turn is state kept between calls. Six clicks cover a full cycle of four and the start of the
// next one.
TEST_F(PointerCommandsTest, ObstacleTurnsCycleThroughThreeShapesAndHiding) {
  std::vector<int> turns;
  for (int click = 0; click < 6; ++click) turns.push_back(takeObstacleTurn());
  EXPECT_EQ(turns, (std::vector{0, 1, 2, HideObstaclesTurn, 0, 1}));

  // The last turn taken was 1, so without the reset the next call would give 2.
  randomizeAll();
  EXPECT_EQ(takeObstacleTurn(), 0) << "re-randomising starts again with the first shape";
}

}  // namespace
}  // namespace swarm
