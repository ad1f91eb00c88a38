#pragma once

// A canvas that draws nothing and keeps nothing: what remains of a step is the simulation.

#include "render/canvas.h"

namespace swarm::testing {

class NullCanvas : public Canvas {
 public:
  void setPenColor(TColor) override {}
  TColor penColor() const override { return 0; }
  void setPenWidth(int) override {}
  int penWidth() const override { return 1; }
  void setBrushColor(TColor) override {}
  TColor brushColor() const override { return 0; }
  void setBrushStyle(BrushStyle) override {}
  BrushStyle brushStyle() const override { return BrushStyle::Solid; }
  void polygon(const TPoint*, int) override {}
  void moveTo(int, int) override {}
  void lineTo(int, int) override {}
  void ellipse(int, int, int, int) override {}
  void refresh() override {}
};

}  // namespace swarm::testing
