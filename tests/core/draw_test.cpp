/*
 * Checks the geometry, colours and order of what is drawn for agents, using a canvas that records
 * each operation and a panel whose settings the tests change. A test sets up the world and panel,
 * calls one drawing function, then reads the recorded operations and the points left in the agent.
 * Drawing stores those points and erasing paints them again, so an erase test must first draw the
 * agent or fill in the points by hand. Tests that draw several times clear the recording in
 * between.
 */
#include <gtest/gtest.h>

#include "render/draw.h"
#include "support/fake_host.h"
#include "support/case_name.h"

namespace swarm {
namespace {

using testing::CanvasOp;
using testing::WorldFixture;

struct ShapeCase {
  const char* name;
  Extended x, y, dx, dy;
  int size;
  // The tip is the position plus size times the velocity. The other two lie as far behind, moved
  // sideways by half the size, rounded down, times the velocity. For "diagonal" the tip is 50.5 +
  // 5 = 55.5 and 60.25 - 2.5 = 57.75, giving {55, 57}; the tail is {45.5, 62.75}, and its first
  // corner {44.25, 60.25} becomes {44, 60}.
  TPoint triangle[3];
  // Position plus and minus the full size, whatever the velocity, starting at the larger x and y.
  // With size 1, -1.5 + 1 = -0.5 becomes 0 while -1.5 - 1 = -2.5 becomes -2.
  TPoint box[4];
};

// Every coordinate is computed in extended precision and truncated toward zero.
const ShapeCase shapeCases[] = {
    {"plain", 100, 200, 1, 0, 10, {{110, 200}, {90, 195}, {90, 205}},
     {{110, 210}, {90, 210}, {90, 190}, {110, 190}}},
    {"diagonal", 50.5, 60.25, 0.5, -0.25, 10, {{55, 57}, {44, 60}, {46, 65}},
     {{60, 70}, {40, 70}, {40, 50}, {60, 50}}},
    {"truncates toward zero", -0.7, -1.5, 0, 0, 1, {{0, -1}, {0, -1}, {0, -1}},
     {{0, 0}, {-1, 0}, {-1, -2}, {0, -2}}},
    {"size one is a segment", 10, 10, 2, 1, 1, {{12, 11}, {8, 9}, {8, 9}},
     {{11, 11}, {9, 11}, {9, 9}, {11, 9}}},
    {"odd size halves down", 0, 0, 1, 0, 11, {{11, 0}, {-11, -5}, {-11, 5}},
     {{11, 11}, {-11, 11}, {-11, -11}, {11, -11}}},
    {"at rest all vertices coincide", 33.9, 44.1, 0, 0, 10, {{33, 44}, {33, 44}, {33, 44}},
     {{43, 54}, {23, 54}, {23, 34}, {43, 34}}},
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// WorldFixture is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ShapePoints : public WorldFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapePoints, MatchTheTruncatedGeometry) {
  const ShapeCase& c = GetParam();
  // The size is shared by the whole swarm and read from the world, so it must be set before the
  // points are computed.
  world.agentSize = c.size;
  Agent a;
  a.x = c.x;
  a.y = c.y;
  a.dx = c.dx;
  a.dy = c.dy;
  computeShapePoints(a);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a.triangle[i], c.triangle[i]) << "triangle vertex " << i;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a.box[i], c.box[i]) << "box corner " << i;
  EXPECT_EQ(a.box[4], (TPoint{0, 0})) << "the fifth box point is never written";
}

INSTANTIATE_TEST_SUITE_P(Draw, ShapePoints, ::testing::ValuesIn(shapeCases),
                         testing_support::PrintedName());

class DrawTest : public WorldFixture {
 protected:
  Agent movingAgent() {
    Agent a;
    a.x = 100;
    a.y = 100;
    a.dx = 1;
    a.dy = 0;
    a.color = 0x00AA00;
    a.who = 5;  // not a voiced agent, so no white highlight
    return a;
  }
  // Keeps the recorded order, which lets a test tell the red triangle from the cyan one by index.
  std::vector<CanvasOp> polygons() const {
    std::vector<CanvasOp> found;
    for (const auto& op : canvas.ops)
      if (op.kind == CanvasOp::Polygon) found.push_back(op);
    return found;
  }
};

