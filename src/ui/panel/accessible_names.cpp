#include "ui/panel/accessible_names.h"

#include "ui/panel/slider_readouts.h"

namespace {

// The command sliders: their read-outs show the value a click on the box applies.
struct CommandSlider {
  QSlider* ControlPanel::*slider;
  ClickableEdit* ControlPanel::*edit;
  QLabel* ControlPanel::*label;
};

constexpr CommandSlider commandSliders[] = {
    {&ControlPanel::TrackBarSetDirection, &ControlPanel::EditSetDirection, &ControlPanel::Label14},
    {&ControlPanel::TrackBarSetVelocity, &ControlPanel::EditSetVelocity, &ControlPanel::Label15},
};

// The probe boxes, each beside its label.
struct LabelledBox {
  QLineEdit* ControlPanel::*edit;
  QLabel* ControlPanel::*label;
};

constexpr LabelledBox probeBoxes[] = {
    {&ControlPanel::EditWho, &ControlPanel::Label21},
    {&ControlPanel::EditDX, &ControlPanel::Label17},
    {&ControlPanel::EditDY, &ControlPanel::Label18},
    {&ControlPanel::EditDir, &ControlPanel::Label19},
    {&ControlPanel::EditVel, &ControlPanel::Label20},
};

template <class Row>
void nameAfterLabel(ControlPanel& panel, const Row& row) {
  const QString name = (panel.*row.label)->text().trimmed();
  (panel.*row.slider)->setAccessibleName(name);
  (panel.*row.edit)->setAccessibleName(name);
}

}  // namespace

void nameSlidersAfterTheirLabels(ControlPanel& panel) {
  for (const SliderReadOut& row : parameterReadOuts) nameAfterLabel(panel, row);
  for (const CommandSlider& row : commandSliders) nameAfterLabel(panel, row);
}

void nameForScreenReaders(ControlPanel& panel) {
  nameSlidersAfterTheirLabels(panel);
  for (const LabelledBox& box : probeBoxes)
    (panel.*box.edit)->setAccessibleName((panel.*box.label)->text());
  // The counters of the two commands have no label of their own.
  panel.EditDirX->setAccessibleName("Direction changes");
  panel.EditVelX->setAccessibleName("Velocity changes");
  panel.MemoProbe->setAccessibleName("Sounded notes");
  panel.EditSetDirection->setAccessibleDescription(
      "Click or press Enter to sweep every agent through a sequence of headings");
  panel.EditSetVelocity->setAccessibleDescription(
      "Click or press Enter to step every agent through a sequence of speeds");
}
