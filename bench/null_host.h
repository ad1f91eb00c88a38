#pragma once

// A canvas that draws nothing and a panel that answers as the window does at start-up, for
// benchmarks of the simulation without a window.

#include "render/canvas.h"
#include "sim/panel_view.h"

namespace bench {

class NullCanvas : public swarm::Canvas {
 public:
  void setPenColor(swarm::TColor) override {}
  swarm::TColor penColor() const override { return 0; }
  void setPenWidth(int) override {}
  int penWidth() const override { return 1; }
  void setBrushColor(swarm::TColor) override {}
  swarm::TColor brushColor() const override { return 0; }
  void setBrushStyle(swarm::BrushStyle) override {}
  swarm::BrushStyle brushStyle() const override { return swarm::BrushStyle::Solid; }
  void polygon(const swarm::TPoint*, int) override {}
  void moveTo(int, int) override {}
  void lineTo(int, int) override {}
  void ellipse(int, int, int, int) override {}
  void refresh() override {}
};

class NullPanel : public swarm::PanelView {
 public:
  int trailMode() const override { return 0; }
  int colorMode() const override { return 0; }
  int spaceMode() const override { return 1; }  // Wrap, as at start-up
  int depthPosition() const override { return 150; }
  swarm::ObstacleRect obstacle(int) const override { return {}; }
  void bringObstaclesToFront() override {}
  void setSimDelaySliderToMaximum() override {}
  bool processMessages() override { return false; }
  void sleepMilliseconds(int) override {}
};

}  // namespace bench