TEST_F(DrawTest, AnaglyphShiftsTheCyanTriangleBeforeTruncation) {
  world.anaglyph = true;
  world.worldHeight = 900;
  world.depth3d = 20;
  Agent a = movingAgent();
  a.x = 100.4;
  a.z = 0;  // shift = (450 - 0) / 20 = 22.5
  drawAgent(a);
  EXPECT_EQ(a.triangle[0], (TPoint{110, 100}));
  EXPECT_EQ(a.cyanTriangle[0], (TPoint{132, 100})) << "110.4 + 22.5 = 132.9 truncates to 132";
  // The tail is shifted in the same way: 100.4 - 10 + 22.5 = 112.9, which becomes 112.
  EXPECT_EQ(a.cyanTriangle[1], (TPoint{112, 95}));
  EXPECT_EQ(a.cyanTriangle[2], (TPoint{112, 105}));

  const auto drawn = polygons();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].pen, 0x0000FFu) << "red eye first";
  EXPECT_EQ(drawn[0].brushStyle, BrushStyle::Clear);
  EXPECT_EQ(drawn[1].pen, world.cyanColor);
  EXPECT_EQ(drawn[1].brushStyle, BrushStyle::Clear);
  EXPECT_EQ(world.lastColor, 0xFFFFFFu) << "the 3D view chooses no fill colour";
}

TEST_F(DrawTest, AnaglyphAtHalfHeightCoincidesAndAlwaysDrawsTriangles) {
  world.anaglyph = true;
  world.agentShape = 2;
  Agent a = movingAgent();
  // An agent at half the world's height has no shift, so both eyes see the same triangle.
  a.z = world.worldHeight / 2;
  drawAgent(a);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a.cyanTriangle[i], a.triangle[i]);
  EXPECT_EQ(polygons().size(), 2u) << "line shape is ignored in the 3D view";
}

TEST_F(DrawTest, OutlineColourFollowsTheTrailMode) {
  struct TrailCase {
    int trail;
    TColor expectedPen;
  };
  const TColor previousFill = 0x123456;
  const TColor leftoverPen = 0x0000AA;
  const TrailCase cases[] = {
      {0, leftoverPen},    // "No Trail": keeps what the erase left
      {1, 0x000000},       // "Black"
      {2, previousFill},   // "Last": the fill of the agent drawn before
      {3, 0x00AA00},       // "Same": the agent's own fill
  };
  for (const auto& c : cases) {
    panel.trail = c.trail;
    // With this setting the fill is the agent's own colour, which the brush check below relies on.
    panel.color = 0;
    // Each draw leaves its own fill in lastColor, so this and the pen are set again for every
    // case; otherwise "Last" would see the fill of the case before.
    world.lastColor = previousFill;
    canvas.setPenColor(leftoverPen);
    canvas.ops.clear();
    Agent a = movingAgent();
    drawAgent(a);
    const auto drawn = polygons();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].pen, c.expectedPen) << "trail " << c.trail;
    EXPECT_EQ(drawn[0].brush, 0x00AA00u);
    EXPECT_EQ(world.lastColor, 0x00AA00u);
  }
}

TEST_F(DrawTest, EachShapeDrawsItsOwnPrimitive) {
  panel.color = 0;
  Agent a = movingAgent();
  // The line shape runs from the previous position to the current one. Both are truncated toward
  // zero, so 90.9 becomes 90 and -3.5 becomes -3, not -4.
  a.prevX = 90.9;
  a.prevY = -3.5;

  world.agentShape = 1;
  drawAgent(a);
  ASSERT_EQ(canvas.ops.size(), 1u);
  EXPECT_EQ(canvas.ops[0].points, std::vector<TPoint>(a.box, a.box + 4));

  canvas.ops.clear();
  world.agentShape = 2;
  drawAgent(a);
  ASSERT_EQ(canvas.ops.size(), 2u);
  EXPECT_EQ(canvas.ops[0].kind, CanvasOp::MoveTo);
  EXPECT_EQ(canvas.ops[0].points[0], (TPoint{90, -3}));
  EXPECT_EQ(canvas.ops[1].kind, CanvasOp::LineTo);
  EXPECT_EQ(canvas.ops[1].points[0], (TPoint{100, 100}));
}

TEST_F(DrawTest, DrawingAloneRunsNoEvents) {
  Agent a = movingAgent();
  drawAgent(a);
  EXPECT_FALSE(canvas.ops.empty());
  EXPECT_EQ(panel.processMessagesCalls, 0) << "the loops over the agents yield, not the drawing";
}

