// A polygon with every corner on the surface is drawn without clipping; one with a corner just
// off the left edge takes the clipping way. Both must light the same pixels, each in the same
// colour, and report them drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "render/raster_canvas.h"

namespace swarm {
namespace {

constexpr int Width = 48, Height = 40;
constexpr TColor Pen = 0x0000FF, Brush = 0x00FF00, Ground = 0x404040;

struct Shape {
  std::vector<TPoint> corners;
  BrushStyle brush;
};

void draw(RasterCanvas& canvas, const std::vector<TPoint>& corners, BrushStyle brush) {
  canvas.setPenColor(Pen);
  canvas.setBrushColor(Brush);
  canvas.setBrushStyle(brush);
  canvas.polygon(corners.data(), static_cast<int>(corners.size()) - 1);
}

// Shifted left so that its leftmost corner lies one pixel off the surface: within the reach
// of a pen, so no edge is cut short, yet not on the surface.
std::vector<TPoint> justOffTheLeftEdge(const std::vector<TPoint>& corners, int& shift) {
  int leftmost = corners[0].x;
  for (const TPoint& c : corners) leftmost = std::min(leftmost, c.x);
  shift = leftmost + 1;
  std::vector<TPoint> moved = corners;
  for (TPoint& c : moved) c.x -= shift;
  return moved;
}

// Agents' shapes: small triangles, boxes, and the degenerate ones of the smallest agent sizes.
std::vector<Shape> shapes() {
  std::vector<Shape> all;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> place(4, 30), offset(-6, 6);
  for (int i = 0; i < 3000; ++i) {
    const int x = place(random) + 8, y = place(random) + 2;
    const BrushStyle brush = i % 5 == 0 ? BrushStyle::Clear : BrushStyle::Solid;
    std::vector<TPoint> corners(i % 3 == 0 ? 4 : 3);
    for (TPoint& c : corners) c = {x + offset(random), y + offset(random)};
    if (i % 7 == 0) corners[2] = corners[1];  // an agent of size 1: the rear corners meet
    all.push_back({corners, brush});
  }
  all.push_back({{{20, 20}}, BrushStyle::Solid});
  all.push_back({{{20, 20}, {26, 23}}, BrushStyle::Solid});
  all.push_back({{{20, 20}, {20, 20}, {20, 20}}, BrushStyle::Solid});
  return all;
}

TEST(PolygonOnSurfaceTest, LightsWhatTheClippingWayLights) {
  for (const Shape& shape : shapes()) {
    RasterCanvas onSurface(Width, Height), atEdge(Width, Height);
    for (RasterCanvas* canvas : {&onSurface, &atEdge}) {
      canvas->setBrushColor(Ground);
      canvas->setPenColor(Ground);
      const TPoint ground[] = {{0, 0}, {Width - 1, 0}, {Width - 1, Height - 1}, {0, Height - 1}};
      canvas->polygon(ground, 3);
    }
    int shift = 0;
    draw(onSurface, shape.corners, shape.brush);
    draw(atEdge, justOffTheLeftEdge(shape.corners, shift), shape.brush);
    ASSERT_GT(shift, 0);
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x + shift < Width; ++x)
        ASSERT_EQ(atEdge.pixel(x, y), onSurface.pixel(x + shift, y))
            << "at (" << x + shift << "," << y << ") of a shape with " << shape.corners.size()
            << " corners from (" << shape.corners[0].x << "," << shape.corners[0].y << ")";
  }
}

TEST(PolygonOnSurfaceTest, EveryPixelItLightsIsReportedDrawn) {
  for (const Shape& shape : shapes()) {
    RasterCanvas canvas(Width, Height);
    std::vector<DirtyRect> tiles;
    canvas.takeDirtyTiles(tiles);
    draw(canvas, shape.corners, shape.brush);
    canvas.takeDirtyTiles(tiles);
    const auto reported = [&tiles](int x, int y) {
      return std::any_of(tiles.begin(), tiles.end(), [x, y](const DirtyRect& t) {
        return x >= t.left && x < t.right && y >= t.top && y < t.bottom;
      });
    };
    for (int y = 0; y < Height; ++y) {
      for (int x = 0; x < Width; ++x) {
        if (canvas.pixel(x, y) == RasterCanvas::toPixel(0)) continue;
        ASSERT_TRUE(reported(x, y)) << "(" << x << "," << y << ") drawn in no tile reported";
      }
    }
  }
}

}  // namespace
}  // namespace swarm
