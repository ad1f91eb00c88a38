#pragma once

#include "sim/panel_view.h"

namespace settings {

class SettingsModel;

// The control values the simulation reads, answered from the settings model: the panel's
// view for a window, and the whole panel for a run with no window, which handles no messages
// and never sleeps (Sim Delay only paces a window).
class ModelPanelView : public swarm::PanelView {
 public:
  explicit ModelPanelView(SettingsModel& model) : model_(model) {}

  int trailMode() const override;
  int colorMode() const override;
  int spaceMode() const override;
  int depthPosition() const override;
  swarm::ObstacleRect obstacle(int index) const override;
  void bringObstaclesToFront() override {}
  void setSimDelaySliderToMaximum() override;
  bool processMessages() override { return false; }
  void sleepMilliseconds(int) override {}

 private:
  SettingsModel& model_;
};

}  // namespace settings
