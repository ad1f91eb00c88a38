#pragma once

#include "ui/panel/panel_layout.h"

// Lets the user type a value into the read-out box beside each parameter slider. The box
// takes the value it shows (a delay, a cyan level, a position) and, on Enter, sets the slider
// so that the slider's own handler runs as if it had been moved. When the box loses the focus
// after an edit it shows the slider's value again; until then its text stays as it was.
void acceptTypedValues(ControlPanel& panel);
