/*
 * Answers the simulation's questions about the panel by reading the settings model at row numbers.
 * The numbers are found by key on the first call and then kept, which holds because the settings
 * table keeps its order and length once built. Values themselves are read afresh from the model at
 * each call.
 */
#include "settings/model_panel_view.h"

#include <string>

#include "settings/settings_model.h"

namespace settings {
namespace {

// Looked up once: the simulation asks for these at every move.
struct ViewRows {
  std::size_t trail = rowNumber("trail");
  std::size_t colour = rowNumber("color_mode");
  std::size_t space = rowNumber("space");
  std::size_t depth = rowNumber("depth_3d");
  std::size_t simSpeed = rowNumber("sim_speed");
  std::size_t obstacle[ObstacleCount][3];
  ViewRows() {
    for (int i = 0; i < ObstacleCount; ++i) {
      const std::string section(obstacleShape(i).section);
      obstacle[i][0] = rowNumber(section + "/left");
      obstacle[i][1] = rowNumber(section + "/top");
      obstacle[i][2] = rowNumber(section + "/visible");
    }
  }
};

const ViewRows& rows() {
  static const ViewRows numbers;
  return numbers;
}

}  // namespace

int ModelPanelView::trailMode() const { return model_.value(rows().trail); }
int ModelPanelView::colorMode() const { return model_.value(rows().colour); }
int ModelPanelView::spaceMode() const { return model_.value(rows().space); }
int ModelPanelView::depthPosition() const { return model_.value(rows().depth); }

swarm::ObstacleRect ModelPanelView::obstacle(int index) const {
  // The index goes unchecked and must be 0 to 2. Place and visibility come from the model, the
  // size from the fixed shape.
  const auto& at = rows().obstacle[index];
  const ObstacleShape& shape = obstacleShape(index);
  return {model_.value(at[0]), model_.value(at[1]), shape.width, shape.height,
          model_.value(at[2]) != 0};
}

void ModelPanelView::setSimDelaySliderToMaximum() {
  model_.set(rows().simSpeed, settingRows()[rows().simSpeed].range.max);
}

}  // namespace settings
