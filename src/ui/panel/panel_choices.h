#pragma once

#include "desktop/command_line.h"
#include "ui/panel/panel_layout.h"

// Sets the controls chosen on the command line through their rows of the settings table, as
// the user's clicks would. The rule goes first, for its preset sets other controls, so that
// a colour mode or a trail chosen beside it holds.
void applyPanelChoices(ControlPanel& panel, const desktop::PanelChoices& choices);
