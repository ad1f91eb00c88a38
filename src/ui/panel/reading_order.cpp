#include "ui/panel/reading_order.h"

#include <QRadioButton>
#include <vector>

namespace {

std::vector<QWidget*> readingOrder(const ControlPanel& p) {
  return {
      // Upper half: the left column, the colour box, the sliders' column.
      p.ButtonRun, p.ButtonStep, p.ButtonStop, p.ButtonClear, p.ButtonReset,
      p.ButtonEqualizeSpeedRandomizeDirection, p.RadioGroupTimers, p.RadioGroupSpace,
      p.RadioGroupTrail, p.RadioGroupPenWidth, p.RadioGroupObstacles,
      p.RadioGroupColor, p.ButtonSetAllToCMYG, p.ButtonSelectColor, p.ButtonSetAllToGray,
      p.TrackBarSimSpeed, p.EditDelay, p.TrackBarSize, p.EditSize, p.TrackBarPopulation,
      p.EditPop, p.TrackBarRadius, p.EditRadius, p.TrackBarIndependence, p.EditStubbornness,
      p.TrackBarVariance, p.EditVariance, p.TrackBarDepth, p.EditDepth, p.TrackBarCyan,
      p.EditCyan, p.TrackBarColorRange, p.EditColorRange, p.RadioGroupAgentViz,
      p.ButtonFollowRandomAgent, p.ButtonFollowNext, p.ButtonFollowThree,
      p.ButtonFollow139Hierarchy, p.RadioGroupAgent0Follows,
      // Lower half: the rules, the sound box.
      p.RadioGroupRules, p.RadioGroupSound, p.RadioGroupKeyboard, p.RadioGroupVoices,
      p.RadioGroupInstrument1, p.RadioGroupInstrument2, p.RadioGroupBeatsPerSecond, p.MemoProbe,
      // The bottom row.
      p.TrackBarSetDirection, p.EditSetDirection, p.EditDirX, p.TrackBarSetVelocity,
      p.EditSetVelocity, p.EditVelX, p.EditWho, p.EditDX, p.EditDY, p.EditDir, p.EditVel,
  };
}

// A radio group takes its place in the chain with all its items; only one of them at a time
// accepts Tab (see RadioGroup).
void append(std::vector<QWidget*>& chain, QWidget* control) {
  auto* group = qobject_cast<RadioGroup*>(control);
  if (!group) {
    chain.push_back(control);
    return;
  }
  for (int i = 0; i < group->count(); ++i) chain.push_back(group->button(i));
}

}  // namespace

void chainInReadingOrder(ControlPanel& panel) {
  std::vector<QWidget*> chain;
  for (QWidget* control : readingOrder(panel)) append(chain, control);
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}
