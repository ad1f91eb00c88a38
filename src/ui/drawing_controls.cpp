#include "render/canvas.h"
#include "render/colour.h"
#include "render/colour_commands.h"
#include "render/draw.h"
#include "sim/panel_view.h"
#include "sim/world.h"
#include "settings/settings_model.h"
#include "ui/main_window.h"
#include "ui/panel/settings_view.h"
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
void TForm1::RadioGroupTrailClick() { settingsView_->takeFrom(RadioGroupTrail); }
void TForm1::RadioGroupPenWidthClick() { settingsView_->takeFrom(RadioGroupPenWidth); }
void TForm1::RadioGroupAgentVizClick() { settingsView_->takeFrom(RadioGroupAgentViz); }
void TForm1::RadioGroupColorClick() { settingsView_->takeFrom(RadioGroupColor); }

void TForm1::ButtonSelectColorClick() {
  if (!ColorDialog1) ColorDialog1 = new ColorPicker(this);
  if (!ColorDialog1->execute()) return;
  settings::model().set("colour/chosen", static_cast<int>(ColorDialog1->color().rgb() & 0xFFFFFF));
}

void TForm1::ButtonSetAllToCMYGClick() {
  swarm::assignColours(swarm::ColourPattern::Cmyg, selectAssignedColourMode(RadioGroupColor));
}

void TForm1::ButtonSetAllToGrayClick() {
  swarm::assignColours(swarm::ColourPattern::Gray, selectAssignedColourMode(RadioGroupColor));
}

void TForm1::TrackBarCyanChange() { settingsView_->takeFrom(TrackBarCyan); }
void TForm1::TrackBarColorRangeChange() { settingsView_->takeFrom(TrackBarColorRange); }
