#include "render/raster_canvas.h"

#include <algorithm>
#include <cmath>

namespace swarm {
namespace {

constexpr std::uint32_t Black = 0xFF000000u;

// Clips the segment to [xmin, xmax] x [ymin, ymax] (Liang-Barsky); false when nothing is left.
bool clipSegment(double& x0, double& y0, double& x1, double& y1, double xmin, double ymin,
                 double xmax, double ymax) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - xmin, xmax - x0, y0 - ymin, ymax - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  const double ox = x0, oy = y0;
  x0 = ox + t0 * dx;
  y0 = oy + t0 * dy;
  x1 = ox + t1 * dx;
  y1 = oy + t1 * dy;
  return true;
}

// std::lround, without a call into the maths library, for the values a clipped line has:
// far inside the range where taking the whole part off leaves the fraction exactly.
int roundHalfAway(double value) {
  const auto whole = static_cast<long long>(value);
  const double fraction = value - static_cast<double>(whole);
  return static_cast<int>(whole + (fraction >= 0.5) - (fraction <= -0.5));
}

// Calls plot(x, y) at every point of the line from (ax, ay) to (bx, by), both ends included,
// stepping as Bresenham's algorithm does.
template <typename Plot>
void walkLine(int ax, int ay, int bx, int by, Plot&& plot) {
  const int dx = std::abs(bx - ax), dy = -std::abs(by - ay);
  const int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    plot(ax, ay);
    if (ax == bx && ay == by) return;
    const int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      ax += sx;
    }
    if (doubled <= dx) {
      error += dx;
      ay += sy;
    }
  }
}

// The device pixels that a run of logical ones reaches into, the last partly covered one too.
int devicePixels(int logical, double scale) {
  return std::max(1, static_cast<int>(std::ceil(std::max(logical, 1) * scale - 1e-9)));
}

}  // namespace

RasterCanvas::RasterCanvas(int width, int height, double scale) { resize(width, height, scale); }

void RasterCanvas::resize(int width, int height, double scale) {
  scale_ = scale > 0.0 ? scale : 1.0;
  width_ = devicePixels(width, scale_);
  height_ = devicePixels(height, scale_);
  setPenWidth(penWidth_);
  pixels_ = PixelBuffer();  // the old pixels go before the new are taken from the same memory
  pixels_ = PixelBuffer(std::size_t(width_) * height_, memory_);
  std::fill(pixels_.data(), pixels_.data() + pixels_.size(), Black);
  dirty_.resize(width_, height_);
}

// At a scale of 1 a line keeps its place of old, half a pixel below and right of the edge of
// the fill it outlines. On a scaled display it is centred on that edge instead: half a logical
// pixel there would let the fill show through beyond an outline of several device pixels, a
// dotted seam along every sloped edge.
void RasterCanvas::setPenWidth(int width) {
  penWidth_ = width < 1 ? 1 : width;
  devicePenWidth_ = std::max(1, static_cast<int>(std::lround(penWidth_ * scale_)));
  penOffset_ = scale_ == 1.0 ? 0.0 : (devicePenWidth_ - 1) / 2 - devicePenWidth_ / 2.0;
}

std::uint32_t RasterCanvas::toPixel(TColor color) {
  const std::uint32_t r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

void RasterCanvas::markDirty(int left, int top, int right, int bottom) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_);
  bottom = std::min(bottom, height_);
  if (right <= left || bottom <= top) return;
  dirty_.mark(left, top, right, bottom);
}

void RasterCanvas::refresh() {
  std::fill(pixels_.data(), pixels_.data() + pixels_.size(), Black);
  markDirty(0, 0, width_, height_);
}

void RasterCanvas::polygon(const TPoint* points, int lastIndex) {
  const int count = lastIndex + 1;
  if (count < 1) return;
  CornerBox box;
  if (drawsStraightOnSurface(points, count, box)) return polygonOnSurface(points, count, box);
  if (brushStyle_ == BrushStyle::Solid && count <= MaxFilledVertices) {
    DevicePoint corners[MaxFilledVertices];
    for (int i = 0; i < count; ++i) corners[i] = toDevice(points[i]);
    fillPolygon(corners, count, toPixel(brushColor_));
  }
  const std::uint32_t pen = toPixel(penColor_);
  for (int i = 0; i < count; ++i) {
    const DevicePoint a = toPen(points[i]);
    const DevicePoint b = toPen(points[(i + 1) % count]);
    strokeLine(a.x, a.y, b.x, b.y, pen);
  }
}

