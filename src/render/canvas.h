#pragma once

#include "sim/types.h"

namespace swarm {

enum class BrushStyle { Solid, Clear };

// The persistent drawing surface. Pen and brush persist between calls and drawing accumulates
// until refresh() wipes the surface to black.
class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void setPenColor(TColor color) = 0;
  virtual TColor penColor() const = 0;
  virtual void setPenWidth(int width) = 0;
  virtual int penWidth() const = 0;
  virtual void setBrushColor(TColor color) = 0;
  virtual TColor brushColor() const = 0;
  virtual void setBrushStyle(BrushStyle style) = 0;
  virtual BrushStyle brushStyle() const = 0;

  // Closed polygon through points[0..lastIndex], outlined with the pen, filled when the
  // brush is solid.
  virtual void polygon(const TPoint* points, int lastIndex) = 0;
  virtual void moveTo(int x, int y) = 0;
  virtual void lineTo(int x, int y) = 0;
  // Ellipse inscribed in the box from (x1, y1) to (x2, y2): pen outline, brush fill.
  virtual void ellipse(int x1, int y1, int x2, int y2) = 0;

  // Wipes the whole surface to black (the window colour).
  virtual void refresh() = 0;
};

}  // namespace swarm