TEST_F(DrawTest, EraseRepaintsTheStoredPointsNotTheCurrentPosition) {
  panel.color = 0;
  Agent a = movingAgent();
  drawAgent(a);
  const std::vector<TPoint> drawnTriangle(a.triangle, a.triangle + 3);
  // If the erase worked out the points afresh, the tip would land at x = 160 instead of the 110
  // that was painted, and the old shape would stay on the screen.
  a.x += 50;  // moved since, not yet redrawn
  canvas.ops.clear();
  eraseAgent(a);
  ASSERT_EQ(canvas.ops.size(), 1u);
  EXPECT_EQ(canvas.ops[0].points, drawnTriangle);
  EXPECT_EQ(canvas.ops[0].pen, 0u);
  EXPECT_EQ(canvas.ops[0].brush, 0u);
  EXPECT_EQ(canvas.ops[0].brushStyle, BrushStyle::Solid);
  EXPECT_EQ(canvas.brushStyle(), BrushStyle::Solid) << "later fills rely on the solid brush";
}

TEST_F(DrawTest, EraseChoosesTheShapesToPaint) {
  Agent a = movingAgent();
  // A different first point in each stored shape shows which of them an erase painted. Nothing is
  // drawn beforehand, since that would overwrite these marks.
  a.triangle[0] = {1, 1};
  a.cyanTriangle[0] = {2, 2};
  a.box[0] = {3, 3};
  struct EraseCase {
    bool anaglyph;
    int shape;
    // The first point of each expected operation, in order; its length is also the number of
    // operations expected.
    std::vector<TPoint> firstPoints;
  };
  const EraseCase cases[] = {
      {false, 0, {{1, 1}}},
      {false, 1, {{3, 3}}},
      {false, 2, {{1, 1}}},  // the line shape erases the unseen triangle
      {true, 1, {{1, 1}, {2, 2}}},
  };
  for (const auto& c : cases) {
    world.anaglyph = c.anaglyph;
    world.agentShape = c.shape;
    canvas.ops.clear();
    eraseAgent(a);
    ASSERT_EQ(canvas.ops.size(), c.firstPoints.size());
    for (size_t i = 0; i < c.firstPoints.size(); ++i)
      EXPECT_EQ(canvas.ops[i].points[0], c.firstPoints[i]) << "shape " << c.shape;
  }
}

TEST_F(DrawTest, EraseAndDrawUseTheCurrentPenWidth) {
  canvas.setPenWidth(3);
  Agent a = movingAgent();
  eraseAgent(a);
  drawAgent(a);
  for (const auto& op : canvas.ops) EXPECT_EQ(op.penWidth, 3);
}

TEST_F(DrawTest, RedrawAllWipesThenDrawsEachLiveAgent) {
  world.population = 5;
  int drawnWhenPopulationDropped = -1;
  // Stands in for a user lowering the population while the redraw is running. It falls from 5 to 3
  // during the second call, so the loop ends after three calls; a loop that had read the
  // population once would make five.
  panel.onProcessMessages = [&] {
    if (panel.processMessagesCalls == 2) {
      world.population = 3;
      drawnWhenPopulationDropped = 2;
    }
  };
  redrawAllAgents();
  ASSERT_FALSE(canvas.ops.empty());
  EXPECT_EQ(canvas.ops[0].kind, CanvasOp::Refresh);
  EXPECT_EQ(panel.processMessagesCalls, 3) << "population is re-read before every agent";
  EXPECT_EQ(drawnWhenPopulationDropped, 2);
}

TEST_F(DrawTest, BodyMarkerIsATwentyPixelCircleWithTruncatedBox) {
  Agent body;
  body.x = 768.5;
  body.y = 5.5;
  drawBodyMarker(body);
  ASSERT_EQ(canvas.ops.size(), 1u);
  EXPECT_EQ(canvas.ops[0].kind, CanvasOp::Ellipse);
  // The box is the centre plus and minus 10, each edge truncated toward zero: 5.5 - 10 = -4.5
  // becomes -4 and 15.5 becomes 15, so this circle is 20 wide but only 19 high.
  EXPECT_EQ(canvas.ops[0].points, (std::vector<TPoint>{{758, -4}, {778, 15}}));
}

}  // namespace
}  // namespace swarm