// Nearly every agent: a shape with all its corners on the surface, at one device pixel per
// pixel and with a pen of one pixel. Its pixels need neither clipping nor mapping.
bool RasterCanvas::drawsStraightOnSurface(const TPoint* points, int count, CornerBox& box) const {
  if (scale_ != 1.0 || devicePenWidth_ != 1) return false;
  box = {points[0].x, points[0].y, points[0].x, points[0].y};
  for (int i = 1; i < count; ++i) {
    box.left = std::min(box.left, points[i].x);
    box.top = std::min(box.top, points[i].y);
    box.right = std::max(box.right, points[i].x);
    box.bottom = std::max(box.bottom, points[i].y);
  }
  return box.left >= 0 && box.top >= 0 && box.right < width_ && box.bottom < height_;
}

// The same pixels as the general way below, fill and outline in the same order, written with
// no check per pixel: every span and every step of an edge lies within the corners' box. That
// box holds the fill and each edge's own box, so one mark covers them all.
void RasterCanvas::polygonOnSurface(const TPoint* points, int count, const CornerBox& box) {
  dirty_.mark(box.left, box.top, box.right + 1, box.bottom + 1);
  std::uint32_t* const pixels = pixels_.data();
  const int width = width_;
  if (brushStyle_ == BrushStyle::Solid && count >= 3 && count <= MaxFilledVertices) {
    DevicePoint corners[MaxFilledVertices];
    for (int i = 0; i < count; ++i) corners[i] = toDevice(points[i]);
    // The rows whose centres lie between the top and the bottom corner.
    const ScanRows rows{box.top, box.bottom - 1};
    const std::uint32_t brush = toPixel(brushColor_);
    const auto fill = [=](int y, int from, int to) {
      std::uint32_t* row = pixels + std::size_t(y) * width;
      std::fill(row + from, row + to + 1, brush);
    };
    if (count == 3)
      scanWholeTriangle(corners, rows, width, fill);
    else
      scanCrossings(corners, count, rows, width, fill);
  }
  const std::uint32_t pen = toPixel(penColor_);
  for (int i = 0; i < count; ++i) {
    const TPoint a = points[i], b = points[(i + 1) % count];
    walkLine(a.x, a.y, b.x, b.y, [=](int x, int y) { pixels[std::size_t(y) * width + x] = pen; });
  }
}

void RasterCanvas::moveTo(int x, int y) { penPosition_ = {x, y}; }

void RasterCanvas::lineTo(int x, int y) {
  const DevicePoint from = toPen(penPosition_), to = toPen({x, y});
  strokeLine(from.x, from.y, to.x, to.y, toPixel(penColor_));
  penPosition_ = {x, y};
}

// Fills the pixels whose centres lie inside the polygon (even-odd), scanline by scanline.
void RasterCanvas::fillPolygon(const DevicePoint* points, int count, std::uint32_t pixel) {
  if (count < 3 || count > MaxFilledVertices) return;
  double top = points[0].y, bottom = points[0].y;
  double leftmost = points[0].x, rightmost = points[0].x;
  for (int i = 1; i < count; ++i) {
    top = std::min<double>(top, points[i].y);
    bottom = std::max<double>(bottom, points[i].y);
    leftmost = std::min<double>(leftmost, points[i].x);
    rightmost = std::max<double>(rightmost, points[i].x);
  }
  const ScanRows rows{static_cast<int>(std::max(0.0, std::ceil(top - 0.5))),
                      static_cast<int>(std::min(height_ - 1.0, std::floor(bottom - 0.5)))};
  if (rows.first > rows.last) return;
  // Every span lies between the leftmost and the rightmost vertex.
  markDirty(static_cast<int>(std::max(-1.0, std::ceil(leftmost - 0.5))), rows.first,
            static_cast<int>(std::min(double(width_), std::floor(rightmost - 0.5))) + 1,
            rows.last + 1);
  const auto fill = [this, pixel](int y, int from, int to) { fillRow(y, from, to, pixel); };
  if (count == 3 && cornersAreWhole(points, count))
    scanWholeTriangle(points, rows, width_, fill);
  else
    scanCrossings(points, count, rows, width_, fill);
}

// Columns x0..x1 of row y, as far as they lie on the surface; the caller marks them dirty.
void RasterCanvas::fillRow(int y, int x0, int x1, std::uint32_t pixel) {
  x0 = std::max(x0, 0);
  x1 = std::min(x1, width_ - 1);
  if (y < 0 || y >= height_ || x0 > x1) return;
  std::uint32_t* row = pixels_.data() + std::size_t(y) * width_;
  std::fill(row + x0, row + x1 + 1, pixel);
}

