/*
 * Gives the panel's sliders and boxes the names that assistive technology reads, mostly copied
 * from the label beside each. Tables of member pointers tie controls to labels, and loops apply
 * them to the panel passed in. The full naming includes the slider pass, which can also be run
 * alone once label texts have changed.
 */
#include "ui/panel/accessible_names.h"

#include "ui/panel/panel_settings.h"

namespace {

// The command sliders: their read-outs show the value a click on the box applies.
struct CommandSlider {
  QSlider* ControlPanel::*slider;
  ClickableEdit* ControlPanel::*edit;
  QLabel* ControlPanel::*label;
};

// Member pointers name a place in any ControlPanel, not a widget, so the table can be constexpr;
// panel.*s.slider yields the widget itself.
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

void nameAfterLabel(QLabel* label, QSlider* slider, QLineEdit* edit) {
  // A copy of the text as it is now: a label changed later needs another call. Spaces at either
  // end are dropped.
  const QString name = label->text().trimmed();
  slider->setAccessibleName(name);
  edit->setAccessibleName(name);
}

}  // namespace

void nameSlidersAfterTheirLabels(ControlPanel& panel) {
  for (const SliderSetting& s : sliderSettings)
    nameAfterLabel(panel.*s.label, panel.*s.control, panel.*s.edit);
  for (const CommandSlider& s : commandSliders)
    nameAfterLabel(panel.*s.label, panel.*s.slider, panel.*s.edit);
}

void nameForScreenReaders(ControlPanel& panel) {
  nameSlidersAfterTheirLabels(panel);
  for (const LabelledBox& box : probeBoxes)
    (panel.*box.edit)->setAccessibleName((panel.*box.label)->text());
  // The counters of the two commands have no label of their own.
  panel.EditDirX->setAccessibleName("Direction changes");
  panel.EditVelX->setAccessibleName("Velocity changes");
  panel.MemoProbe->setAccessibleName("Sounded notes");
  // The description adds to the name taken from the label and does not replace it, so the slider
  // pass can run again without losing it.
  panel.EditSetDirection->setAccessibleDescription(
      "Click or press Enter to sweep every agent through a sequence of headings");
  panel.EditSetVelocity->setAccessibleDescription(
      "Click or press Enter to step every agent through a sequence of speeds");
}
