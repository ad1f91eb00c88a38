#pragma once

#include "ui/panel/panel_layout.h"

// Chains the panel's controls for Tab in reading order: the left column, the colour box and
// the sliders' column of the upper half, then the rules and the sound box, then the row of
// direction, velocity and probe boxes at the bottom.
void chainInReadingOrder(ControlPanel& panel);