// A straight line of the pen's width: a square stamp at every step of the line.
void RasterCanvas::strokeLine(double x0, double y0, double x1, double y1, std::uint32_t pixel) {
  const double margin = devicePenWidth_;
  const double left = -margin, top = -margin;
  const double right = width_ - 1 + margin, bottom = height_ - 1 + margin;
  // A line with both ends inside the clip box is its own clipped line, to the last bit of
  // the far end as the clipping computes it; only the other lines need the divisions.
  const auto inside = [&](double x, double y) {
    return x >= left && x <= right && y >= top && y <= bottom;
  };
  if (inside(x0, y0) && inside(x1, y1)) {
    x1 = x0 + (x1 - x0);
    y1 = y0 + (y1 - y0);
  } else if (!clipSegment(x0, y0, x1, y1, left, top, right, bottom)) {
    return;
  }
  const int ax = roundHalfAway(x0), ay = roundHalfAway(y0);
  const int bx = roundHalfAway(x1), by = roundHalfAway(y1);
  const int reach = (devicePenWidth_ - 1) / 2;  // of a stamp to the left of and above its point
  markDirty(std::min(ax, bx) - reach, std::min(ay, by) - reach,
            std::max(ax, bx) - reach + devicePenWidth_,
            std::max(ay, by) - reach + devicePenWidth_);
  // The surface's size and pixels in locals: a pixel written could otherwise be any int of
  // this object for all the compiler knows, and each would be read again after every pixel.
  const int width = width_, height = height_, pen = devicePenWidth_;
  std::uint32_t* const pixels = pixels_.data();
  if (pen == 1) {  // nearly every line: one pixel per step
    walkLine(ax, ay, bx, by, [=](int x, int y) {
      if (static_cast<unsigned>(x) < static_cast<unsigned>(width) &&
          static_cast<unsigned>(y) < static_cast<unsigned>(height))
        pixels[std::size_t(y) * width + x] = pixel;
    });
    return;
  }
  walkLine(ax, ay, bx, by, [&](int x, int y) {
    if (x >= reach && y >= reach && x - reach + pen <= width && y - reach + pen <= height) {
      std::uint32_t* corner = pixels + std::size_t(y - reach) * width + (x - reach);
      for (int row = 0; row < pen; ++row, corner += width)
        for (int column = 0; column < pen; ++column) corner[column] = pixel;
    } else {
      stamp(x, y, pixel);
    }
  });
}

// A square of the pen's width around (x, y), for pens wider than a pixel.
void RasterCanvas::stamp(int x, int y, std::uint32_t pixel) {
  const int left = x - (devicePenWidth_ - 1) / 2;
  const int top = y - (devicePenWidth_ - 1) / 2;
  for (int row = top; row < top + devicePenWidth_; ++row)
    fillRow(row, left, left + devicePenWidth_ - 1, pixel);
}

void RasterCanvas::ellipse(int x1, int y1, int x2, int y2) {
  const DevicePoint a = toDevice({x1, y1}), b = toDevice({x2, y2});
  const double cx = (a.x + b.x) / 2.0, cy = (a.y + b.y) / 2.0;
  const double rx = std::abs(b.x - a.x) / 2.0, ry = std::abs(b.y - a.y) / 2.0;
  if (rx < 0.5 || ry < 0.5) return;
  if (brushStyle_ == BrushStyle::Solid) fillEllipse(cx, cy, rx, ry, toPixel(brushColor_));
  outlineEllipse(cx, cy, rx, ry, toPixel(penColor_));
}

void RasterCanvas::fillEllipse(double cx, double cy, double rx, double ry, std::uint32_t pixel) {
  const int firstRow = std::max(0, static_cast<int>(std::ceil(cy - ry - 0.5)));
  const int lastRow = std::min(height_ - 1, static_cast<int>(std::floor(cy + ry - 0.5)));
  markDirty(static_cast<int>(std::ceil(cx - rx - 0.5)), firstRow,
            static_cast<int>(std::floor(cx + rx - 0.5)) + 1, lastRow + 1);
  for (int y = firstRow; y <= lastRow; ++y) {
    const double v = (y + 0.5 - cy) / ry;
    if (std::abs(v) >= 1.0) continue;
    const double half = rx * std::sqrt(1.0 - v * v);
    fillRow(y, static_cast<int>(std::ceil(cx - half - 0.5)),
            static_cast<int>(std::floor(cx + half - 0.5)), pixel);
  }
}

// The outline as short chords, fine enough that no gap shows.
void RasterCanvas::outlineEllipse(double cx, double cy, double rx, double ry,
                                  std::uint32_t pixel) {
  const int segments = std::clamp(static_cast<int>(4.0 * (rx + ry)), 16, 4096);
  cx += penOffset_;
  cy += penOffset_;
  double px = cx + rx, py = cy;
  for (int i = 1; i <= segments; ++i) {
    const double angle = 2.0 * M_PI * i / segments;
    const double nx = cx + rx * std::cos(angle), ny = cy + ry * std::sin(angle);
    strokeLine(px, py, nx, ny, pixel);
    px = nx;
    py = ny;
  }
}

}  // namespace swarm
