#pragma once

// A canvas that draws nothing and a panel that answers as the window does at start-up, for
// benchmarks of the simulation without a window; and a panel that answers as a given window
// does but handles none of its events, for the drawing alone.

#include "render/null_canvas.h"
#include "sim/panel_view.h"

namespace bench {

using NullCanvas = swarm::NullCanvas;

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

class PanelWithoutEvents : public swarm::PanelView {
 public:
  explicit PanelWithoutEvents(const swarm::PanelView& window) : window_(window) {}

  int trailMode() const override { return window_.trailMode(); }
  int colorMode() const override { return window_.colorMode(); }
  int spaceMode() const override { return window_.spaceMode(); }
  int depthPosition() const override { return window_.depthPosition(); }
  swarm::ObstacleRect obstacle(int index) const override { return window_.obstacle(index); }
  void bringObstaclesToFront() override {}
  void setSimDelaySliderToMaximum() override {}
  bool processMessages() override { return false; }
  void sleepMilliseconds(int) override {}

 private:
  const swarm::PanelView& window_;
};

}  // namespace bench
