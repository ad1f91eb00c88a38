/*
 * Gives the panel's sliders and text boxes the names that assistive technology announces. Tables
 * of pointers to ControlPanel members pair up the widgets, so the same loops work on whichever
 * panel is passed in. Slider names are copied from the labels at the time of the call, so a label
 * changed afterwards needs nameSlidersAfterTheirLabels to run again; the probe boxes take fixed
 * names from their table.
 */
#include "ui/accessible_names.h"

#include "ui/slider_readouts.h"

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

// The probe and counter boxes that show only.
struct NamedBox {
  QLineEdit* ControlPanel::*edit;
  const char* name;
};

constexpr NamedBox probeBoxes[] = {
    {&ControlPanel::EditDirX, "Direction changes"},
    {&ControlPanel::EditVelX, "Velocity changes"},
    {&ControlPanel::EditWho, "Who"},
    {&ControlPanel::EditDX, "dX"},
    {&ControlPanel::EditDY, "dY"},
    {&ControlPanel::EditDir, "Dir"},
    {&ControlPanel::EditVel, "Vel"},
};

// Row needs only label, slider and edit members that point into ControlPanel, so SliderReadOut and
// CommandSlider share this code without a common base.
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
  for (const NamedBox& box : probeBoxes) (panel.*box.edit)->setAccessibleName(box.name);
  panel.MemoProbe->setAccessibleName("Sounded notes");
}
