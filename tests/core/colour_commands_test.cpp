/*
 * Checks the commands that change the colour mode, assign agent colours and follow the colour
 * sliders, by what they leave in the world and on a recording canvas. The fixture hooks the fake
 * panel's message pump, which runs after each agent is drawn, to log that agent's last op in
 * draws. Only then does afterDraw run, so a test can change the world in mid-loop with the present
 * draw already counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "render/colour.h"
#include "render/colour_commands.h"
#include "support/fake_host.h"

namespace swarm {
namespace {

using testing::CanvasOp;
using testing::WorldFixture;

// A TColor holds blue in its high byte, then green, then red, so cyan, green with blue, is
// 0xFFFF00.
constexpr TColor Cyan = 0xFFFF00;
constexpr TColor Magenta = 0xFF00FF;
constexpr TColor Yellow = 0x00FFFF;
constexpr TColor Gray = 0x808080;
// Differs from all the assigned colours, so an agent left alone can be told from a coloured one.
constexpr TColor OldColour = 0x123456;

// Six live agents in a row, each drawn at its own place, and a log of what every drawAgent
// left on the canvas last (the op just before it pumps messages).
class ColourCommandsTest : public WorldFixture {
 protected:
  static constexpr int Population = 6;

  void SetUp() override {
    WorldFixture::SetUp();
    world.soundOn = false;  // no white highlight in the way of the fills
    world.population = Population;
    // One agent more than the population: index 6 stays dormant and shows whether a loop runs too
    // far.
    for (int i = 0; i < Population + 1; ++i) {
      Agent& a = world.agents[i];
      a.who = i;
      a.x = 100 + 50 * i;
      a.y = 200;
      a.dx = 1;
      a.color = OldColour;
    }
    panel.onProcessMessages = [this] {
      draws.push_back(canvas.ops.back());
      if (afterDraw) afterDraw();
    };
  }

  // The last fill drawn at the agent's place in the normal view.
  const CanvasOp* lastFillOf(const Agent& agent) const {
    // The places lie 50 apart, so the triangle's three corners tell the agents apart. The search
    // runs from the newest draw back.
    const std::vector<TPoint> shape(agent.triangle, agent.triangle + 3);
    const auto it = std::find_if(draws.rbegin(), draws.rend(), [&](const CanvasOp& op) {
      return op.kind == CanvasOp::Polygon && op.points == shape;
    });
    return it == draws.rend() ? nullptr : &*it;
  }

  int refreshCount() const {
    return static_cast<int>(
        std::count_if(canvas.ops.begin(), canvas.ops.end(),
                      [](const CanvasOp& op) { return op.kind == CanvasOp::Refresh; }));
  }

  std::vector<CanvasOp> draws;
  std::function<void()> afterDraw;  // a handler running between two agents
};

TEST_F(ColourCommandsTest, ModeChangeSwitchesTheAnaglyphViewOnAndOffAgain) {
  // The panel's mode is set by hand: the command is told the mode, but the choice of draw colour
  // asks the panel for it.
  panel.color = AnaglyphColourMode;
  colourModeChanged(AnaglyphColourMode);
  EXPECT_TRUE(world.anaglyph);
  ASSERT_FALSE(canvas.ops.empty());
  EXPECT_EQ(canvas.ops.front().kind, CanvasOp::Refresh) << "the wipe comes first";
  ASSERT_EQ(draws.size(), size_t{Population});
  for (const CanvasOp& op : draws) {
    EXPECT_EQ(op.brushStyle, BrushStyle::Clear);
    // The cyan outline is the last op of each agent's draw, so it is the one logged.
    EXPECT_EQ(op.pen, world.cyanColor);
  }

  canvas.ops.clear();
  draws.clear();
  panel.color = AssignedColourMode;
  colourModeChanged(AssignedColourMode);
  EXPECT_FALSE(world.anaglyph);
  EXPECT_EQ(canvas.ops.front().kind, CanvasOp::Refresh);
  ASSERT_EQ(draws.size(), size_t{Population});
  for (int i = 0; i < Population; ++i) {
    const CanvasOp* fill = lastFillOf(world.agents[i]);
    ASSERT_NE(fill, nullptr) << i;
    EXPECT_EQ(fill->brushStyle, BrushStyle::Solid) << "agent " << i << " is filled again";
    EXPECT_EQ(fill->brush, OldColour);
  }
}

TEST_F(ColourCommandsTest, ModeChangeRedrawsOnlyAsFarAsTheCurrentPopulation) {
  // After the first draw the population is 2, so index 1 is still drawn and index 2 is not.
  afterDraw = [] { world.population = 2; };
  colourModeChanged(1);
  EXPECT_EQ(draws.size(), 2u);
}

struct AssignCase {
  ColourPattern pattern;
  TColor colours[6];
};

// The callback runs once per live agent, between its colouring and its draw: at call 3, counted
// from 0, agent 3 has its colour and three draws are logged. CMYG repeats after four, so agents 4
// and 5 are cyan and magenta again.
TEST_F(ColourCommandsTest, AssignmentColoursLiveAgentsAndDrawsEachAtOnce) {
  const AssignCase cases[] = {
      {ColourPattern::Cmyg, {Cyan, Magenta, Yellow, Gray, Cyan, Magenta}},
      {ColourPattern::Gray, {Gray, Gray, Gray, Gray, Gray, Gray}},
  };
  panel.color = AssignedColourMode;
  for (const AssignCase& c : cases) {
    SCOPED_TRACE(c.pattern == ColourPattern::Cmyg ? "CMYG" : "Gray");
    draws.clear();
    int selections = 0;
    assignColours(c.pattern, [&] {
      EXPECT_EQ(world.agents[selections].color, c.colours[selections]) << "coloured first";
      EXPECT_EQ(draws.size(), size_t(selections)) << "then the mode, then the draw";
      ++selections;
    });
    EXPECT_EQ(selections, Population);
    ASSERT_EQ(draws.size(), size_t{Population});
    for (int i = 0; i < Population; ++i) {
      EXPECT_EQ(world.agents[i].color, c.colours[i]) << i;
      EXPECT_EQ(draws[i].brush, c.colours[i]) << i;
    }
    EXPECT_EQ(world.agents[Population].color, OldColour) << "dormant agents keep their colour";
  }
}

// The first callback leaves the anaglyph view and redraws all six agents. Later calls return
// early, so the assignment's own six draws bring the total to 12.
TEST_F(ColourCommandsTest, CmygFromTheAnaglyphViewEndsFilledInTheAssignedMode) {
  panel.color = AnaglyphColourMode;
  world.anaglyph = true;
  int selections = 0;
  // As the panel does: selecting item 0 runs the mode change only when the item changes.
  assignColours(ColourPattern::Cmyg, [&] {
    ++selections;
    if (panel.color == AssignedColourMode) return;
    panel.color = AssignedColourMode;
    colourModeChanged(AssignedColourMode);
  });

  EXPECT_FALSE(world.anaglyph);
  EXPECT_EQ(selections, Population);
  EXPECT_EQ(refreshCount(), 1) << "only the first selection changes the mode";
  // The wipe's redraw shows agent 0 in its new colour and the others still in their old one.
  ASSERT_EQ(draws.size(), size_t{2 * Population});
  EXPECT_EQ(draws[0].brush, Cyan);
  EXPECT_EQ(draws[1].brush, OldColour);
  const TColor expected[] = {Cyan, Magenta, Yellow, Gray, Cyan, Magenta};
  for (int i = 0; i < Population; ++i) {
    const CanvasOp* fill = lastFillOf(world.agents[i]);
    ASSERT_NE(fill, nullptr) << i;
    EXPECT_EQ(fill->brushStyle, BrushStyle::Solid) << i;
    EXPECT_EQ(fill->brush, expected[i]) << i;
  }
}

TEST_F(ColourCommandsTest, AssignmentStopsAtAPopulationLoweredInMidLoop) {
  panel.color = AssignedColourMode;
  // The population drops to 3 after the second draw, so agent 2 is still coloured and the loop
  // ends before agent 3.
  afterDraw = [this] {
    if (draws.size() == 2) world.population = 3;
  };
  assignColours(ColourPattern::Gray, [] {});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(world.agents[i].color, Gray) << i;
  for (int i = 3; i < Population; ++i) EXPECT_EQ(world.agents[i].color, OldColour) << i;
}

class ColourSliderTest : public WorldFixture {};

TEST_F(ColourSliderTest, CyanLevelRunsFromFullCyanToBlack) {
  struct Case {
    int position;
    int level;
    TColor colour;
  };
  // The level is 255 less the position, and fills both the blue and the green byte: 160 gives 95,
  // which is 0x5F.
  const Case cases[] = {{160, 95, 0x5F5F00}, {0, 255, 0xFFFF00}, {255, 0, 0x000000}};
  for (const Case& c : cases) {
    EXPECT_EQ(cyanLevelChanged(c.position), c.level) << c.position;
    EXPECT_EQ(world.cyanColor, c.colour) << c.position;
  }
}

TEST_F(ColourSliderTest, ColourRangeFollowsTheSliderAndZeroBlackensTheSpeedModes) {
  EXPECT_EQ(colourRangeChanged(2500), 2500);
  EXPECT_EQ(world.colorRange, 2500);
  EXPECT_EQ(colourRangeChanged(0), 0);
  Agent& agent = world.agents[0];
  // The agent has a speed above zero, so the black is owed to the range of 0.
  agent.dx = 1.5L;
  panel.color = 1;
  EXPECT_EQ(chooseDrawColor(agent), 0x000000u);
}

}  // namespace
}  // namespace swarm
