/*
 * Draws polygons, lines and ellipses on a small canvas and reads single pixels back to check fill,
 * outline, clipping and the reported dirty area. Pen, brush and pen width are state of the canvas
 * and apply to the drawing calls that follow them. Colours go in with red in the low byte and come
 * out as opaque screen pixels, so expected values are passed through toPixel. Each test gets its
 * own canvas of 64 by 48 pixels, which starts out black.
 */
#include <gtest/gtest.h>

#include <limits>

#include "render/raster_canvas.h"

namespace swarm {
namespace {

// An untouched or wiped pixel: no colour, with the top byte fully set as it is in every value
// toPixel gives here.
constexpr std::uint32_t black = 0xFF000000u;

class RasterCanvasTest : public ::testing::Test {
 protected:
  RasterCanvas canvas{64, 48};
  std::uint32_t at(int x, int y) const { return canvas.pixel(x, y); }
};

// The red and blue bytes change places and the top byte is filled: 0x0000FF becomes 0xFFFF0000.
TEST_F(RasterCanvasTest, ColoursAreStoredAsScreenPixels) {
  EXPECT_EQ(RasterCanvas::toPixel(0x0000FF), 0xFFFF0000u) << "red lives in the low byte";
  EXPECT_EQ(RasterCanvas::toPixel(0xFF0000), 0xFF0000FFu);
}

TEST_F(RasterCanvasTest, SolidPolygonFillsInsideAndOutlinesWithThePen) {
  canvas.setPenColor(0x0000FF);
  canvas.setBrushColor(0x00FF00);
  const TPoint square[] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
  // The second argument is the index of the last corner, not the number of corners: 3 for a
  // square, 2 for a triangle.
  canvas.polygon(square, 3);
  EXPECT_EQ(at(20, 20), RasterCanvas::toPixel(0x00FF00));
  EXPECT_EQ(at(10, 20), RasterCanvas::toPixel(0x0000FF)) << "edge in pen colour";
  EXPECT_EQ(at(30, 30), RasterCanvas::toPixel(0x0000FF));
  EXPECT_EQ(at(5, 5), black);
  EXPECT_EQ(at(31, 20), black);
}

TEST_F(RasterCanvasTest, ClearBrushLeavesTheInsideUntouched) {
  canvas.setBrushStyle(BrushStyle::Clear);
  canvas.setPenColor(0xFFFFFF);
  const TPoint triangle[] = {{5, 5}, {40, 5}, {5, 40}};
  canvas.polygon(triangle, 2);
  EXPECT_EQ(at(10, 10), black);
  EXPECT_EQ(at(20, 5), RasterCanvas::toPixel(0xFFFFFF));
}

// A width of 3 is centred on the line, so row 20 spreads to rows 19 to 21 and row 22 stays black.
TEST_F(RasterCanvasTest, PenWidthThickensOutlinesAndLines) {
  canvas.setPenColor(0xFFFFFF);
  canvas.setPenWidth(3);
  canvas.moveTo(10, 20);
  canvas.lineTo(50, 20);
  EXPECT_EQ(at(30, 19), RasterCanvas::toPixel(0xFFFFFF));
  EXPECT_EQ(at(30, 21), RasterCanvas::toPixel(0xFFFFFF));
  EXPECT_EQ(at(30, 22), black);
  canvas.setPenWidth(1);
  canvas.moveTo(10, 30);
  canvas.lineTo(50, 30);
  EXPECT_EQ(at(30, 31), black);
}

// These corners enclose no area, so the outline has to make them visible.
TEST_F(RasterCanvasTest, DegenerateTriangleStillShowsAsALineOrPoint) {
  canvas.setPenColor(0xFFFFFF);
  const TPoint segment[] = {{8, 8}, {16, 16}, {16, 16}};
  canvas.polygon(segment, 2);
  EXPECT_EQ(at(12, 12), RasterCanvas::toPixel(0xFFFFFF));
  const TPoint point[] = {{40, 40}, {40, 40}, {40, 40}};
  canvas.polygon(point, 2);
  EXPECT_EQ(at(40, 40), RasterCanvas::toPixel(0xFFFFFF));
}

TEST_F(RasterCanvasTest, FarOffShapesAreClippedWithoutWalkingThePlane) {
  // With corners at both limits of int, an edge is longer than int can express, so the clipping
  // arithmetic needs a wider type.
  constexpr int big = std::numeric_limits<int>::max();
  constexpr int small = std::numeric_limits<int>::min();
  canvas.setPenColor(0xFFFFFF);
  canvas.setBrushColor(0x00FF00);
  const TPoint huge[] = {{small, small}, {big, small}, {big, big}, {small, big}};
  canvas.polygon(huge, 3);  // covers everything, edges far outside
  EXPECT_EQ(at(0, 0), RasterCanvas::toPixel(0x00FF00));
  EXPECT_EQ(at(63, 47), RasterCanvas::toPixel(0x00FF00));
  canvas.moveTo(small, 24);
  canvas.lineTo(big, 24);
  EXPECT_EQ(at(32, 24), RasterCanvas::toPixel(0xFFFFFF));
  const TPoint away[] = {{big, big}, {big - 5, big}, {big, big - 5}};
  // The huge square left pixel (63, 47) green. Wiping first makes black there prove that the
  // distant triangle drew nothing.
  canvas.refresh();
  canvas.polygon(away, 2);
  EXPECT_EQ(at(63, 47), black);
}

TEST_F(RasterCanvasTest, EllipseFillsItsCentreNotTheCornersOfItsBox) {
  canvas.setPenColor(0xFFFFFF);
  canvas.setBrushColor(0x0000FF);
  canvas.ellipse(10, 10, 30, 30);
  EXPECT_EQ(at(20, 20), RasterCanvas::toPixel(0x0000FF));
  // The centre is (20, 20) and the radius about 10, while (11, 11) is about 12.7 away: inside the
  // box but outside the curve.
  EXPECT_EQ(at(11, 11), black);
  EXPECT_EQ(at(20, 10), RasterCanvas::toPixel(0xFFFFFF)) << "outline at the top";
}

TEST_F(RasterCanvasTest, RefreshWipesAndEverythingDrawnIsReportedDirty) {
  // Empties what has gathered so far, so that the next call reports the square alone.
  canvas.takeDirty();
  canvas.setBrushColor(0xFFFFFF);
  const TPoint square[] = {{10, 12}, {20, 12}, {20, 22}, {10, 22}};
  canvas.polygon(square, 3);
  const DirtyRect dirty = canvas.takeDirty();
  EXPECT_EQ(dirty.left, 10);
  EXPECT_EQ(dirty.top, 12);
  // Right and bottom are exclusive: the outline reaches column 20 and row 22, which gives 21 and
  // 23. Taking the area also resets it, so a second call finds nothing.
  EXPECT_EQ(dirty.right, 21);
  EXPECT_EQ(dirty.bottom, 23);
  EXPECT_TRUE(canvas.takeDirty().empty());
  canvas.refresh();
  EXPECT_EQ(at(15, 15), black);
  EXPECT_EQ(canvas.takeDirty().right, 64);
}

}  // namespace
}  // namespace swarm
