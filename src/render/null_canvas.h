#pragma once

#include "render/canvas.h"

namespace swarm {

// A canvas that keeps its pen and brush but shows nothing: a swarm run with no window draws
// into it, so that drawing leaves the world exactly as on a screen.
class NullCanvas final : public Canvas {
 public:
  void setPenColor(TColor color) override { penColor_ = color; }
  TColor penColor() const override { return penColor_; }
  void setPenWidth(int width) override { penWidth_ = width; }
  int penWidth() const override { return penWidth_; }
  void setBrushColor(TColor color) override { brushColor_ = color; }
  TColor brushColor() const override { return brushColor_; }
  void setBrushStyle(BrushStyle style) override { brushStyle_ = style; }
  BrushStyle brushStyle() const override { return brushStyle_; }
  void polygon(const TPoint*, int) override {}
  void moveTo(int, int) override {}
  void lineTo(int, int) override {}
  void ellipse(int, int, int, int) override {}
  void refresh() override {}

 private:
  TColor penColor_ = 0;
  int penWidth_ = 1;
  TColor brushColor_ = 0xFFFFFF;
  BrushStyle brushStyle_ = BrushStyle::Solid;
};

}  // namespace swarm
