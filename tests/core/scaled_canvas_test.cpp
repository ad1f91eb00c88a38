// The surface at the display's own pixels: callers draw in logical pixels, the buffer holds
// `scale` device pixels to each, and an erase covers exactly what its draw covered.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "render/raster_canvas.h"

namespace swarm {
namespace {

constexpr std::uint32_t black = 0xFF000000u;
constexpr TColor White = 0xFFFFFF, Red = 0x0000FF;

class ScaledCanvasTest : public ::testing::TestWithParam<double> {
 protected:
  double scale() const { return GetParam(); }

  static int litPixels(const RasterCanvas& canvas) {
    int lit = 0;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x) lit += canvas.pixel(x, y) != black;
    return lit;
  }

  // What eraseAgent does: the same corners, solid, in the background colour.
  static void erase(RasterCanvas& canvas, const TPoint* corners, int lastIndex) {
    canvas.setPenColor(0x000000);
    canvas.setBrushColor(0x000000);
    canvas.setBrushStyle(BrushStyle::Solid);
    canvas.polygon(corners, lastIndex);
  }
};

TEST_P(ScaledCanvasTest, BufferCoversEveryLogicalPixelAtTheScale) {
  const RasterCanvas canvas(101, 61, scale());
  EXPECT_EQ(canvas.width(), static_cast<int>(std::ceil(101 * scale())));
  EXPECT_EQ(canvas.height(), static_cast<int>(std::ceil(61 * scale())));
  EXPECT_EQ(canvas.scale(), scale());
}

// Agents of every size and heading, outlined or filled, with every pen width: after each
// erase not one device pixel is left, also where a fractional scale splits logical pixels.
TEST_P(ScaledCanvasTest, EraseLeavesNothingOfWhatWasDrawn) {
  RasterCanvas canvas(80, 60, scale());
  std::mt19937 random(7);
  std::uniform_int_distribution<int> x(-10, 90), y(-10, 70), pen(1, 3);
  for (int shape = 0; shape < 300; ++shape) {
    const TPoint corners[] = {{x(random), y(random)}, {x(random), y(random)},
                              {x(random), y(random)}, {x(random), y(random)}};
    const int lastIndex = 2 + shape % 2;  // triangles and boxes
    canvas.setPenWidth(pen(random));
    canvas.setPenColor(White);
    canvas.setBrushColor(Red);
    canvas.setBrushStyle(shape % 3 == 0 ? BrushStyle::Clear : BrushStyle::Solid);
    canvas.polygon(corners, lastIndex);
    erase(canvas, corners, lastIndex);
    ASSERT_EQ(litPixels(canvas), 0) << "shape " << shape << " at scale " << scale();
  }
}

// The dirty area is in device pixels and holds every pixel that changed.
TEST_P(ScaledCanvasTest, DirtyAreaHoldsEveryChangedDevicePixel) {
  RasterCanvas canvas(80, 60, scale());
  canvas.takeDirty();
  canvas.setPenWidth(2);
  canvas.setPenColor(White);
  const TPoint triangle[] = {{70, 5}, {12, 30}, {40, 55}};
  canvas.polygon(triangle, 2);
  canvas.ellipse(3, 3, 20, 17);
  const DirtyRect dirty = canvas.takeDirty();
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (canvas.pixel(x, y) == black) continue;
      ASSERT_TRUE(x >= dirty.left && x < dirty.right && y >= dirty.top && y < dirty.bottom)
          << "(" << x << ", " << y << ") changed outside the dirty area";
    }
  }
}

// A sloped edge steps at device pixels: its boundary follows the scaled line to within a
// device pixel, and it is not the logical picture enlarged (some logical pixel's device
// pixels differ from one another).
TEST_P(ScaledCanvasTest, SlopedEdgeIsDrawnAtDeviceResolution) {
  RasterCanvas canvas(60, 60, scale());
  canvas.setPenColor(White);
  canvas.setBrushColor(White);
  const TPoint triangle[] = {{5, 5}, {55, 25}, {5, 50}};  // the top edge climbs 2 in 5
  canvas.polygon(triangle, 2);
  bool splitLogicalPixel = false;
  for (int x = static_cast<int>(10 * scale()); x < static_cast<int>(50 * scale()); ++x) {
    int top = 0;
    while (top < canvas.height() && canvas.pixel(x, top) == black) ++top;
    const double ideal = (5 + (x + 0.5 - 5 * scale()) / scale() * 20.0 / 50.0) * scale();
    EXPECT_NEAR(top + 0.5, ideal, 1.5) << "column " << x;
    const int logicalRow = static_cast<int>(top / scale());
    const int firstOfRow = static_cast<int>(std::ceil(logicalRow * scale() - 1e-9));
    if (firstOfRow < top) splitLogicalPixel = true;
  }
  if (scale() > 1.0) {
    EXPECT_TRUE(splitLogicalPixel) << "only whole logical pixels were lit";
  }
}

TEST_P(ScaledCanvasTest, PenIsScaledToAtLeastOneDevicePixel) {
  RasterCanvas canvas(40, 40, scale());
  canvas.setPenColor(White);
  canvas.moveTo(5, 20);
  canvas.lineTo(35, 20);
  const int column = static_cast<int>(20 * scale());
  int thickness = 0;
  for (int y = 0; y < canvas.height(); ++y) thickness += canvas.pixel(column, y) != black;
  EXPECT_EQ(thickness, std::max(1L, std::lround(scale())));
  EXPECT_EQ(canvas.penWidth(), 1) << "callers still see the logical width";
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledCanvasTest, ::testing::Values(1.0, 1.25, 1.5, 2.0));

}  // namespace
}  // namespace swarm
