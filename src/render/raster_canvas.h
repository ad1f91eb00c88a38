#pragma once

#include <cstdint>

#include "render/canvas.h"
#include "render/dirty_area.h"
#include "render/pixel_buffer.h"
#include "render/polygon_scan.h"

namespace swarm {

// The persistent drawing surface: a pixel buffer (0xFFRRGGBB per pixel) with its own pen and
// brush. It rasterises polygons, lines and ellipses itself so that drawing allocates nothing
// and costs no more than the pixels it touches; coordinates far off the surface are clipped
// before any pixel loop runs.
//
// Callers draw in logical pixels; the buffer holds the display's own pixels, `scale` of them
// to a logical one (2 on a monitor at 200 %). Every coordinate is mapped by the scale before
// rasterising, so edges are as fine as the display allows, and a shape drawn twice (an agent
// and its erase) covers exactly the same pixels at any scale, fractional ones included.
class RasterCanvas : public Canvas {
 public:
  RasterCanvas(int width, int height, double scale = 1.0);

  // A surface of width x height logical pixels at `scale` device pixels each; wipes it.
  void resize(int width, int height, double scale = 1.0);
  // Where the pixels lie from the next resize on; null for memory of the canvas's own.
  void setPixelMemory(PixelMemory* memory) { memory_ = memory; }
  // The buffer, in device pixels; pixel() and takeDirty() count in them too.
  int width() const { return width_; }
  int height() const { return height_; }
  double scale() const { return scale_; }
  std::uint32_t* pixels() { return pixels_.data(); }
  std::uint32_t pixel(int x, int y) const { return pixels_.data()[std::size_t(y) * width_ + x]; }

  // The area drawn on since the last call, and forget it: as one rectangle, or as the tiles
  // drawn on (see DirtyArea::takeTiles).
  DirtyRect takeDirty() { return dirty_.take(); }
  void takeDirtyTiles(std::vector<DirtyRect>& into) { dirty_.takeTiles(into); }

  void setPenColor(TColor color) override { penColor_ = color; }
  TColor penColor() const override { return penColor_; }
  void setPenWidth(int width) override;
  int penWidth() const override { return penWidth_; }
  void setBrushColor(TColor color) override { brushColor_ = color; }
  TColor brushColor() const override { return brushColor_; }
  void setBrushStyle(BrushStyle style) override { brushStyle_ = style; }
  BrushStyle brushStyle() const override { return brushStyle_; }

  void polygon(const TPoint* points, int lastIndex) override;
  void moveTo(int x, int y) override;
  void lineTo(int x, int y) override;
  void ellipse(int x1, int y1, int x2, int y2) override;
  void refresh() override;

  static std::uint32_t toPixel(TColor color);

 private:
  // Polygons of more corners are outlined only; the program's shapes have at most four.
  static constexpr int MaxFilledVertices = MaxScanCorners;
  using DevicePoint = ScanPoint;
  DevicePoint toDevice(TPoint point) const { return {point.x * scale_, point.y * scale_}; }
  // Where a line through the point is stamped from (see setPenWidth).
  DevicePoint toPen(TPoint point) const {
    return {point.x * scale_ + penOffset_, point.y * scale_ + penOffset_};
  }
  // The corners' extent, both ends included.
  struct CornerBox {
    int left, top, right, bottom;
  };
  bool drawsStraightOnSurface(const TPoint* points, int count, CornerBox& box) const;
  void polygonOnSurface(const TPoint* points, int count, const CornerBox& box);
  void fillPolygon(const DevicePoint* points, int count, std::uint32_t pixel);
  void fillEllipse(double cx, double cy, double rx, double ry, std::uint32_t pixel);
  void outlineEllipse(double cx, double cy, double rx, double ry, std::uint32_t pixel);
  void fillRow(int y, int x0, int x1, std::uint32_t pixel);
  void strokeLine(double x0, double y0, double x1, double y1, std::uint32_t pixel);
  void stamp(int x, int y, std::uint32_t pixel);
  void markDirty(int left, int top, int right, int bottom);

  int width_ = 0;
  int height_ = 0;
  double scale_ = 1.0;
  PixelMemory* memory_ = nullptr;
  PixelBuffer pixels_;
  DirtyArea dirty_;
  TColor penColor_ = 0x000000;
  int penWidth_ = 1;        // logical, as the caller set it
  int devicePenWidth_ = 1;  // what is stamped: the pen's width at the scale, at least a pixel
  double penOffset_ = 0.0;  // from a mapped point to the stamp's centre, in device pixels
  TColor brushColor_ = 0xFFFFFF;
  BrushStyle brushStyle_ = BrushStyle::Solid;
  TPoint penPosition_;
};

}  // namespace swarm
