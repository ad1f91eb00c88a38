#include "render/canvas.h"
#include "render/colour.h"
#include "render/colour_commands.h"
#include "render/draw.h"
#include "sim/panel_view.h"
#include "sim/world.h"
#include "ui/main_window.h"
#include "ui/qt_colour.h"

using swarm::world;

namespace {

// The bulk assignments switch the panel to the assigned colours before drawing each agent;
// the group runs its handler only the first time, when the mode actually changes.
std::function<void()> selectAssignedColourMode(RadioGroup* colourGroup) {
  return [colourGroup] { colourGroup->setItemIndex(swarm::AssignedColourMode); };
}

}  // namespace

void TForm1::ButtonClearClick() { swarm::clearScreen(); }

// Drawing reads the trail mode from the group at every draw.
void TForm1::RadioGroupTrailClick() {}

void TForm1::RadioGroupPenWidthClick() {
  swarm::host.canvas->setPenWidth(RadioGroupPenWidth->itemIndex() + 1);
}

void TForm1::RadioGroupAgentVizClick() { world.agentShape = RadioGroupAgentViz->itemIndex(); }

void TForm1::RadioGroupColorClick() { swarm::colourModeChanged(RadioGroupColor->itemIndex()); }

void TForm1::ButtonSelectColorClick() {
  if (!ColorDialog1) ColorDialog1 = new ColorPicker(this);
  if (!ColorDialog1->execute()) return;
  world.chosenColor = toTColor(ColorDialog1->color());
  ShapeColor->setBrushColor(toQColor(world.chosenColor));
}

void TForm1::ButtonSetAllToCMYGClick() {
  swarm::assignColours(swarm::ColourPattern::Cmyg, selectAssignedColourMode(RadioGroupColor));
}

void TForm1::ButtonSetAllToGrayClick() {
  swarm::assignColours(swarm::ColourPattern::Gray, selectAssignedColourMode(RadioGroupColor));
}

void TForm1::TrackBarCyanChange() {
  EditCyan->setText(QString::number(swarm::cyanLevelChanged(TrackBarCyan->value())));
}

void TForm1::TrackBarColorRangeChange() {
  EditColorRange->setText(
      QString::number(swarm::colourRangeChanged(TrackBarColorRange->value())));
}
