/*
 * Checks the fill colour that chooseDrawColor gives for each colour mode, and the white highlight
 * that drawAgent adds for voiced agents. The mode cases run as one parameterized test: each case
 * alters the fixture's world or agent 0, then compares one colour. The highlight tests draw whole
 * agents and read brush and pen from the canvas log, since fill and outline can differ there.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "render/colour.h"
#include "render/draw.h"
#include "support/fake_host.h"

namespace swarm {
namespace {

using testing::CanvasOp;
using testing::WorldFixture;

TEST(ColourModeCaptions, ListTheThirteenModesInOrder) {
  EXPECT_STREQ(colourModeCaptions[0], "0) Assigned Agent Color");
  EXPECT_STREQ(colourModeCaptions[AnaglyphColourMode], "11) Red/Cyan 3D Anaglyph");
  EXPECT_STREQ(colourModeCaptions[ColourModeCount - 1], "12) Assigned Agent Tag");
  for (int mode = 0; mode < ColourModeCount; ++mode) {
    // With position 0, rfind succeeds only for a prefix, so mode 1 needs "1) " and is not
    // satisfied by "11) ".
    EXPECT_EQ(std::string(colourModeCaptions[mode]).rfind(std::to_string(mode) + ") ", 0), 0u)
        << colourModeCaptions[mode];
  }
}

// One colour mode, the state that feeds it and the fill it must give.
struct ModeCase {
  // Also the test's suffix, so it must be unique and made of letters, digits or underscores.
  const char* name;
  int mode;
  // A plain function pointer, so the lambdas in the table cannot capture; they reach the world as
  // a global.
  void (*setUp)(Agent& agent);
  TColor expected;
};

// Found by GoogleTest when it prints a parameter; without it a failure would show the case's raw
// bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name << " (mode " << c.mode << ")"; }

// A literal pins the final colour; a rainbowColor or grayColor call pins only the value and range
// that the mode feeds to the palette.
const ModeCase modeCases[] = {
    {"AssignedColour", 0, [](Agent& a) { a.color = 0x123456; }, 0x123456},
    // speed 3.5 * 300 = 1050 wraps in range 1000 to 50: t = 89.
    {"SpeedWrapsInTheRange", 1, [](Agent& a) { a.dx = 3.5L; }, 0x590000},
    // 1.0025 * 300 = 300.75 truncates to 300, not 301.
    {"SpeedTruncates", 1, [](Agent& a) { a.dx = 1.0025L; }, rainbowColor(300, 1000)},
    {"SpeedInGrays", 2,
     [](Agent& a) {
       // The speed is 5, from sides 3 and 4, and times 300 gives 1500, more than the range of 400.
       a.dx = -3;
       a.dy = 4;
       world.colorRange = 400;
     },
     grayColor(1500, 400)},
    // The synchronous modes use three times the colour range.
    {"SyncIterationsInColours", 3, [](Agent&) { world.iteration = 2000; },
     rainbowColor(2010, 3000)},
    {"SyncIterationsInGrays", 4, [](Agent&) { world.iteration = 2000; }, grayColor(2010, 3000)},
    {"AsyncIterationsInColours", 5,
     [](Agent& a) {
       a.who = 7;
       world.iteration = 4;
       world.population = 10;
     },
     rainbowColor(39, 50)},
    {"AsyncIterationsInGrays", 6,
     [](Agent& a) {
       a.who = 7;
       world.iteration = 4;
       world.population = 10;
     },
     grayColor(39, 50)},
    // A heading just above -pi gives the direction value -14.
    {"DirectionBelowMinusThreeInColours", 7,
     [](Agent& a) {
       // The heading is about -3.1415; times 100, truncated, plus 300 gives -314 + 300 = -14.
       // Straight down, at pi / 2, gives 157 + 300 = 457 in the same way, in a range of 628.
       a.dx = -1;
       a.dy = -0.0001L;
     },
     0xD90000},
    {"DirectionBelowMinusThreeInGrays", 8,
     [](Agent& a) {
       a.dx = -1;
       a.dy = -0.0001L;
     },
     0xFBFBFB},
    {"DirectionStraightDown", 7, [](Agent& a) { a.dy = 2; }, rainbowColor(457, 628)},
    {"NeighboursInColours", 9,
     [](Agent&) {
       world.neighborCount = 3;
       world.maxNeighbors = 20;
     },
     rainbowColor(8, 20)},
    {"NeighboursInGrays", 10,
     [](Agent&) {
       world.neighborCount = 3;
       world.maxNeighbors = 20;
     },
     grayColor(8, 20)},
    {"NoNeighboursYetIsBlackInColours", 9, [](Agent&) { world.neighborCount = 3; }, 0x000000},
    {"NoNeighboursYetIsBlackInGrays", 10, [](Agent&) { world.neighborCount = 3; }, 0x000000},
    {"AnaglyphKeepsTheDrawColour", 11, [](Agent&) { world.drawColor = 0x654321; }, 0x654321},
    // With population 300 the tags run over a range of 302.
    {"TagOfTheFirstAgent", 12, [](Agent& a) { a.who = 0; }, 0x0B0000},
    {"TagOfTheLastAgent", 12, [](Agent& a) { a.who = 299; }, 0xFFFAFF},
    {"NothingSelectedKeepsTheDrawColour", -1, [](Agent&) { world.drawColor = 0x654321; },
     0x654321},
};

class ColourModeTest : public WorldFixture, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ColourModeTest, FillsFromItsInput) {
  const ModeCase& c = GetParam();
  panel.color = c.mode;
  Agent& agent = world.agents[0];
  // Runs over the fixture's defaults, such as a colour range of 1000, so a case states only what
  // it needs.
  c.setUp(agent);
  EXPECT_EQ(chooseDrawColor(agent), c.expected);
}

INSTANTIATE_TEST_SUITE_P(AllModes, ColourModeTest, ::testing::ValuesIn(modeCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ColourRangeZeroTest : public WorldFixture {};

// Speed and iteration are both above zero, so the black is owed to the range.
TEST_F(ColourRangeZeroTest, MakesSpeedAndSyncModesBlack) {
  world.colorRange = 0;
  world.iteration = 123;
  Agent& agent = world.agents[0];
  agent.dx = 1.7L;
  for (int mode : {1, 2, 3, 4}) {
    panel.color = mode;
    EXPECT_EQ(chooseDrawColor(agent), 0x000000u) << "mode " << mode;
  }
}

// The white highlight of the voiced agents, seen through what drawAgent puts on the canvas.
class ColourHighlightTest : public WorldFixture {
 protected:
  static constexpr TColor Green = 0x00FF00;
  static constexpr int SameTrail = 3;

  void SetUp() override {
    WorldFixture::SetUp();
    panel.color = AssignedColourMode;
    panel.trail = SameTrail;  // the outline shows drawColor
  }

  // The result refers to the log's last op, the agent's fill, so callers read it before they draw
  // again.
  const CanvasOp& drawAs(int who, TColor colour) {
    Agent& agent = world.agents[who];
    agent.who = who;
    agent.color = colour;
    agent.x = 100;
    agent.y = 100;
    agent.dx = 1;
    drawAgent(agent);
    return canvas.ops.back();
  }
};

TEST_F(ColourHighlightTest, VoicedAgentsAreWhiteOnlyWhileSoundIsOn) {
  struct Case {
    bool soundOn;
    int who;
    bool white;
  };
  const Case cases[] = {
      {true, 0, true},    // voicedAgent1
      {true, 15, true},   // voicedAgent2
      {true, 7, false},   // not voiced
      {false, 0, false},  // sound off: back to the mode colour
      {false, 15, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "soundOn " << c.soundOn << ", who " << c.who);
    world.soundOn = c.soundOn;
    const CanvasOp& fill = drawAs(c.who, Green);
    ASSERT_EQ(fill.kind, CanvasOp::Polygon);
    EXPECT_EQ(fill.brush, c.white ? 0xFFFFFFu : Green);
    EXPECT_EQ(fill.pen, Green) << "the outline keeps the mode colour";
    // White goes to the brush alone: drawColor and lastColor keep the mode colour, which outlines
    // are drawn with.
    EXPECT_EQ(world.drawColor, Green);
    EXPECT_EQ(world.lastColor, Green);
  }
}

TEST_F(ColourHighlightTest, FollowsTheVoicedAgentsAsTheyChange) {
  // Agent 0 was voicedAgent1 until now, so it must lose its white when 42 takes over.
  world.voicedAgent1 = 42;
  EXPECT_EQ(drawAs(42, Green).brush, 0xFFFFFFu);
  EXPECT_EQ(drawAs(0, Green).brush, Green);
}

TEST_F(ColourHighlightTest, LastTrailOutlinesWithTheVoicedAgentsModeColourNotWhite) {
  constexpr TColor Red = 0x0000FF;
  constexpr int LastTrail = 2;
  panel.trail = LastTrail;
  drawAs(0, Red);  // voiced, filled white
  const CanvasOp& next = drawAs(1, Green);
  // The outline takes the mode colour of the agent drawn before, red, though that agent was filled
  // white.
  EXPECT_EQ(next.pen, Red);
  EXPECT_EQ(next.brush, Green);
}

}  // namespace
}  // namespace swarm
